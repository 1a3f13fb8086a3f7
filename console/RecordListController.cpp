/*
 * Connects the main window's record widgets to a RecordStore. New record files reach
 * OnNewRecordFile on the plate worker's thread and enter the store there; that call only asks for
 * a refresh. Refresh then runs on the UI thread and matches the store's entries against the rows
 * by path and version, deleting, inserting or updating rows. Choosing a row reads its file again
 * and paints the plate and overview pictures. Export copies the bytes of the listed reads and
 * hands them to a ZqvThreadExport, whose result comes back through a queued signal.
 */
#include "console/RecordListController.h"

#include "console/BgrJpegDecoder.h"
#include "console/ConsoleValues.h"
#include "console/controls/CBmpStatic.h"
#include "console/controls/CReportCtrlEx.h"
#include "console/controls/CTransStatic.h"
#include "console/CReportData.h"
#include "console/PictureFiles.h"
#include "console/PlateRecord.h"
#include "console/WireText.h"
#include "console/ZqvThreadVarnixRecvPlate.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"

#include <QCheckBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>

#include <algorithm>
#include <ctime>
#include <iterator>
#include <limits>
#include <unordered_set>

namespace {

// A width of 0 is passed to the list unchanged, without the heading minimum.
struct ColumnSpec {
    const char* heading;
    Qt::Alignment format;
    int width; // -1: the plate picture's column
};

// Indexed by column number, so the order of this table must match the kColumn constants used
// throughout the controller.
const ColumnSpec kColumns[kRecordColumnCount] = {
    { "No", Qt::AlignLeft, 0 },
    { "Character height", Qt::AlignHCenter, 90 },
    { "DateTime", Qt::AlignHCenter, 150 },
    { "In/Out", Qt::AlignHCenter, 80 },
    { "Plate Number", Qt::AlignHCenter, 75 },
    { "Plate Number2", Qt::AlignHCenter, 102 },
    { "Plate Image", Qt::AlignHCenter, -1 },
    { "State", Qt::AlignHCenter, 35 },
    { "Capture ID", Qt::AlignHCenter, 0 },
    { "Pexa Reference", Qt::AlignHCenter, 90 },
    { "RFID TagID", Qt::AlignHCenter, 70 },
    { "RFID WinID", Qt::AlignHCenter, 170 },
};

// An unreadable BMP leaves the view unchanged. available counts the bytes from the first pixel row
// to the end of the buffer, capped at the int32 maximum, so the painter is told how much data is
// really there. negateHeight flips the sign of the height given to PaintDibToWindow; ShowRecord
// sets it only for the overview.
void ShowBmp(CBmpStatic* view, const std::vector<uint8_t>& bytes, bool negateHeight, QLabel* resolution)
{
    BmpPicture picture;
    if (!ReadBmpPicture(bytes.data(), bytes.size(), picture))
        return;
    const auto available = static_cast<int64_t>(bytes.data() + bytes.size() - picture.rows);
    PaintDibToWindow(picture.rows,
        static_cast<int32_t>(std::min<int64_t>(available, std::numeric_limits<int32_t>::max())), picture.width,
        negateHeight ? -picture.height : picture.height, view);
    if (resolution != nullptr)
        resolution->setText(QStringLiteral("Overview resolution : %1x%2").arg(picture.width).arg(picture.height));
}

} // namespace

// currentRowChanged follows keyboard and programmatic moves. clicked also reshows a row that is
// already current, which currentRowChanged does not report. The viewport filter lets the plate
// column follow resizes.
RecordListController::RecordListController(const RecordListWidgets& widgets, QObject* parent)
    : QObject(parent)
    , m_ui(widgets)
    , m_store(g_strRecordFolder, g_strAppFolder)
    , m_dlgBusy(widgets.window)
{
    SetupList();
    CReportCtrlEx* list = m_ui.list;
    connect(list->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
        [this](const QModelIndex& current) { ShowRecordAt(current.isValid() ? current.row() : -1); });
    connect(list, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) { ShowRecordAt(index.row()); });
    connect(m_ui.clearImage, &QPushButton::clicked, this, &RecordListController::OnClearImage);
    connect(m_ui.clearStatistic, &QPushButton::clicked, this, &RecordListController::OnClearStatistic);
    connect(m_ui.exportButton, &QPushButton::clicked, this, &RecordListController::OnExport);
    list->viewport()->installEventFilter(this);
}

// Waits, with no time limit, for a running export thread before its object is destroyed.
RecordListController::~RecordListController()
{
    if (m_pExport)
        m_pExport->Stop(ZqvThread::kInfinite);
}

void RecordListController::SetupList()
{
    CReportCtrlEx* list = m_ui.list;
    // The plate column gets whatever kPlateImageReserve leaves of the viewport, never less than 1.
    // A 900-pixel viewport leaves 545.
    const int plateWidth = std::max(1, list->viewport()->width() - kPlateImageReserve);
    list->Init(m_ui.window, plateWidth, kThumbHeight);
    list->SetupThumbnails(plateWidth, kThumbHeight);
    const QFontMetrics heading(list->horizontalHeader()->font());
    for (int column = 0; column < kRecordColumnCount; ++column) {
        const ColumnSpec& layout = kColumns[column];
        const QString title = QString::fromLatin1(layout.heading);
        // The Part's widths, each at least that of its heading.
        int width = layout.width == 0
            ? 0
            : std::max(layout.width < 0 ? plateWidth : layout.width, heading.horizontalAdvance(title) + 16);
        // A date is never cut off in the list's font.
        if (column == kColumnDateTime)
            width = std::max(width, list->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000 00:00:00")) + 16);
        list->InsertColumn(column, title, layout.format, width);
    }
    // Every column is fixed in width.
    std::fill(list->m_arrResizable.begin(), list->m_arrResizable.end(), 0);
    // Columns are fixed both in the list's own resizable flags and in the header.
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    list->setAccessibleName(QStringLiteral("Plate reads"));
}

void RecordListController::FitPlateImageColumn()
{
    CReportCtrlEx* list = m_ui.list;
    const QFontMetrics heading(list->horizontalHeader()->font());
    const int width = std::max(list->viewport()->width() - kPlateImageReserve,
        heading.horizontalAdvance(QString::fromLatin1(kColumns[kColumnPlateImage].heading)) + 16);
    // Returns when the width is unchanged, so resizes that keep the width do not rescale every
    // thumbnail.
    if (list->columnWidth(kColumnPlateImage) == width)
        return;
    list->setColumnWidth(kColumnPlateImage, width);
    list->ResizeThumbnails(width, kThumbHeight);
}

bool RecordListController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_ui.list->viewport() && event->type() == QEvent::Resize)
        FitPlateImageColumn();
    // The event is always passed on, never consumed.
    return QObject::eventFilter(watched, event);
}

void RecordListController::LoadExistingRecords()
{
    // When Load yields no number, g_iNextRecordNumber keeps its current value.
    if (const std::optional<int32_t> next = m_store.Load(std::time(nullptr)))
        g_iNextRecordNumber = *next;
    // No row limit, so everything stored appears in a single pass at start-up.
    Refresh(std::numeric_limits<int>::max());
}

void RecordListController::AttachWorker(ZqvThreadVarnixRecvPlate* worker)
{
    // DirectConnection runs OnNewRecordFile on the emitting worker's thread, so the store is
    // updated even while the UI thread is busy.
    connect(worker, &ZqvThreadVarnixRecvPlate::NewRecordFile, this, &RecordListController::OnNewRecordFile,
        Qt::DirectConnection);
}

// What came with the file chooses the store call. No record means tracking data, a non-zero
// association means AddAssociation, and anything else is a plate read stamped with the current
// time.
void RecordListController::OnNewRecordFile(
    const QString& path, int association, std::shared_ptr<const PlateRecord> record)
{
    const std::string file = path.toStdString();
    if (record == nullptr)
        m_store.AddTrackingData(file);
    else if (association != 0)
        m_store.AddAssociation(file, *record);
    else
        m_store.AddPlateRead(file, *record, std::time(nullptr));
    ScheduleRefresh();
}

// exchange sets the flag and returns its old value in one atomic step, so among concurrent callers
// only the first queues a call. Refresh clears the flag again.
void RecordListController::ScheduleRefresh()
{
    // One refresh for however many records arrive before the UI thread gets to it.
    if (!m_refreshPending.exchange(true))
        QMetaObject::invokeMethod(
            this, [this] { Refresh(); }, Qt::QueuedConnection);
}

// A linear search by record path; -1 when no row shows the path.
int RecordListController::RowOf(const std::string& path) const
{
    CReportCtrlEx* list = m_ui.list;
    for (int row = 0; row < list->GetItemCount(); ++row)
        if (list->GetRowData(row)->szRecordPath == path)
            return row;
    return -1;
}

void RecordListController::AddRecordRow(int row, const RecordEntry& entry)
{
    CReportCtrlEx* list = m_ui.list;
    // InsertItem's returned index is used from here on, in place of the requested one.
    row = list->InsertItem(row);
    // The No and Plate Image columns get no text; the picture column gets a thumbnail only when
    // the read has a plate bitmap.
    for (int column = 0; column < kRecordColumnCount; ++column)
        if (column != kColumnNo && column != kColumnPlateImage)
            list->SetItemText(row, column, WireText::FromWire(entry.row->cells[static_cast<std::size_t>(column)]));
    ReportRowData* data = list->GetRowData(row);
    data->szRecordPath = entry.path;
    data->szDateKey = entry.row->dateKey;
    if (!entry.row->plateBitmap.empty())
        list->SetItemThumbnail(row, entry.row->plateBitmap);
}

void RecordListController::Refresh(int rowLimit)
{
    // Cleared first, so a record that arrives during this pass queues another pass.
    m_refreshPending = false;
    CReportCtrlEx* list = m_ui.list;
    const std::vector<RecordEntry> entries = m_store.Entries(); // newest first
    std::unordered_set<std::string> listed;
    for (const RecordEntry& entry : entries)
        listed.insert(entry.path);
    // Walks backwards, so deleting a row does not shift the rows still to be checked.
    for (int row = list->GetItemCount() - 1; row >= 0; --row) {
        const std::string& path = list->GetRowData(row)->szRecordPath;
        if (listed.count(path) == 0) {
            m_shown.erase(path);
            list->DeleteItem(row);
        }
    }
    int added = 0;
    // Goes from oldest to newest and inserts each at row 0, so the newest read ends up on top.
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const auto shown = m_shown.find(it->path);
        if (shown == m_shown.end()) {
            // With the limit of 20 and 50 new reads, this pass adds the 20 oldest, queues the rest
            // and skips the show-last step.
            if (added == rowLimit) {
                ScheduleRefresh(); // the newer reads in a pass of their own
                return;
            }
            AddRecordRow(0, *it);
            m_shown.emplace(it->path, it->version);
            ++added;
            m_bRowsAdded = true;
        } else if (shown->second != it->version) {
            const int row = RowOf(it->path);
            list->SetItemText(row, kColumnRfidTagId, WireText::FromWire(it->row->cells[kColumnRfidTagId]));
            list->SetItemText(row, kColumnRfidWinId, WireText::FromWire(it->row->cells[kColumnRfidWinId]));
            shown->second = it->version;
        }
    }
    // New rows bring up the newest record only when g_bShowLastRecord is set.
    if (m_bRowsAdded && g_bShowLastRecord != 0 && !entries.empty())
        ShowRecord(entries.front().path);
    m_bRowsAdded = false;
}

void RecordListController::ShowRecordAt(int row)
{
    // Ignored while OnClearImage deletes rows, because those deletions move the current row and
    // would otherwise show records that are being removed.
    if (m_bClearing)
        return;
    const ReportRowData* data = m_ui.list->GetRowData(row);
    if (data != nullptr)
        ShowRecord(data->szRecordPath);
}

void RecordListController::ShowRecord(const std::string& path)
{
    std::vector<uint8_t> bytes;
    // Tracking-data files are not plate records and are never shown.
    if (path.empty() || !ReadFileToByteArray(path, bytes) || bytes.empty() || RecordStore::IsTrackingData(bytes))
        return;
    PlateRecord record;
    record.FromBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    m_ui.charHeight->setText(QStringLiteral("Char height : %1").arg(static_cast<int32_t>(record.m_uCharHeight)));
    m_ui.plateText->setText(WireText::FromWire(record.GetPlateNumber()));
    // The plate picture is painted only when RawImageToBmp succeeds on it.
    if (RawImageToBmp(record.m_plateImage))
        ShowBmp(m_ui.plate, record.m_plateImage, false, nullptr);
    m_ui.overlay->SetText(ZqvThreadVarnixRecvPlate::OverlayText(record));

    const std::vector<uint8_t>& overview = record.m_overviewImage;
    if (overview.empty())
        return;
    // An overview that starts with BM is painted as a BMP. Any other overview goes to the JPEG
    // decoder, and a decode failure leaves the overview unchanged.
    if (overview.size() >= 2 && overview[0] == 'B' && overview[1] == 'M') {
        ShowBmp(m_ui.overview, overview, true, m_ui.overviewResolution);
        return;
    }
    BgrJpegDecoder decoder;
    BgrPicture picture;
    if (!decoder.Decode(overview.data(), static_cast<int32_t>(overview.size()), picture))
        return;
    PaintDibToWindow(picture.bits, picture.size, picture.width, picture.height, m_ui.overview);
    m_ui.overviewResolution->setText(
        QStringLiteral("Overview resolution : %1x%2").arg(picture.width).arg(picture.height));
}

void RecordListController::OnClearImage()
{
    if (UiServices::Current().AskYesNo(m_ui.window, QStringLiteral("Are you sure to clear all image?"))
        != UiServices::Answer::Yes)
        return;
    // Set around the deletions so that ShowRecordAt ignores the row changes they cause.
    m_bClearing = true;
    m_ui.list->DeleteAllItems();
    m_shown.clear();
    // Clear supplies the next record number.
    g_iNextRecordNumber = m_store.Clear();
    m_bClearing = false;
    m_ui.overview->ClearFrame();
    m_ui.plate->ClearFrame();
    m_ui.overlay->SetText(QString());
    m_ui.plateText->clear();
}

void RecordListController::OnClearStatistic()
{
    m_store.Statistics().ClearFirstCamera();
}

std::filesystem::path RecordListController::ExportPath() const
{
    return std::filesystem::path(g_strAppFolder) / kExportFile;
}

void RecordListController::OnExport()
{
    // Only one export runs at a time; IsExporting reports it.
    if (m_pExport)
        return;
    const std::vector<std::string> paths = m_store.PlatePaths();
    if (paths.empty()) {
        UiServices::Current().ShowMessage(m_ui.window, QStringLiteral("Have not file to export."));
        return;
    }
    // The bytes are taken now, so records pruned while the export runs still make their blocks.
    std::vector<std::vector<uint8_t>> records(paths.size());
    // The paths are read from last to first, so records[0] holds the bytes of the last path.
    for (std::size_t i = 0; i < paths.size(); ++i)
        ReadFileToByteArray(paths[paths.size() - 1 - i], records[i]);
    m_ui.exportButton->setEnabled(false);
    m_dlgBusy.SetText(QStringLiteral("Exporting ..."));
    m_dlgBusy.Show(m_ui.window);
    m_pExport = std::make_unique<ZqvThreadExport>(CReportData(std::move(records)), ExportPath());
    connect(
        m_pExport.get(), &ZqvThreadExport::ExportDone, this, &RecordListController::OnExportDone, Qt::QueuedConnection);
    m_pExport->Start();
}

void RecordListController::OnExportDone(const QString& error)
{
    // Stop waits for the thread to end before reset destroys its object.
    if (m_pExport)
        m_pExport->Stop(ZqvThread::kInfinite);
    m_pExport.reset();
    m_dlgBusy.Close();
    m_ui.exportButton->setEnabled(true);
    // On success the written spreadsheet is opened; otherwise the error is shown as a warning.
    if (error.isEmpty())
        UiServices::Current().OpenDocument(QString::fromStdString(ExportPath().string()));
    else
        UiServices::Current().ShowMessage(m_ui.window, error, {}, UiServices::Icon::Warning);
    emit ExportFinished(error);
}
