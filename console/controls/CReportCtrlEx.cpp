/*
 * Builds the extended report list: a gradient header that draws its own titles and sort arrow, a
 * delegate that paints every cell the same way, selection on hover, and thumbnail pictures in the
 * kThumbColumn cells. m_fitter fits each thumbnail from picture bytes into a QImage. Each
 * thumbnail takes a slot that remembers the bytes and the row's ReportRowData, so pictures can be
 * rebuilt at a new size and freed with their row. The header's m_nSortItem and m_bSortUp drive
 * both the arrow and SortByColumn, which moves rows through SwapRows.
 */
#include "console/controls/CReportCtrlEx.h"

#include "console/PictureFiles.h"
#include "console/records/ReportCompare.h"

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <cstring>

namespace {

// Every cell in one look, selected or not: black text on the list's background, a picture centred in its cell.
class ReportCellDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        // Filling with kBackground first covers the style's selection and hover highlight, so
        // selected rows look like all the others.
        painter->fillRect(option.rect, CReportCtrlEx::kBackground);
        const QImage image = index.data(Qt::DecorationRole).value<QImage>();
        if (!image.isNull()) {
            const QRect target(QPoint(0, 0), image.size());
            // Shifts the image's own rectangle so that its centre meets the cell's centre.
            painter->drawImage(target.translated(option.rect.center() - target.center()), image);
        }
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty()) {
            painter->setFont(option.font);
            painter->setPen(Qt::black);
            // Leaves three pixels of padding on each side; text too wide for the cell is cut with
            // an ellipsis at the right.
            const QRect area = option.rect.adjusted(3, 0, -3, 0);
            const auto alignment = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
            painter->drawText(
                area, static_cast<int>(alignment), option.fontMetrics.elidedText(text, Qt::ElideRight, area.width()));
        }
        painter->restore();
    }
};

} // namespace

// ---------------------------------------------------------------------------------------------------
// CHeaderCtrlEx
// ---------------------------------------------------------------------------------------------------

CHeaderCtrlEx::CHeaderCtrlEx(QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent)
{
}

void CHeaderCtrlEx::paintEvent(QPaintEvent* event)
{
    {
        // Fills the whole viewport, so the strip right of the last section gets the gradient too;
        // the scoped painter ends before the base paint starts its own painter.
        QPainter painter(viewport());
        QLinearGradient gradient(0, 0, 0, viewport()->height());
        gradient.setColorAt(0, QColor(227, 232, 249));
        gradient.setColorAt(1, QColor(131, 156, 230));
        painter.fillRect(viewport()->rect(), gradient);
    }
    QHeaderView::paintEvent(event);
}

void CHeaderCtrlEx::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    painter->save();
    QLinearGradient gradient(0, rect.top(), 0, rect.bottom());
    gradient.setColorAt(0, QColor(227, 232, 249));
    gradient.setColorAt(1, QColor(131, 156, 230));
    painter->fillRect(rect, gradient);
    const QString title
        = model() ? model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString() : QString();
    // A blank title leaves only the gradient.
    if (title.trimmed().isEmpty()) {
        painter->restore();
        return;
    }
    // Every section except one titled "Action" gets separator lines on both edges.
    if (title.compare(QLatin1String("Action"), Qt::CaseInsensitive) != 0) {
        painter->setPen(QPen(palette().color(QPalette::Button), 1));
        painter->drawLine(rect.left(), rect.top(), rect.left(), rect.bottom());
        painter->drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    }
    QRect titleRect(rect.left() + 2, rect.top(), rect.width() - 2, rect.height());
    if (m_bShowSortArrow == 1 && logicalIndex == m_nSortItem) {
        // The arrow scales with the header. At height 20, a = 5 and the title ends 15 pixels
        // before the right edge; the arrow is drawn only when right - 11 lies past left + 7, that
        // is, when the section is wide enough.
        const int a = rect.height() / 4;
        const int right = rect.right();
        const int top = rect.top();
        const int bottom = rect.bottom();
        titleRect.setRight(right - 3 * a);
        if (right - 2 * a - 1 > rect.left() + 2 + a) {
            const QColor light = palette().color(QPalette::Light);
            const QColor shadow = palette().color(QPalette::Dark);
            // Up arrow with its tip at the top: the light pen draws the right side and the base,
            // the shadow pen the left side; the down arrow mirrors this.
            if (m_bSortUp != 0) {
                const QPoint tip(right - 2 * a, top + a);
                const QPoint baseLeft(right - 3 * a - 2, bottom - a - 1);
                const QPoint baseRight(right - a, bottom - a - 1);
                painter->setPen(light);
                painter->drawLine(tip, baseRight);
                painter->drawLine(baseLeft, baseRight);
                painter->setPen(shadow);
                painter->drawLine(tip, baseLeft);
            } else {
                const QPoint tip(right - 2 * a - 1, bottom - a);
                const QPoint topLeft(right - 3 * a - 1, top + a);
                const QPoint topRight(right - a - 1, top + a);
                painter->setPen(light);
                painter->drawLine(tip, topRight);
                painter->setPen(shadow);
                painter->drawLine(tip, topLeft);
                painter->drawLine(topLeft, topRight);
            }
        }
    }
    painter->setPen(Qt::black);
    painter->setFont(font());
    // The title is centred in the room the arrow leaves and cut with an ellipsis when too long.
    painter->drawText(titleRect, Qt::AlignCenter | Qt::TextSingleLine,
        fontMetrics().elidedText(title, Qt::ElideRight, titleRect.width()));
    painter->restore();
}

// ---------------------------------------------------------------------------------------------------
// CReportCtrlEx
// ---------------------------------------------------------------------------------------------------

CReportCtrlEx::CReportCtrlEx(QWidget* parent)
    : CReportCtrl(parent)
    , m_header(new CHeaderCtrlEx(this))
{
    // The base constructor connected the header it created; the new header needs its own
    // connections, so ConnectHeader runs again.
    setHorizontalHeader(m_header);
    ConnectHeader();
    // kBackground as Base gives the areas outside the cells the same colour as the delegate's
    // fill.
    QPalette colours = palette();
    colours.setColor(QPalette::Base, kBackground);
    setPalette(colours);
    setItemDelegate(new ReportCellDelegate(this));
}

CReportCtrlEx::~CReportCtrlEx() = default;

void CReportCtrlEx::Init(QWidget*, int32_t thumbWidth, int32_t thumbHeight)
{
    m_nThumbWidth = thumbWidth;
    m_nThumbHeight = thumbHeight;
    QFont cellFont = font();
    // A fixed 14-pixel font sets the text height that ApplyRowHeight weighs against the thumbnail
    // height.
    cellFont.setPixelSize(14);
    cellFont.setUnderline(false);
    setFont(cellFont);
    ApplyRowHeight();
    // Hover selection needs mouse tracking, so that moves arrive with no button pressed.
    m_bHoverSelect = true;
    setMouseTracking(true);
}

void CReportCtrlEx::mouseMoveEvent(QMouseEvent* event)
{
    // Only plain hovering selects; moves with a button held are left to the base class. A row that
    // is already selected is not selected again.
    if (m_bHoverSelect && event->buttons() == Qt::NoButton) {
        const QModelIndex index = indexAt(event->position().toPoint());
        if (index.isValid() && !selectionModel()->isRowSelected(index.row(), {}))
            selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    CReportCtrl::mouseMoveEvent(event);
}

void CReportCtrlEx::ApplyRowHeight()
{
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setMinimumSectionSize(1);
    // Rows are as tall as a thumbnail or as the text plus 6, whichever is larger: thumbnails 48
    // high with a 17-pixel font give 48, and a thumbnail height of 0 gives 23.
    verticalHeader()->setDefaultSectionSize(std::max(m_nThumbHeight, fontMetrics().height() + 6));
}

void CReportCtrlEx::SetupThumbnails(int32_t width, int32_t height)
{
    // Marks every slot free and empty; images already in cells stay but are no longer tracked. A
    // width below 1 keeps the previous thumbnail width, while the height is always taken.
    m_nImagesPerSlot = 1;
    if (width >= 1)
        m_nThumbWidth = width;
    m_nThumbHeight = height;
    m_arrSlotUsed.assign(kThumbSlots, 0);
    m_slots.assign(kThumbSlots, Slot {});
    ApplyRowHeight();
}

void CReportCtrlEx::ResizeThumbnails(int32_t width, int32_t height)
{
    // Sizes below 1 and the current size are ignored, so nothing is refitted without need.
    if (width < 1 || height < 1 || (width == m_nThumbWidth && height == m_nThumbHeight))
        return;
    m_nThumbWidth = width;
    m_nThumbHeight = height;
    ApplyRowHeight();
    for (int row = 0; row < GetItemCount(); ++row) {
        const ReportRowData* record = GetRowData(row);
        // Rows are matched by their ReportRowData pointer, which moves with the row through sorts
        // and swaps, so each picture returns to its own row.
        const auto slot
            = std::find_if(m_slots.begin(), m_slots.end(), [record](const Slot& s) { return s.row == record; });
        if (slot != m_slots.end())
            Model().SetCellImage(row, kThumbColumn, MakeThumbnailBitmap(slot->picture));
    }
}

int32_t CReportCtrlEx::TakeSlot()
{
    const int32_t step = std::max(m_nImagesPerSlot, 1);
    // Scans groups of step entries from the start and takes the first group whose first entry is
    // free: with step 1 and entries 1, 1, 0 it returns 2.
    for (int32_t slot = 0; slot + step <= static_cast<int32_t>(m_arrSlotUsed.size()); slot += step) {
        if (m_arrSlotUsed[static_cast<std::size_t>(slot)] == 0) {
            std::fill_n(m_arrSlotUsed.begin() + slot, step, 1);
            return slot;
        }
    }
    return -1;
}

void CReportCtrlEx::FreeSlot(int32_t slot)
{
    const int32_t step = std::max(m_nImagesPerSlot, 1);
    // Ignores a slot whose group would run past the end for the current step.
    if (slot < 0 || slot > static_cast<int32_t>(m_arrSlotUsed.size()) - step)
        return;
    std::fill_n(m_arrSlotUsed.begin() + slot, step, 0);
    // Only the group's first entry in m_slots holds a record, so only that entry is cleared.
    m_slots[static_cast<std::size_t>(slot)] = Slot {};
}

int32_t CReportCtrlEx::UsedSlots() const
{
    // Counts used entries, not groups: with m_nImagesPerSlot at 2, each taken slot counts twice.
    return static_cast<int32_t>(std::count(m_arrSlotUsed.begin(), m_arrSlotUsed.end(), 1));
}

QImage CReportCtrlEx::MakeThumbnailBitmap(const std::vector<uint8_t>& bytes)
{
    // A failed fit gives a null image, which SetItemThumbnail treats as failure.
    if (!m_fitter.FitBmp(bytes, m_nThumbWidth, m_nThumbHeight))
        return {};
    // The fitted rows come bottom row first, padded to 4 bytes.
    const uint8_t* rows = m_fitter.Output().data();
    const int64_t stride = BmpStride(m_nThumbWidth);
    QImage image(m_nThumbWidth, m_nThumbHeight, QImage::Format_BGR888);
    // Image row y comes from stored row height - 1 - y, and only width * 3 bytes of each row are
    // copied, leaving the padding out: a width of 10 copies 30 bytes per row.
    for (int y = 0; y < m_nThumbHeight; ++y)
        std::memcpy(
            image.scanLine(y), rows + (m_nThumbHeight - 1 - y) * stride, static_cast<std::size_t>(m_nThumbWidth) * 3);
    return image;
}

int CReportCtrlEx::SetItemThumbnail(int row, const std::vector<uint8_t>& bytes)
{
    ReportRowData* record = GetRowData(row);
    if (record == nullptr)
        return 0;
    const QImage image = MakeThumbnailBitmap(bytes);
    // The picture is checked before any slot changes, so a row keeps its old thumbnail when the
    // new bytes cannot be fitted.
    if (image.isNull())
        return 0;
    m_nThumbColumn = kThumbColumn;
    // A row holds at most one slot: its old slot is freed before a new one is taken.
    for (Slot& slot : m_slots)
        if (slot.row == record)
            FreeSlot(static_cast<int32_t>(&slot - m_slots.data()));
    const int32_t slot = TakeSlot();
    // Returns -1 when every slot is taken; the row then has no slot, and its cell keeps the old
    // image.
    if (slot < 0)
        return -1;
    m_slots[static_cast<std::size_t>(slot)] = Slot { bytes, record };
    // The slot is kept even when the thumbnail column does not exist yet, so the picture is
    // tracked without being shown.
    if (kThumbColumn < GetColumnCount())
        Model().SetCellImage(row, kThumbColumn, image);
    return slot;
}

bool CReportCtrlEx::DeleteItem(int row)
{
    const ReportRowData* record = GetRowData(row);
    if (record == nullptr)
        return false;
    // Frees the row's slot before the row and its record go away, so no slot points at the deleted
    // record.
    for (Slot& slot : m_slots)
        if (slot.row == record)
            FreeSlot(static_cast<int32_t>(&slot - m_slots.data()));
    return CReportCtrl::DeleteItem(row);
}

int CReportCtrlEx::DeleteAllItems()
{
    if (GetItemCount() == 0)
        return 0;
    const int count = CReportCtrl::DeleteAllItems();
    // All rows are gone, so every slot is freed at once instead of row by row.
    std::fill(m_arrSlotUsed.begin(), m_arrSlotUsed.end(), 0);
    std::fill(m_slots.begin(), m_slots.end(), Slot {});
    return count;
}

void CReportCtrlEx::OnHeaderClicked(int column)
{
    // No sort for an empty list, while the arrow is off, for a column out of range or with a blank
    // title, or for a picture column, which is judged by whether the first row's cell holds an
    // image.
    if (GetItemCount() == 0 || m_header->m_bShowSortArrow != 1 || column < 0 || column >= GetColumnCount()
        || Model().Heading(column).trimmed().isEmpty()
        || !Model().RowAt(0).cells[static_cast<std::size_t>(column)].image.isNull())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    SortByColumn(column);
    QApplication::restoreOverrideCursor();
}

void CReportCtrlEx::SortByColumn(int column)
{
    // Each click flips the direction, whatever the column: after an ascending sort on column 1, a
    // click on column 3 sorts column 3 descending.
    m_header->m_bSortUp = m_header->m_bSortUp != 0 ? 0 : 1;
    m_header->m_nSortItem = column;
    const bool ascending = m_header->m_bSortUp != 0;
    const int n = GetItemCount();
    // CompareCells also gets both rows' date keys for the date columns. Rows are compared at their
    // current positions, because each swap moves them at once.
    const auto compare = [this, column](int a, int b) {
        return CompareCells(GetItemText(a, column).toStdString(), GetItemText(b, column).toStdString(),
            GetRowData(a)->szDateKey, GetRowData(b)->szDateKey);
    };
    // Selection sort: for each position i, m becomes the extreme row among rows i+1 to n-1 in the
    // chosen direction, and that row is swapped into place i only when it belongs before row i.
    for (int i = 0; i < n - 1; ++i) {
        int m = i + 1;
        for (int k = i + 2; k < n; ++k) {
            const int order = compare(m, k);
            if (ascending ? order > 0 : order < 0)
                m = k;
        }
        const int order = compare(i, m);
        if (ascending ? order > 0 : order < 0)
            SwapRows(i, m);
    }
    // Repaints the header so that the arrow shows the new column and direction.
    m_header->viewport()->update();
}
