/*
 * Tests the dropdown selection dialog through its public members and child widgets. m_strTitle and
 * m_arrItems are set before show, and m_strSelected is read back as the list moves and the buttons
 * close the dialog. The helpers find the children by object name, so renaming comboItems or
 * buttonBox inside the dialog breaks them.
 */
#include "console/controls/CDropdownSelect.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QComboBox* List(CDropdownSelect& dialog)
{
    // findChild returns null when no child has that name. The first test asserts against that
    // before using the list.
    return dialog.findChild<QComboBox*>("comboItems");
}

QPushButton* Button(CDropdownSelect& dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.findChild<QDialogButtonBox*>("buttonBox")->button(which);
}

QStringList Items(QComboBox* list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    return items;
}

TEST(CDropdownSelect, OpensWithTheItemsTheFirstSelectedAndFollowsTheSelection)
{
    CDropdownSelect dialog;
    dialog.m_strTitle = "Please Select Username.";
    dialog.m_arrItems = { "admin", "guest", "operator" };
    dialog.show();

    QComboBox* list = List(dialog);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Please Select Username.");
    EXPECT_EQ(Items(list), dialog.m_arrItems);
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(dialog.m_strSelected, "admin");

    list->setFocus();
    // Two Down presses from index 0 reach index 2, operator. The selection follows the list before
    // OK is pressed.
    QTest::keyClick(list, Qt::Key_Down);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(dialog.m_strSelected, "operator");

    QTest::mouseClick(Button(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_strSelected, "operator");
}

TEST(CDropdownSelect, WithoutItemsTheListIsEmptyAndTheSelectionStays)
{
    CDropdownSelect dialog;
    dialog.m_strSelected = "kept";
    dialog.show();

    EXPECT_EQ(dialog.windowTitle(), "Select");
    EXPECT_EQ(List(dialog)->count(), 0);
    // An empty list must leave a preset selection untouched, both on show and after Cancel.
    EXPECT_EQ(dialog.m_strSelected, "kept");

    QTest::mouseClick(Button(dialog, QDialogButtonBox::Cancel), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_EQ(dialog.m_strSelected, "kept");
}

TEST(CDropdownSelect, ReopeningShowsTheItemsOnce)
{
    CDropdownSelect dialog;
    dialog.m_arrItems = { "a", "b" };
    dialog.show();
    dialog.hide();
    // Each show replaces the items instead of appending them, and the first new item becomes the
    // selection.
    dialog.m_arrItems = { "c" };
    dialog.show();
    EXPECT_EQ(Items(List(dialog)), QStringList { "c" });
    EXPECT_EQ(dialog.m_strSelected, "c");
}

} // namespace
