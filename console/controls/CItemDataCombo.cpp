/*
 * Keeps an int in each entry's item data and can insert entries in sorted order.
 */
#include "console/controls/CItemDataCombo.h"

CItemDataCombo::CItemDataCombo(QWidget* parent)
    : QComboBox(parent)
{
}

int CItemDataCombo::AddItem(const QString& text, int value)
{
    if (count() >= maxCount())
        return -1;
    int index = count();
    if (m_bSorted) {
        index = 0;
        // Stops at the first entry whose text is greater, ignoring case, so an equal text goes
        // after those already there: adding "b" to "A", "B", "c" puts it at index 2.
        while (index < count() && QString::compare(itemText(index), text, Qt::CaseInsensitive) <= 0)
            ++index;
    }
    const bool noSelection = currentIndex() < 0;
    insertItem(index, text, value);
    // QComboBox selects the first entry added to an empty box; putting the index back leaves the
    // box as unselected as before.
    if (noSelection)
        setCurrentIndex(-1); // adding an entry selects nothing
    return index;
}

int CItemDataCombo::GetSelectedData() const
{
    return currentIndex() < 0 ? 0 : currentData().toInt();
}

int CItemDataCombo::SelectByData(int value)
{
    const int index = findData(value);
    if (index >= 0)
        setCurrentIndex(index);
    return index;
}
