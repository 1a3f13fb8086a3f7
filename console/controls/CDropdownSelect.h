#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

#include <memory>

namespace Ui {
class CDropdownSelect;
}

// Pick one text of a list. The owner fills m_strTitle and m_arrItems before opening; m_strSelected
// holds the chosen text.
class CDropdownSelect : public QDialog {
    Q_OBJECT
public:
    explicit CDropdownSelect(QWidget* parent = nullptr);
    ~CDropdownSelect() override;

    QString m_strTitle;
    QStringList m_arrItems;
    QString m_strSelected;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void OnSelChange(int index);

    std::unique_ptr<Ui::CDropdownSelect> m_ui;
};
