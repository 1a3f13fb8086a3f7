/*
 * Implements a report list as a QTableView over ReportModel. ReportModel keeps the headings, the
 * alignments and the rows; each row holds cell texts and images, a checked flag and a heap
 * ReportRowData with per-cell colours, and the model answers Qt's roles and emits the change
 * signals. CReportCtrl adds index-checked access, columns that are either resizable or fixed and
 * hidden, a sort on header clicks, and GetItemStates/SetItemStates. The state calls carry
 * selection, focus and check across row moves, because the selection model follows positions, not
 * rows. Inserts, text edits and swaps clear the remembered sort column, so the next header click
 * sorts ascending.
 */
#include "console/controls/CReportCtrl.h"

#include "console/records/ReportCompare.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QToolTip>

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <utility>

namespace {

// The cell text as a rich-text tool tip, the only kind Qt wraps: a text wider than kToolTipWidth wraps at that
// width, a narrower one keeps to one line.
QString ToolTipText(const QString& text)
{
    // The text is escaped first, so cell text shows literally inside the HTML.
    const QString escaped = text.toHtmlEscaped();
    // Measures the text on one line in the tool-tip font. Up to kToolTipWidth pixels it keeps
    // white-space:pre; anything wider goes into a table of that width, where pre-wrap breaks the
    // lines.
    if (QFontMetrics(QToolTip::font()).size(0, text).width() <= CReportCtrl::kToolTipWidth)
        return QStringLiteral("<p style=\"white-space:pre\">%1</p>").arg(escaped);
    return QStringLiteral("<table width=\"%1\"><tr><td style=\"white-space:pre-wrap\">%2</td></tr></table>")
        .arg(CReportCtrl::kToolTipWidth)
        .arg(escaped);
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// ReportModel
// ---------------------------------------------------------------------------------------------------

int ReportModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int ReportModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_headings.size());
}

QVariant ReportModel::data(const QModelIndex& index, int role) const
{
    // An index outside the rows or headings answers an empty variant for every role.
    if (!IsCell(index.row(), index.column()))
        return {};
    const Row& row = RowAt(index.row());
    const auto column = static_cast<std::size_t>(index.column());
    const Cell& cell = row.cells[column];
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::ToolTipRole:
        return cell.text.isEmpty() ? QVariant() : QVariant(ToolTipText(cell.text));
    case Qt::DecorationRole:
        return cell.image.isNull() ? QVariant() : QVariant(cell.image);
    case Qt::TextAlignmentRole:
        // The column's horizontal format, as given to InsertColumn, always combined with vertical
        // centring.
        return static_cast<int>(m_formats[column] | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        // Colours come per cell from the row record, which is filled with the default colours when
        // its row or column is added.
        return row.data ? QVariant(row.data->arrTextColors[column]) : QVariant();
    case Qt::BackgroundRole:
        return row.data ? QVariant(row.data->arrBkColors[column]) : QVariant();
    default:
        return {};
    }
}

QVariant ReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    if (role == Qt::DisplayRole)
        return Heading(section);
    if (role == Qt::TextAlignmentRole)
        return static_cast<int>(m_formats[static_cast<std::size_t>(section)] | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags ReportModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

int ReportModel::InsertColumn(int column, const QString& heading, Qt::Alignment format)
{
    // An out-of-range index appends the column at the end.
    if (column < 0 || column > columnCount())
        column = columnCount();
    beginInsertColumns({}, column, column);
    m_headings.insert(m_headings.begin() + column, heading);
    m_formats.insert(m_formats.begin() + column, format);
    // Every existing row gets an empty cell and the default colours at the same place, so the
    // cells and both colour vectors stay as long as m_headings.
    for (Row& row : m_rows) {
        row.cells.insert(row.cells.begin() + column, Cell {});
        row.data->arrTextColors.insert(row.data->arrTextColors.begin() + column, m_defaultText);
        row.data->arrBkColors.insert(row.data->arrBkColors.begin() + column, m_defaultBack);
    }
    endInsertColumns();
    return column;
}

int ReportModel::InsertRow(int row)
{
    // An out-of-range row index appends, as in InsertColumn.
    if (row < 0 || row > rowCount())
        row = rowCount();
    // The new row is built in full, with one empty cell and one default colour per column, before
    // it enters the model.
    Row added;
    added.cells.resize(m_headings.size());
    added.data = std::make_unique<ReportRowData>();
    added.data->arrTextColors.assign(m_headings.size(), m_defaultText);
    added.data->arrBkColors.assign(m_headings.size(), m_defaultBack);
    beginInsertRows({}, row, row);
    m_rows.insert(m_rows.begin() + row, std::move(added));
    endInsertRows();
    return row;
}

void ReportModel::RemoveRow(int row)
{
    // row must be valid; CReportCtrl::DeleteItem checks it before calling.
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
}

void ReportModel::RemoveAllRows()
{
    // A model reset, rather than row removals, tells views to drop everything at once, their
    // selection included.
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void ReportModel::SetCell(int row, int column, const QString& text)
{
    RowAt(row).cells[static_cast<std::size_t>(column)].text = text;
    emit dataChanged(index(row, column), index(row, column));
}

void ReportModel::SetCellImage(int row, int column, const QImage& image)
{
    RowAt(row).cells[static_cast<std::size_t>(column)].image = image;
    emit dataChanged(index(row, column), index(row, column));
}

void ReportModel::Reorder(const std::vector<int>& order)
{
    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    // Moves each old row into its new place; order must name every old index exactly once, as
    // SortItems builds it.
    for (const int old : order)
        rows.push_back(std::move(m_rows[static_cast<std::size_t>(old)]));
    m_rows = std::move(rows);
    // The row count does not change, so one dataChanged over the whole table covers the move.
    if (!m_rows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void ReportModel::SwapRows(int a, int b)
{
    // Swaps whole rows, so texts, images, the check flag and the ReportRowData pointer all move
    // together.
    std::swap(RowAt(a), RowAt(b));
    emit dataChanged(index(a, 0), index(a, columnCount() - 1));
    emit dataChanged(index(b, 0), index(b, columnCount() - 1));
}

// ---------------------------------------------------------------------------------------------------
// CReportCtrl
// ---------------------------------------------------------------------------------------------------

CReportCtrl::CReportCtrl(QWidget* parent)
    : QTableView(parent)
    , m_model(new ReportModel(this))
{
    // The default colours are taken from the palette current at construction.
    m_model->m_defaultText = palette().color(QPalette::Text);
    m_model->m_defaultBack = palette().color(QPalette::Base);
    setModel(m_model);
    // A whole row is selected at a time, only one row can be selected, and cells are never edited
    // in place.
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setWordWrap(false);
    setShowGrid(true);
    verticalHeader()->hide();
    ConnectHeader();
}

void CReportCtrl::ConnectHeader()
{
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setHighlightSections(false);
    header->setMinimumSectionSize(0);
    header->setStretchLastSection(false);
    // Header clicks go to OnHeaderClicked; resizes go to OnSectionResized, which holds the minimum
    // width.
    connect(header, &QHeaderView::sectionClicked, this, [this](int column) { OnHeaderClicked(column); });
    connect(header, &QHeaderView::sectionResized, this, &CReportCtrl::OnSectionResized);
}

CReportCtrl::~CReportCtrl() = default;

int CReportCtrl::InsertColumn(int column, const QString& heading, Qt::Alignment format, int width)
{
    if (column < 0)
        return -1;
    column = m_model->InsertColumn(column, heading, format);
    const bool resizable = width >= 1;
    // m_arrResizable runs parallel to the columns; the clamp keeps the insert position inside it.
    const auto at = std::min<std::ptrdiff_t>(column, static_cast<std::ptrdiff_t>(m_arrResizable.size()));
    m_arrResizable.insert(m_arrResizable.begin() + at, resizable ? 1 : 0);
    QHeaderView* header = horizontalHeader();
    header->setSectionResizeMode(column, resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
    // A width below 1 makes the column fixed and hidden; its cells still hold text.
    setColumnHidden(column, !resizable);
    if (resizable)
        setColumnWidth(column, width);
    return column;
}

int CReportCtrl::InsertItem(int row)
{
    if (row < 0)
        return -1;
    // A new row makes the old sort order stale.
    ResetSortState();
    return m_model->InsertRow(row);
}

bool CReportCtrl::SetItemText(int row, int column, const QString& text)
{
    if (!m_model->IsCell(row, column))
        return false;
    m_model->SetCell(row, column, text);
    // A changed cell may break the current order, so the next header click starts ascending again.
    ResetSortState();
    return true;
}

QString CReportCtrl::GetItemText(int row, int column) const
{
    return m_model->IsCell(row, column) ? m_model->RowAt(row).cells[static_cast<std::size_t>(column)].text : QString();
}

ReportRowData* CReportCtrl::GetRowData(int row)
{
    return m_model->IsRow(row) ? m_model->RowAt(row).data.get() : nullptr;
}

bool CReportCtrl::DeleteItem(int row)
{
    if (!m_model->IsRow(row))
        return false;
    m_model->RemoveRow(row);
    return true;
}

int CReportCtrl::DeleteAllItems()
{
    const int count = m_model->rowCount();
    // An empty list skips the reset and its signals.
    if (count > 0)
        m_model->RemoveAllRows();
    return count;
}

int CReportCtrl::GetFirstSelectedItem() const
{
    // SingleSelection allows at most one row, but the loop takes the lowest index of any selection
    // it finds.
    const QModelIndexList rows = selectionModel()->selectedRows();
    int first = -1;
    for (const QModelIndex& index : rows)
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

QModelIndex CReportCtrl::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers)
{
    if (action != MoveHome && action != MoveEnd)
        return QTableView::moveCursor(action, modifiers);
    // The row changes, the column stays, so the list does not scroll sideways.
    int column = currentIndex().isValid() ? currentIndex().column() : -1;
    // Without a valid current column, takes the first visible column in header order: with logical
    // column 0 hidden and visual order 0, 1, column 1 is chosen.
    for (int visual = 0; (column < 0 || isColumnHidden(column)) && visual < GetColumnCount(); ++visual)
        column = horizontalHeader()->logicalIndex(visual);
    // With every column hidden there is nothing to move to, and an empty index makes no move. In
    // an empty list, End asks for row -1, which the model also answers with an invalid index.
    if (column < 0 || isColumnHidden(column))
        return {};
    return m_model->index(action == MoveHome ? 0 : GetItemCount() - 1, column);
}

void CReportCtrl::ResetSortState()
{
    m_nSortColumn = -1;
    m_bSortAscending = 1;
}

void CReportCtrl::OnHeaderClicked(int column)
{
    if (m_bSortable != 1)
        return;
    // A click on the column already sorted ascending sorts it descending; any other click sorts
    // ascending. Sorted ascending on column 2, a click on 2 gives descending, and then a click on
    // 2 or on 3 gives ascending.
    const bool ascending = !(column == m_nSortColumn && m_bSortAscending == 1);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SortItems(column, ascending);
    QApplication::restoreOverrideCursor();
}

void CReportCtrl::SortItems(int column, bool ascending)
{
    // A header that is not clickable turns sorting off, even for direct calls.
    if (column < 0 || column >= GetColumnCount() || !horizontalHeader()->sectionsClickable())
        return;
    m_nSortColumn = column;
    m_bSortAscending = ascending ? 1 : 0;

    const int n = GetItemCount();
    std::vector<int> order(static_cast<std::size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Compares the column texts of two rows by their original indices; order holds these indices,
    // so no row moves until the sort is done.
    const auto compare = [this, column](int a, int b) {
        return CompareItems(GetItemText(a, column).toStdString(), GetItemText(b, column).toStdString());
    };
    // Quicksort on the middle element: left part by recursion, right part by iteration.
    const auto sort = [&](auto& self, int first, int last) -> void {
        while (first < last) {
            // The pivot is a row index taken by value, so the swaps in order during partitioning
            // do not change what is compared against.
            const int pivot = order[static_cast<std::size_t>((first + last) / 2)];
            int i = first;
            int j = last;
            // Hoare partition: i stops at the first row not before the pivot, j at the last row
            // not after it, and the two are swapped. With ascending false both tests flip, which
            // gives descending order.
            while (i <= j) {
                while (ascending ? compare(order[static_cast<std::size_t>(i)], pivot) < 0
                                 : compare(order[static_cast<std::size_t>(i)], pivot) > 0)
                    ++i;
                while (ascending ? compare(order[static_cast<std::size_t>(j)], pivot) > 0
                                 : compare(order[static_cast<std::size_t>(j)], pivot) < 0)
                    --j;
                if (i <= j) {
                    std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
                    ++i;
                    --j;
                }
            }
            // Recursion covers the left part, and the loop continues with first = i for the right
            // part, so only the left side recurses.
            if (first < j)
                self(self, first, j);
            first = i;
        }
    };
    sort(sort, 0, n - 1);

    // Selection, focus and check are read by old row index before the rows move, because the
    // selection model stays on positions; afterwards row i gets the states of old row order[i].
    std::vector<uint32_t> states(static_cast<std::size_t>(n));
    for (int row = 0; row < n; ++row)
        states[static_cast<std::size_t>(row)] = GetItemStates(order[static_cast<std::size_t>(row)]);
    m_model->Reorder(order);
    for (int row = 0; row < n; ++row)
        SetItemStates(row, states[static_cast<std::size_t>(row)]);
    // Emitted after every completed sort, with the column and the 1 or 0 direction just stored.
    emit ReportSorted(m_nSortColumn, m_bSortAscending);
}

int CReportCtrl::SwapRows(int a, int b)
{
    if (!m_model->IsRow(a) || !m_model->IsRow(b))
        return 0;
    if (a == b)
        return 1;
    // Both states are read before the swap, so each set follows its row.
    const uint32_t statesA = GetItemStates(a);
    const uint32_t statesB = GetItemStates(b);
    m_model->SwapRows(a, b);
    SetItemStates(a, statesB);
    SetItemStates(b, statesA);
    ResetSortState();
    return 1;
}

uint32_t CReportCtrl::GetItemStates(int row) const
{
    if (!m_model->IsRow(row))
        return 0;
    // Each state has a positive bit and a negative bit, and exactly one bit of each pair is set,
    // so the result can be handed back to SetItemStates unchanged.
    uint32_t states = selectionModel()->isRowSelected(row, {}) ? kSelected : kNotSelected;
    states |= m_model->RowAt(row).checked ? kChecked : kNotChecked;
    states |= currentIndex().isValid() && currentIndex().row() == row ? kFocused : kNotFocused;
    return states;
}

void CReportCtrl::SetItemStates(int row, uint32_t states)
{
    if (!m_model->IsRow(row))
        return;
    const QModelIndex index = m_model->index(row, 0);
    // The positive bit wins over the negative one. When neither bit of a pair is set, that state
    // is left alone: kSelected alone selects the row and keeps its focus and check.
    if ((states & kFocused) != 0)
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    else if ((states & kNotFocused) != 0 && currentIndex().row() == row)
        selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    if ((states & kSelected) != 0)
        selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    else if ((states & kNotSelected) != 0)
        selectionModel()->select(index, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    if ((states & kChecked) != 0)
        m_model->RowAt(row).checked = true;
    else if ((states & kNotChecked) != 0)
        m_model->RowAt(row).checked = false;
}

void CReportCtrl::OnSectionResized(int column, int, int newWidth)
{
    const auto index = static_cast<std::size_t>(column);
    // Only resizable columns are held at kMinColumnWidth. Setting the minimum raises
    // sectionResized again, and that second call passes the test.
    if (index < m_arrResizable.size() && m_arrResizable[index] != 0 && newWidth < kMinColumnWidth)
        horizontalHeader()->resizeSection(column, kMinColumnWidth);
}
