/*
 * Pulls plate-stream packages and stores each one through StorePackage, which writes record files,
 * emits signals and keeps the newest filtered plate read in m_pendingRead. ShowPendingRead later
 * paints that read into the plate and overview views. PullOne decides when to show it: while
 * packages keep waiting it pulls without waiting, and it shows the pending read once none is left
 * or once the burst has lasted kLongestUnshownBurst. Tracking-data packages are painted at once
 * and drop any pending read.
 */
#include "console/ZqvThreadVarnixRecvPlate.h"

#include "console/ConsoleValues.h"
#include "console/controls/CBmpStatic.h"
#include "console/PictureFiles.h"
#include "console/PlateRecord.h"
#include "console/RecordFiles.h"
#include "console/session/StreamLease.h"
#include "console/TrackingDataRecord.h"
#include "console/TrackingDataView.h"
#include "console/WireText.h"

#include "foundation/NumberText.h"
#include "foundation/ZqvLittleEndian.h"

#include <algorithm>
#include <limits>

namespace {

QString CharHeightLine(int32_t height)
{
    return QStringLiteral("Char height : %1").arg(height);
}

void ShowBmp(CBmpStatic* view, const uint8_t* bytes, std::size_t size, bool negateHeight)
{
    BmpPicture picture;
    // A missing view or an unreadable BMP leaves the view as it is.
    if (view == nullptr || !ReadBmpPicture(bytes, size, picture))
        return;
    // These are the bytes from the first row to the end of the buffer, capped at the int32 maximum
    // that PaintDibToWindow accepts.
    const auto available = static_cast<int64_t>(bytes + size - picture.rows);
    PaintDibToWindow(picture.rows,
        static_cast<int32_t>(std::min<int64_t>(available, std::numeric_limits<int32_t>::max())), picture.width,
        negateHeight ? -picture.height : picture.height, view);
}

} // namespace

ZqvThreadVarnixRecvPlate::ZqvThreadVarnixRecvPlate(Settings settings)
    : ZqvStreamPullThread(settings)
{
    SetName("plate data");
}

ZqvThreadVarnixRecvPlate::~ZqvThreadVarnixRecvPlate()
{
    Stop(1000);
}

void ZqvThreadVarnixRecvPlate::SetViews(CBmpStatic* overview, CBmpStatic* plate)
{
    m_pOverviewView = overview;
    m_pPlateView = plate;
}

bool ZqvThreadVarnixRecvPlate::PassesDisplayFilter(uint32_t recordCamera, bool association)
{
    const int32_t camera = g_iCameraIndex.load(std::memory_order_relaxed);
    // The comparison is done in 64 bits, so a negative camera index never equals a large unsigned
    // camera number; -2 and 4294967294 stay different.
    return g_bShowLastRecord.load(std::memory_order_relaxed) != 0 && !association
        && (camera == kAllCameras || static_cast<int64_t>(camera) == static_cast<int64_t>(recordCamera));
}

QString ZqvThreadVarnixRecvPlate::OverlayText(const PlateRecord& record)
{
    return CharHeightLine(static_cast<int32_t>(record.m_uCharHeight)) + QStringLiteral("\nSpeed : ")
        + QString::fromStdString(FormatFixed2(record.m_fValues[PlateRecord::kValueSpeed]))
        + QStringLiteral("\nIn/Out : ") + QString::fromLatin1(record.GetDirectionText()) + QStringLiteral("\nState : ")
        + QString::fromLatin1(record.GetStateName())
        + QStringLiteral("\nPexa Reference : %1").arg(record.GetPexaReference());
}

QString ZqvThreadVarnixRecvPlate::StoreRecordFile(const ZqvPlatePackage& package)
{
    // The counter is stored back only when a path came back, so a failed write does not move it.
    int32_t number = g_iNextRecordNumber.load();
    const std::string path = WriteRecordFile(g_strRecordFolder, number, package.data, package.length);
    if (path.empty())
        return {};
    g_iNextRecordNumber.store(number);
    return QString::fromStdString(path);
}

void ZqvThreadVarnixRecvPlate::HandlePackage(const ZqvPlatePackage& package)
{
    StorePackage(package);
    ShowPendingRead();
}

void ZqvThreadVarnixRecvPlate::StorePackage(const ZqvPlatePackage& package)
{
    switch (package.kind) {
    case kZqvPlateKindPlateRecord: {
        // The parse is shared, so the same object goes out with NewRecordFile and stays as the
        // pending read.
        auto record = std::make_shared<PlateRecord>();
        record->FromBuffer(package.data, package.length);
        const bool association = record->IsRfidAssociation();
        const QString path = StoreRecordFile(package);
        if (!path.isEmpty())
            emit NewRecordFile(path, association ? 1 : 0, record);
        // A newer passing read replaces any earlier pending read, which is then never shown.
        if (PassesDisplayFilter(record->m_uCameraNumber, association))
            m_pendingRead = std::move(record);
        break;
    }
    case kZqvPlateKindCharHeight: {
        // The character height is a little-endian float in the summary, turned into an int32 by
        // PlateRecord::TruncateToInt32.
        const float height = le::GetF32(package.summary + kZqvSummaryCharHeightAt);
        emit CharHeightText(CharHeightLine(PlateRecord::TruncateToInt32(height)));
        break;
    }
    case kZqvPlateKindTrackingData: {
        const QString path = StoreRecordFile(package);
        if (!path.isEmpty())
            emit NewRecordFile(path, 0, nullptr);
        // With "Show last record" off, tracking data is still stored and announced but not shown.
        if (g_bShowLastRecord.load(std::memory_order_relaxed) == 0)
            break;
        // This keeps an older plate read from being painted over the tracking data by the next
        // ShowPendingRead.
        m_pendingRead.reset(); // shown over by the tracking data
        TrackingDataRecord record;
        const int32_t camera = g_iCameraIndex.load(std::memory_order_relaxed);
        if (ParseTrackingDataRecord(record, package.data, package.length)
            && (camera == kAllCameras || camera == record.m_nCamera))
            ShowTrackingDataRecord(record);
        break;
    }
    default:
        break;
    }
}

void ZqvThreadVarnixRecvPlate::ShowPendingRead()
{
    if (m_pendingRead == nullptr)
        return;
    ShowPlateRecord(*m_pendingRead);
    m_pendingRead.reset();
}

void ZqvThreadVarnixRecvPlate::ShowPlateRecord(const PlateRecord& record)
{
    // A copy is needed because RawImageToBmp rewrites the bytes in place and the record is const.
    std::vector<uint8_t> plate = record.m_plateImage;
    RawImageToBmp(plate);
    emit PlateNumberText(WireText::FromWire(record.GetPlateNumber()));
    emit PlateText(OverlayText(record));
    if (!plate.empty())
        ShowBmp(m_pPlateView, plate.data(), plate.size(), false);
    ShowOverview(record.m_overviewImage);
}

void ZqvThreadVarnixRecvPlate::ShowOverview(const std::vector<uint8_t>& overview)
{
    if (overview.empty() || m_pOverviewView == nullptr)
        return;
    // A buffer starting with "BM" is drawn as a BMP with its height negated; anything else goes to
    // the JPEG decoder.
    if (overview.size() >= 2 && overview[0] == 'B' && overview[1] == 'M') {
        ShowBmp(m_pOverviewView, overview.data(), overview.size(), true);
        return;
    }
    BgrPicture picture;
    if (m_decoder.Decode(overview.data(), static_cast<int32_t>(overview.size()), picture))
        PaintDibToWindow(picture.bits, picture.size, picture.width, picture.height, m_pOverviewView);
}

void ZqvThreadVarnixRecvPlate::ShowTrackingDataRecord(const TrackingDataRecord& record)
{
    const std::vector<TrackingPicture> pictures = DecodeTrackingPictures(record);
    emit TrackingText(TrackingScaleText(pictures));
    if (m_pOverviewView == nullptr)
        return;
    // The view is painted at the client size, and the height is negated for the top-down rows a
    // QImage holds.
    QImage view = PaintTrackingDataView(m_pOverviewView->ClientSize(), pictures);
    if (!view.isNull())
        PaintDibToWindow(
            view.constBits(), static_cast<int32_t>(view.sizeInBytes()), view.width(), -view.height(), m_pOverviewView);
}

bool ZqvThreadVarnixRecvPlate::PullOne(void* handle, int waitMs)
{
    // Packages that already wait in the library are stored first, without waiting; of the reads among
    // them only the newest is shown, once none is left or at the latest kLongestUnshownBurst after the first.
    const bool pending = m_pendingRead != nullptr;
    // While a read is pending, the pull does not wait, so packages already queued are drained
    // quickly.
    const PackageLease package(handle, pending ? 0 : waitMs);
    if (package) {
        StorePackage(*package);
        const auto now = std::chrono::steady_clock::now();
        // The burst clock starts at the first package stored with nothing pending.
        if (!pending)
            m_pendingSince = now;
        else if (m_pendingRead != nullptr && now - m_pendingSince >= kLongestUnshownBurst)
            ShowPendingRead();
        return true;
    }
    // Nothing came and nothing is pending, so the loop sleeps emptySleepMs.
    if (!pending)
        return false;
    // The queue is drained, so the newest read is shown. Returning true lets the next pull wait
    // waitMs without an extra sleep.
    ShowPendingRead();
    return true;
}
