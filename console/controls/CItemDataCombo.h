#pragma once

#include <QComboBox>

// A combo box whose entries each carry an integer.
class CItemDataCombo : public QComboBox {
    Q_OBJECT
public:
    explicit CItemDataCombo(QWidget* parent = nullptr);

    // A sorting box inserts each entry at its place in case-insensitive text order.
    void SetSorted(bool sorted) { m_bSorted = sorted; }

    // Index of the new entry; -1 when the box is full.
    int AddItem(const QString& text, int value);
    // Value of the selected entry; 0 when nothing is selected.
    int GetSelectedData() const;
    // Selects the first entry carrying value and returns its index; -1 and no change when none does.
    int SelectByData(int value);

private:
    bool m_bSorted = false;
};
