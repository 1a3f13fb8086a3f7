/*
 * Exercises the report list controls through their public calls and through real clicks and key
 * presses. Fill adds rows, Column reads one column back in display order, and ClickHeader sorts by
 * clicking a header section. ReportListTest sizes and shows a three-column list, so input and
 * grabs reach a painted widget. The CReportCtrl tests cover sorting, row data, column widths, the
 * Home and End keys and tool tips. ReportListExTest builds a CReportCtrlEx with seven columns and
 * thumbnails, then checks its shared sort direction, date keys, thumbnail slots, header and
 * selection painting, and hover selection after Init.
 */
#include "console/controls/CReportCtrl.h"
#include "console/controls/CReportCtrlEx.h"
#include "console/PictureFiles.h"
#include "tests/support/gui/PointerMoves.h"

#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Fills a list with one row per text tuple.
template <typename List> void Fill(List& list, const std::vector<std::vector<QString>>& rows)
{
    // Each tuple becomes one new row at the end, so rows keep the order given. A tuple shorter
    // than the column count leaves its later cells unset.
    for (const auto& texts : rows) {
        // The texts go to the row index that InsertItem returns.
        const int row = list.InsertItem(list.GetItemCount());
        for (int column = 0; column < static_cast<int>(texts.size()); ++column)
            list.SetItemText(row, column, texts[static_cast<std::size_t>(column)]);
    }
}

// Reads a column top to bottom in the list's current order, which is how the tests see the result
// of a sort.
template <typename List> QStringList Column(List& list, int column)
{
    QStringList texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts << list.GetItemText(row, column);
    return texts;
}

// Clicks the middle of the section in header viewport coordinates, and sectionViewportPosition
// includes any horizontal scroll. For column 1, at position 120 with width 120, the click lands at
// x 180.
void ClickHeader(QTableView& list, int column)
{
    QHeaderView* header = list.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
        QPoint(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2));
}

class ReportListTest : public ::testing::Test {
protected:
    // Three columns of 120, 120 and 50 pixels, the last with an empty title. The test waits for
    // exposure so that header clicks and grabs act on a shown widget.
    template <typename List> void Columns(List& list)
    {
        list.resize(600, 300);
        list.InsertColumn(0, "Name", Qt::AlignLeft, 120);
        list.InsertColumn(1, "Value", Qt::AlignLeft, 120);
        list.InsertColumn(2, "", Qt::AlignLeft, 50);
        list.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
};

TEST_F(ReportListTest, HeaderClicksSortAscendingThenDescendingAndEditsResetTheSort)
{
    CReportCtrl list;
    Columns(list);
    // As hexadecimal values, "9" is 9, "0A" is 10 and "1F" is 31, which gives the expected order.
    // Plain text order would put "0A" first.
    Fill(list, { { "b", "0A" }, { "c", "9" }, { "a", "1F" } });
    // Counts ReportSorted emissions; each of the three header clicks below emits one.
    QSignalSpy sorted(&list, &CReportCtrl::ReportSorted);

    ClickHeader(list, 1);
    EXPECT_EQ(Column(list, 1), (QStringList { "9", "0A", "1F" })); // hexadecimal numbers
    ClickHeader(list, 1);
    EXPECT_EQ(Column(list, 1), (QStringList { "1F", "0A", "9" }));
    // A second click on the already sorted column turns the direction to descending.
    EXPECT_EQ(list.m_bSortAscending, 0);
    ClickHeader(list, 0);
    EXPECT_EQ(Column(list, 0), (QStringList { "a", "b", "c" }));
    ASSERT_EQ(sorted.count(), 3);
    // The third signal, from the click on column 0, carries 0 and then 1.
    EXPECT_EQ(sorted[2][0].toInt(), 0);
    EXPECT_EQ(sorted[2][1].toInt(), 1);

    list.SetItemText(0, 1, "x"); // the next click on the sorted column sorts ascending again
    // Any cell edit clears the recorded sort column, so the list no longer counts as sorted.
    EXPECT_EQ(list.m_nSortColumn, -1);
    ClickHeader(list, 0);
    // With no column recorded, the click starts at ascending instead of toggling the last
    // direction.
    EXPECT_EQ(list.m_bSortAscending, 1);
    EXPECT_EQ(Column(list, 0), (QStringList { "a", "b", "c" }));
}

TEST_F(ReportListTest, RowsKeepTheirRecordsAndStatesWhenSortedOrSwapped)
{
    CReportCtrl list;
    Columns(list);
    Fill(list, { { "c" }, { "a" }, { "b" } });
    for (int row = 0; row < 3; ++row)
        list.GetRowData(row)->szRecordPath = list.GetItemText(row, 0).toStdString();
    list.SetItemStates(0, CReportCtrl::kSelected | CReportCtrl::kFocused | CReportCtrl::kChecked);
    // Ascending order moves "c" from row 0 to row 2, together with its record and all three states
    // set above.
    list.SortItems(0, true);
    EXPECT_EQ(list.GetRowData(2)->szRecordPath, "c");
    EXPECT_EQ(list.GetItemStates(2), uint32_t(CReportCtrl::kSelected | CReportCtrl::kChecked | CReportCtrl::kFocused));
    EXPECT_EQ(list.GetFirstSelectedItem(), 2);

    // SwapRows returns 1 on success, and the selection follows "c" back to row 0.
    EXPECT_EQ(list.SwapRows(0, 2), 1);
    EXPECT_EQ(list.GetItemText(0, 0), "c");
    EXPECT_EQ(list.GetRowData(0)->szRecordPath, "c");
    EXPECT_EQ(list.GetFirstSelectedItem(), 0);
    // Swapping a row with itself still counts as success. Row 3 lies past the last of three rows,
    // so the swap fails and GetRowData gives nullptr. Column 3 is past the three columns, so
    // SetItemText fails too.
    EXPECT_EQ(list.SwapRows(1, 1), 1);
    EXPECT_EQ(list.SwapRows(0, 3), 0);
    EXPECT_EQ(list.GetRowData(3), nullptr);
    EXPECT_FALSE(list.SetItemText(0, 3, "x"));
}

TEST_F(ReportListTest, ColumnsOfWidthZeroAreFixedAndOthersStayAtLeast15Wide)
{
    CReportCtrl list;
    Columns(list);
    // A width of 0 makes a hidden column with a fixed resize mode, and InsertColumn returns its
    // index.
    EXPECT_EQ(list.InsertColumn(3, "Hidden", Qt::AlignLeft, 0), 3);
    // m_arrResizable holds one flag per column, and only the zero-width column gets 0.
    EXPECT_EQ(list.m_arrResizable, (std::vector<uint8_t> { 1, 1, 1, 0 }));
    EXPECT_EQ(list.horizontalHeader()->sectionResizeMode(3), QHeaderView::Fixed);
    EXPECT_TRUE(list.isColumnHidden(3));
    EXPECT_EQ(list.horizontalHeader()->sectionResizeMode(0), QHeaderView::Interactive);
    // Asking for 5 pixels leaves the column at kMinColumnWidth.
    list.horizontalHeader()->resizeSection(0, 5);
    EXPECT_EQ(list.columnWidth(0), CReportCtrl::kMinColumnWidth);
    // DeleteAllItems returns how many rows it removed, so an empty list gives 0.
    EXPECT_EQ(list.DeleteAllItems(), 0);
    Fill(list, { { "a" } });
    // A new row gets one background colour per column, the hidden fourth column included.
    EXPECT_EQ(list.GetRowData(0)->arrBkColors.size(), 4u); // colours of the column inserted later
    EXPECT_EQ(list.DeleteAllItems(), 1);
}

TEST_F(ReportListTest, HomeAndEndGoToTheFirstAndLastRowWithoutScrollingSideways)
{
    const struct {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool current; // a current row (2) before the key
        int row;
    } cases[] = {
        { Qt::Key_End, {}, true, 4 },
        { Qt::Key_Home, {}, true, 0 },
        { Qt::Key_End, {}, false, 4 },
        { Qt::Key_Home, {}, false, 0 },
        { Qt::Key_End, Qt::ControlModifier, true, 4 },
        { Qt::Key_Home, Qt::ControlModifier, true, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QKeySequence(QKeyCombination(c.modifiers, c.key)).toString().toStdString());
        CReportCtrl list;
        Columns(list);
        // 200 pixels is less than the 290 pixels of columns, so a horizontal scroll bar exists and
        // any sideways scroll would show in its value.
        list.resize(200, 300); // narrower than its columns
        Fill(list, { { "a" }, { "b" }, { "c" }, { "d" }, { "e" } });
        // Without this there is no current index, and End and Home must still reach the last and
        // first row.
        if (c.current)
            list.setCurrentIndex(list.model()->index(2, 0));
        ASSERT_EQ(list.horizontalScrollBar()->value(), 0);
        QTest::keyClick(&list, c.key, c.modifiers);
        EXPECT_EQ(list.currentIndex().row(), c.row);
        EXPECT_EQ(list.GetFirstSelectedItem(), c.row);
        // Column and scroll position are checked only for the plain keys. With Control held, only
        // the row is checked.
        if (c.modifiers == Qt::NoModifier) {
            EXPECT_EQ(list.currentIndex().column(), 0);
            EXPECT_EQ(list.horizontalScrollBar()->value(), 0);
        }
    }
    // End on a list without rows leaves no current index.
    CReportCtrl empty;
    Columns(empty);
    QTest::keyClick(&empty, Qt::Key_End);
    EXPECT_FALSE(empty.currentIndex().isValid());
}

// The tool tip on the list, shown for a cell as the pointer rests on it.
QLabel* ShowToolTip(QAbstractItemView& list, const QModelIndex& index)
{
    // The help event carries the cell centre in both viewport and global coordinates, as a real
    // pointer rest would.
    const QPoint at = list.visualRect(index).center();
    QHelpEvent help(QEvent::ToolTip, at, list.viewport()->mapToGlobal(at));
    QApplication::sendEvent(list.viewport(), &help);
    // The tool tip appears as a visible top-level label named "qtooltip_label", so the search
    // looks for that name among the top-level widgets.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->objectName() == "qtooltip_label" && widget->isVisible())
            return qobject_cast<QLabel*>(widget);
    return nullptr;
}

TEST_F(ReportListTest, ToolTipsShowTheWholeTextWrappedAt500Pixels)
{
    CReportCtrl list;
    Columns(list);
    const struct {
        QString text;
        bool wraps;
    } cases[] = {
        { "a <i>b</i> & c  d", false },
        { QString("Capture ID 0123456789 of camera 2 ").repeated(20).trimmed(), true },
        { QString("Capture <b>%1</b> & more  ").repeated(40).trimmed(), true },
    };
    // The tool tip font's line height serves as the unit for the size limits below.
    const int line = QFontMetrics(QToolTip::font()).height();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(40).toStdString());
        // Each case appends a row, and the tip is shown for that last row, so earlier cases' rows
        // do not matter.
        Fill(list, { { c.text } });
        QLabel* tip = ShowToolTip(list, list.model()->index(list.GetItemCount() - 1, 0));
        ASSERT_NE(tip, nullptr);
        QTextDocument shown;
        // Parsing the tip as HTML gives back the original text, "<i>" and "&" included, only if
        // the list escaped the markup.
        shown.setHtml(tip->text());
        EXPECT_EQ(shown.toPlainText().trimmed().toStdString(), c.text.toStdString()); // markup shown as text
        // The width may exceed 500 pixels by at most two line heights of margin.
        EXPECT_LE(tip->width(), 500 + 2 * line) << "wider than 500 pixels and its margins";
        if (c.wraps) {
            EXPECT_GE(tip->width(), 500);
            // A wrapped tip must be at least 500 wide and more than four lines tall. The short
            // text stays under two lines.
            EXPECT_GT(tip->height(), 4 * line);
        } else {
            EXPECT_LT(tip->height(), 2 * line);
        }
        // Hidden so that the next case's search cannot find this label.
        QToolTip::hideText();
    }
}

// ---------------------------------------------------------------------------------------------------
// Extended list
// ---------------------------------------------------------------------------------------------------

std::vector<uint8_t> GreyBmp(int32_t width, int32_t height)
{
    // BmpStride(width) bytes per row times height rows, all set to one grey value, then wrapped by
    // MakeBmpBytes into BMP file bytes.
    std::vector<uint8_t> rows(static_cast<std::size_t>(BmpStride(width) * height), 90);
    std::vector<uint8_t> bmp;
    MakeBmpBytes(rows.data(), width, height, bmp);
    return bmp;
}

class ReportListExTest : public ReportListTest {
protected:
    // Seven centred columns of 60 pixels, where column 5 has a single space as its title. Column 6
    // is the one whose cells carry the thumbnail images read by the tests.
    ReportListExTest()
    {
        for (int column = 0; column < 7; ++column)
            list.InsertColumn(column, column == 5 ? " " : QStringLiteral("C%1").arg(column), Qt::AlignHCenter, 60);
        list.SetupThumbnails(40, 20);
        list.resize(600, 300);
        list.show();
    }
    CReportCtrlEx list;
};

TEST_F(ReportListExTest, OneDirectionFlagForEveryColumn)
{
    Fill(list, { { "b", "2" }, { "C", "3" }, { "a", "1" } });
    ClickHeader(list, 0);
    // "b" comes before "C", so case is ignored. Plain code order would put the capital first.
    EXPECT_EQ(Column(list, 0), (QStringList { "a", "b", "C" })); // case ignored
    EXPECT_EQ(list.Header().m_bSortUp, 1);
    EXPECT_EQ(list.Header().m_nSortItem, 0);
    // m_bSortUp is a single flag shared by all columns. After column 0 was sorted upward, the
    // first click on column 1 flips it to down.
    ClickHeader(list, 1); // another column: descending
    EXPECT_EQ(Column(list, 1), (QStringList { "3", "2", "1" }));
    EXPECT_EQ(list.Header().m_bSortUp, 0);
}

TEST_F(ReportListExTest, DatesSortByTheirKeysAndEqualWithoutThem)
{
    // Dates compare by their rows' szDateKey, not by their text. Without keys all rows compare
    // equal and the first row stays first.
    Fill(list, { { "01/02/2020 00:00:00" }, { "12/31/2019 00:00:00" }, { "06/01/2020 00:00:00" } });
    ClickHeader(list, 0);
    EXPECT_EQ(Column(list, 0)[0], "01/02/2020 00:00:00"); // no keys: all equal, nothing moves
    // Each key is written year, month, day, so text order is date order: "20191231" < "20200102" <
    // "20200601".
    const char* keys[] = { "20200102", "20191231", "20200601" };
    for (int row = 0; row < 3; ++row)
        list.GetRowData(row)->szDateKey = keys[row];
    // Sorting column 0 again flips the direction, so the newest date comes first.
    list.SortByColumn(0); // descending now
    EXPECT_EQ(Column(list, 0), (QStringList { "06/01/2020 00:00:00", "01/02/2020 00:00:00", "12/31/2019 00:00:00" }));
}

TEST_F(ReportListExTest, ThumbnailColumnAndBlankTitleDoNotSort)
{
    Fill(list, { { "b", "", "", "", "", "y", "t2" }, { "a", "", "", "", "", "x", "t1" } });
    // SetItemThumbnail returns the slot it used, or -1 when it stores none.
    ASSERT_GT(list.SetItemThumbnail(0, GreyBmp(80, 20)), -1);
    // Clicks on the thumbnail column and on the blank-titled column change no rows and leave
    // m_nSortItem at -1.
    ClickHeader(list, 6);
    ClickHeader(list, 5);
    EXPECT_EQ(Column(list, 6), (QStringList { "t2", "t1" }));
    EXPECT_EQ(Column(list, 5), (QStringList { "y", "x" }));
    EXPECT_EQ(list.Header().m_nSortItem, -1);
}

TEST_F(ReportListExTest, SlotsRunOutAt105AndComeBackWithDeletedRows)
{
    const std::vector<uint8_t> picture = GreyBmp(80, 20);
    // 106 rows, one more than there are slots.
    for (int row = 0; row < 106; ++row)
        list.InsertItem(row);
    for (int row = 0; row < 105; ++row)
        ASSERT_EQ(list.SetItemThumbnail(row, picture), row);
    // With every slot taken, the 106th row gets -1 and no image.
    EXPECT_EQ(list.SetItemThumbnail(105, picture), -1);
    EXPECT_TRUE(list.Model().RowAt(105).cells[6].image.isNull());
    // Ten bytes that start with "BM" and hold no picture make the call return 0, not the -1 of a
    // full table.
    EXPECT_EQ(list.SetItemThumbnail(105, { 'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0 }), 0); // no picture
    // Deleting row 3 frees slot 3. The former row 105 becomes row 104 and gets that slot.
    EXPECT_TRUE(list.DeleteItem(3));
    EXPECT_EQ(list.SetItemThumbnail(104, picture), 3);
    EXPECT_EQ(list.SetItemThumbnail(0, picture), 0); // a row's new thumbnail takes its old one's slot
    // 105 rows remain, each with a slot. DeleteAllItems returns 105 and frees them all.
    EXPECT_EQ(list.UsedSlots(), 105);
    EXPECT_EQ(list.DeleteAllItems(), 105);
    EXPECT_EQ(list.UsedSlots(), 0);
    EXPECT_EQ(list.DeleteAllItems(), 0);
}

TEST_F(ReportListExTest, ThumbnailsAreFittedAgainToANewSize)
{
    list.InsertItem(0);
    list.SetItemThumbnail(0, GreyBmp(80, 20));
    // The 80×20 picture is fitted to the full 40×20 box. ResizeThumbnails refits it to 120×30, and
    // the row height follows the new 30.
    EXPECT_EQ(list.Model().RowAt(0).cells[6].image.size(), QSize(40, 20));
    list.ResizeThumbnails(120, 30);
    EXPECT_EQ(list.Model().RowAt(0).cells[6].image.size(), QSize(120, 30));
    EXPECT_EQ(list.rowHeight(0), 30);
}

TEST_F(ReportListExTest, HeaderIsPaintedWithItsGradientAndArrow)
{
    Fill(list, { { "b" }, { "a" } });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const QImage before = list.horizontalHeader()->grab().toImage();
    // The top row of section 0, 30 pixels in, is checked against a red and blue level within 6.
    const QColor top = before.pixelColor(30, 0);
    EXPECT_NEAR(top.red(), 227, 6);
    EXPECT_NEAR(top.blue(), 249, 6);
    ClickHeader(list, 0);
    const QImage after = list.horizontalHeader()->grab().toImage();
    const QHeaderView* header = list.horizontalHeader();
    // A square as tall as the header at the right end of section 0, where the arrow is drawn.
    const QRect arrow(header->sectionViewportPosition(0) + header->sectionSize(0) - header->height(), 0,
        header->height(), header->height());
    bool changed = false;
    // The sort click must change at least one pixel in that square.
    for (int x = arrow.left(); x < arrow.right(); ++x)
        for (int y = 0; y < arrow.bottom(); ++y)
            changed = changed || before.pixel(x, y) != after.pixel(x, y);
    EXPECT_TRUE(changed);
}

TEST_F(ReportListExTest, SelectedRowsLookLikeTheOthers)
{
    // Two rows with the same texts, so the selected row's cells can be compared pixel for pixel
    // with the other row's.
    Fill(list, { { "AB", "12" }, { "AB", "12" } });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.setFocus();
    list.SetItemStates(0, CReportCtrl::kSelected | CReportCtrl::kFocused);
    const QImage shown = list.viewport()->grab().toImage();
    for (int column = 0; column < 2; ++column) {
        const QRect selected = list.visualRect(list.model()->index(0, column));
        const QRect other = list.visualRect(list.model()->index(1, column));
        EXPECT_EQ(shown.copy(selected), shown.copy(other)) << "column " << column;
        // One pixel inside the cell's top-left corner shows the cell fill.
        EXPECT_EQ(shown.pixelColor(selected.topLeft() + QPoint(1, 1)), QColor(231, 238, 246));
        bool black = false;
        // At least one pure black pixel shows that text was drawn in the cell.
        for (int x = selected.left(); x <= selected.right(); ++x)
            for (int y = selected.top(); y <= selected.bottom(); ++y)
                black = black || shown.pixelColor(x, y) == QColor(Qt::black);
        EXPECT_TRUE(black) << "no black text in column " << column;
    }
}

TEST_F(ReportListExTest, AfterInitTheRowUnderThePointerIsSelectedAndTheCurrentRowStays)
{
    Fill(list, { { "a" }, { "b" }, { "c" } });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    list.SetItemStates(0, CReportCtrl::kSelected | CReportCtrl::kFocused);
    // Before Init, hovering does not move the selection away from row 0.
    MovePointerOver(list, list.model()->index(2, 0));
    EXPECT_EQ(list.GetFirstSelectedItem(), 0) << "hover selection before Init";

    // Init turns on mouse tracking for the viewport. After that, hovering row 2 makes it the only
    // selected row, while the current index stays at row 0.
    list.Init(&list, 40, 20);
    EXPECT_TRUE(list.viewport()->hasMouseTracking());
    MovePointerOver(list, list.model()->index(2, 0));
    EXPECT_EQ(list.selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(list.GetFirstSelectedItem(), 2);
    EXPECT_EQ(list.currentIndex().row(), 0);
    EXPECT_EQ(list.viewport()->cursor().shape(), Qt::ArrowCursor);
    // This point lies below the three rows of the 300-pixel-high list, and the selection stays on
    // row 2.
    MovePointerTo(list, QPoint(5, list.viewport()->height() - 2)); // below the last row
    EXPECT_EQ(list.GetFirstSelectedItem(), 2);
}

} // namespace
