/*
 * Tests the combo box that pairs each text with an integer value. Adding never selects anything.
 * SelectByData picks the first entry with the value and leaves the selection alone on a miss.
 * Sorting keeps each value with its text, and a full box refuses new entries with -1. Contents
 * reads the box back as text and value pairs, so a whole box compares in one check.
 */
#include "console/controls/CItemDataCombo.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using Entries = std::vector<std::pair<QString, int>>;

void Fill(CItemDataCombo& combo, const Entries& entries)
{
    for (const auto& [text, value] : entries)
        combo.AddItem(text, value);
}

Entries Contents(const CItemDataCombo& combo)
{
    Entries entries;
    for (int i = 0; i < combo.count(); ++i)
        entries.emplace_back(combo.itemText(i), combo.itemData(i).toInt());
    return entries;
}

} // namespace

TEST(CItemDataCombo, AddingSelectsNothingSoTheSelectedValueIsZero)
{
    CItemDataCombo combo;
    // With nothing selected, GetSelectedData returns 0, both on an empty box and after adding.
    EXPECT_EQ(combo.GetSelectedData(), 0);
    Fill(combo, { { "one", 11 }, { "two", 22 } });
    EXPECT_EQ(combo.currentIndex(), -1);
    EXPECT_EQ(combo.GetSelectedData(), 0);
}

TEST(CItemDataCombo, SelectByDataPicksTheFirstMatchAndKeepsTheSelectionOnAMiss)
{
    CItemDataCombo combo;
    EXPECT_EQ(combo.SelectByData(5), -1) << "empty box";
    Fill(combo, { { "a", 5 }, { "b", 7 }, { "c", 5 }, { "d", -3 } });

    struct Case {
        int value;
        int index;
        int selectedAfter;
    };
    const Case cases[] = {
        { 5, 0, 0 }, // two entries carry 5: the lower index wins
        { -3, 3, 3 },
        { 42, -1, 3 }, // no entry carries it: selection stays
        { 7, 1, 1 },
        { 0, -1, 1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(combo.SelectByData(c.value), c.index) << "value " << c.value;
        EXPECT_EQ(combo.currentIndex(), c.selectedAfter) << "value " << c.value;
        EXPECT_EQ(combo.GetSelectedData(), combo.itemData(c.selectedAfter).toInt());
    }
}

TEST(CItemDataCombo, ValuesStayWithTheirTextsInASortingBox)
{
    CItemDataCombo combo;
    // Sorting ignores case, so "Alpha" goes before "beta" at 0 and "gamma" lands at 2. AddItem
    // returns the index where the entry landed.
    combo.SetSorted(true);
    EXPECT_EQ(combo.AddItem("beta", 2), 0);
    EXPECT_EQ(combo.AddItem("Alpha", 1), 0);
    EXPECT_EQ(combo.AddItem("gamma", 3), 2);
    EXPECT_EQ(combo.AddItem("alpha", 4), 1); // equal ignoring case: after the entry already there
    EXPECT_EQ(Contents(combo), (Entries { { "Alpha", 1 }, { "alpha", 4 }, { "beta", 2 }, { "gamma", 3 } }));

    // Without SetSorted, the entries stay in the order they were added.
    CItemDataCombo plain;
    Fill(plain, { { "beta", 2 }, { "Alpha", 1 } });
    EXPECT_EQ(Contents(plain), (Entries { { "beta", 2 }, { "Alpha", 1 } }));
}

TEST(CItemDataCombo, AddItemRefusedWhenTheBoxIsFull)
{
    CItemDataCombo combo;
    // A limit of 2 lets two entries in. The third returns -1, and the count stays at 2.
    combo.setMaxCount(2);
    EXPECT_EQ(combo.AddItem("a", 1), 0);
    EXPECT_EQ(combo.AddItem("b", 2), 1);
    EXPECT_EQ(combo.AddItem("c", 3), -1);
    EXPECT_EQ(combo.count(), 2);
}
