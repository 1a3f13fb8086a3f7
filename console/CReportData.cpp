/*
 * Builds the plate-read spreadsheet with libxlsxwriter. Each record's bytes become a Block holding
 * the plate text, a PNG plate picture and an overview picture, each fitted to its box. Up to two
 * BlockMaker threads make the blocks ahead while MakeReport writes them in record order, one row
 * per record. Tracking records are skipped and take no row. The workbook goes to a hidden
 * temporary file beside the target, which is renamed over the target only when every write and the
 * close succeeded; ZqvThreadExport runs this on its own thread and emits the outcome.
 */
#include "console/CReportData.h"

#include "console/PictureFiles.h"
#include "console/PlateRecord.h"
#include "console/records/RecordStore.h"
#include "foundation/WireUtf8.h"
#include "foundation/ZqvLittleEndian.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <xlsxwriter.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::size_t kRawHeaderSize = 8;
// Fast compression: the pictures are small, and the spreadsheet is zipped as a whole once more.
constexpr int kPngQuality = 90;
// This is the upper limit of threads making blocks; fewer run when the machine reports fewer cores
// or there are fewer records.
constexpr unsigned kMaxBlockThreads = 2;

// The raw grey plate picture (u32 width, u32 height, then the rows, top row first) as a picture, null when
// its size does not fit the bytes.
QImage RawPlatePicture(const std::vector<uint8_t>& raw)
{
    if (raw.size() < kRawHeaderSize)
        return {};
    const uint32_t width = le::GetU32(raw.data());
    const uint32_t height = le::GetU32(raw.data() + 4);
    // The product is computed in 64 bits so that width times height cannot wrap. For example, 100
    // x 30 needs 3000 bytes after the 8-byte header, and any bytes beyond that are ignored.
    const uint64_t pixels = static_cast<uint64_t>(width) * height;
    if (width == 0 || height == 0 || pixels > static_cast<uint64_t>(kMaxBmpPixels)
        || pixels > raw.size() - kRawHeaderSize)
        return {};
    QImage image(static_cast<int>(width), static_cast<int>(height), QImage::Format_Grayscale8);
    // Rows are copied one by one because a QImage scan line is padded to a 4-byte boundary: a
    // width of 133 has 136 bytes per line.
    for (uint32_t y = 0; y < height; ++y)
        std::memcpy(
            image.scanLine(static_cast<int>(y)), raw.data() + kRawHeaderSize + static_cast<uint64_t>(y) * width, width);
    return image;
}

// A picture to place: its file bytes, the scale that fits it into its box and its size once placed.
struct Picture {
    QByteArray bytes;
    double scale = 1.0;
    int width = 0;
    int height = 0;
};

// A picture shrunk into its box (never enlarged) as PNG.
Picture Png(const QImage& image, int boxWidth, int boxHeight)
{
    // Only larger pictures are scaled, keeping the aspect ratio. A 200 x 50 plate fitted into 133
    // x 60 becomes about 133 x 33, while a 100 x 40 plate stays as it is.
    const QImage fitted = image.width() > boxWidth || image.height() > boxHeight
        ? image.scaled(boxWidth, boxHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation)
        : image;
    Picture picture;
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!fitted.save(&buffer, "PNG", kPngQuality))
        return {};
    picture.width = fitted.width();
    picture.height = fitted.height();
    return picture;
}

Picture PlatePicture(const PlateRecord& record)
{
    const QImage image = RawPlatePicture(record.m_plateImage);
    if (image.isNull())
        return {};
    return Png(image, CReportData::kPlateBoxWidth, CReportData::kPlateBoxHeight);
}

Picture OverviewPicture(const PlateRecord& record)
{
    const std::vector<uint8_t>& bytes = record.m_overviewImage;
    if (bytes.empty())
        return {};
    // A BMP, recognised by its leading "BM", must pass ReadBmpPicture before Qt decodes it; it is
    // then re-encoded as PNG and shrunk into the overview box.
    if (bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M') {
        BmpPicture bmp;
        if (!ReadBmpPicture(bytes.data(), bytes.size(), bmp))
            return {};
        QImage image;
        if (!image.loadFromData(bytes.data(), static_cast<int>(bytes.size()), "BMP"))
            return {};
        return Png(image, CReportData::kOverviewBoxWidth, CReportData::kOverviewBoxHeight);
    }
    // A JPEG goes in as it is, scaled by the sheet; only its header is read here.
    Picture picture { QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())) };
    QBuffer buffer(&picture.bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "JPEG");
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return {};
    // The scale fits the JPEG into the box without enlarging it. For example, 1920 x 1080 gives
    // min(1, 133/1920, 127/1080), about 0.069, so the picture is placed as 133 x 74.
    picture.scale = std::min({ 1.0, static_cast<double>(CReportData::kOverviewBoxWidth) / size.width(),
        static_cast<double>(CReportData::kOverviewBoxHeight) / size.height() });
    picture.width = static_cast<int>(size.width() * picture.scale);
    picture.height = static_cast<int>(size.height() * picture.scale);
    return picture;
}

// What one record puts in the report, made before the spreadsheet is written.
struct Block {
    bool tracking = false;
    std::string plate;
    Picture platePicture;
    Picture overview;
};

Block MakeBlock(const std::vector<uint8_t>& bytes)
{
    Block block;
    block.tracking = RecordStore::IsTrackingData(bytes);
    // Tracking records carry no plate or pictures; the block only marks them so that MakeReport
    // skips them.
    if (block.tracking)
        return block;
    PlateRecord record;
    record.FromBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
    block.plate = WireText::ToUtf8(record.GetPlateNumber()); // the sheet holds UTF-8 only
    block.platePicture = PlatePicture(record);
    block.overview = OverviewPicture(record);
    return block;
}

// Makes the blocks of the records on a few threads, in order, while the caller writes those already made: the
// pictures are most of the export's work.
class BlockMaker {
public:
    explicit BlockMaker(const std::vector<std::vector<uint8_t>>& records)
        : m_records(records)
        , m_blocks(records.size())
        , m_made(records.size(), false)
    {
        // hardware_concurrency may report 0, which the clamp turns into 1. With no records, no
        // thread starts and Take is never called.
        const std::size_t threads = std::min<std::size_t>(
            records.size(), std::clamp(std::thread::hardware_concurrency(), 1u, kMaxBlockThreads));
        for (std::size_t t = 0; t < threads; ++t)
            m_workers.emplace_back([this] { Make(); });
    }
    ~BlockMaker()
    {
        // If the writer stops early, pushing m_next to the end makes each worker's next claim fall
        // outside the records. Clearing the jthreads then joins them without making the remaining
        // blocks.
        m_next = m_records.size(); // the workers end after their current block
        m_workers.clear();
    }
    BlockMaker(const BlockMaker&) = delete;
    BlockMaker& operator=(const BlockMaker&) = delete;

    // Block i, once it is made.
    const Block& Take(std::size_t i)
    {
        std::unique_lock lock(m_mutex);
        // Blocks finish out of order across threads, so each call waits for its own index and is
        // woken by any finished block.
        m_madeOne.wait(lock, [this, i] { return m_made[i]; });
        return m_blocks[i];
    }

private:
    void Make()
    {
        // The atomic post-increment hands each index to exactly one worker.
        for (std::size_t i = m_next++; i < m_records.size(); i = m_next++) {
            Block block = MakeBlock(m_records[i]);
            const std::lock_guard lock(m_mutex);
            m_blocks[i] = std::move(block);
            m_made[i] = true;
            m_madeOne.notify_all();
        }
    }

    const std::vector<std::vector<uint8_t>>& m_records;
    std::vector<Block> m_blocks;
    std::vector<bool> m_made;
    std::mutex m_mutex;
    std::condition_variable m_madeOne;
    std::atomic<std::size_t> m_next { 0 };
    std::vector<std::jthread> m_workers; // last: joined first
};

QString Failure(const std::filesystem::path& path, const QString& what)
{
    return QStringLiteral("Cannot export to %1: %2").arg(QString::fromStdString(path.string()), what);
}

} // namespace

CReportData::CReportData(std::vector<std::vector<uint8_t>> records)
    : m_records(std::move(records))
{
}

QString CReportData::MakeReport(const std::filesystem::path& path) const
{
    // The template names a hidden file in the target's own folder, so the final rename stays on
    // one file system; mkstemp replaces the X's and creates the file.
    std::string temporary = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
    const int fd = mkstemp(temporary.data());
    if (fd < 0)
        return Failure(path, QString::fromLocal8Bit(std::strerror(errno)));
    fchmod(fd, 0644); // as a file the user's programs open, not private like a temporary one
    close(fd);
    // Every failure path from here on removes the temporary file.
    const auto discard = [&temporary] { unlink(temporary.c_str()); };

    lxw_workbook* workbook = workbook_new(temporary.c_str());
    if (workbook == nullptr) {
        discard();
        return Failure(path, QStringLiteral("the spreadsheet cannot be created"));
    }
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Plate reads");
    lxw_format* textFormat = workbook_add_format(workbook);
    format_set_align(textFormat, LXW_ALIGN_VERTICAL_CENTER);
    format_set_text_wrap(textFormat);
    worksheet_set_column_pixels(sheet, 0, 0, kTextColumnWidth, nullptr);
    // Columns 1 and 2 hold the pictures and are 135 px wide, which is the box plus a pixel on each
    // side.
    worksheet_set_column_pixels(sheet, 1, 2, kOverviewBoxWidth + 2, nullptr);

    lxw_error error = LXW_NO_ERROR;
    lxw_row_t row = 0;
    BlockMaker blocks(m_records);
    // Blocks are taken in record order, so the rows keep the records' order.
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        const Block& block = blocks.Take(i);
        if (block.tracking)
            continue;
        // Every written row is 128 px high, the overview box plus one, whether or not it has a
        // picture.
        worksheet_set_row_pixels(sheet, row, kOverviewBoxHeight + 1, nullptr);
        error = worksheet_write_string(sheet, row, 0, block.plate.c_str(), textFormat);
        if (error != LXW_NO_ERROR)
            break;

        // The overview goes into column 1 when the record has no plate picture, and into column 2
        // otherwise.
        lxw_col_t column = 1;
        const Picture& platePicture = block.platePicture;
        if (!platePicture.bytes.isEmpty()) {
            lxw_image_options options {};
            options.x_offset = 1 + (kPlateBoxWidth - platePicture.width) / 2;
            // The plate picture is centred within the row's middle 60 px. For example, a 133 x 33
            // picture gets x offset 1 and y offset 33 + 13 = 46.
            options.y_offset = (kOverviewBoxHeight - kPlateBoxHeight) / 2 + (kPlateBoxHeight - platePicture.height) / 2;
            options.x_scale = 1.0;
            options.y_scale = 1.0;
            options.object_position = LXW_OBJECT_MOVE_AND_SIZE;
            error = worksheet_insert_image_buffer_opt(sheet, row, column,
                reinterpret_cast<const unsigned char*>(platePicture.bytes.constData()),
                static_cast<size_t>(platePicture.bytes.size()), &options);
            if (error != LXW_NO_ERROR)
                break;
            column = 2;
        }
        const Picture& overview = block.overview;
        if (!overview.bytes.isEmpty()) {
            lxw_image_options options {};
            options.x_offset = 1 + (kOverviewBoxWidth - overview.width) / 2;
            options.y_offset = (kOverviewBoxHeight - overview.height) / 2;
            // A JPEG is scaled by the sheet with the factor OverviewPicture computed, while a PNG
            // overview has scale 1.
            options.x_scale = overview.scale;
            options.y_scale = overview.scale;
            options.object_position = LXW_OBJECT_MOVE_AND_SIZE;
            error = worksheet_insert_image_buffer_opt(sheet, row, column,
                reinterpret_cast<const unsigned char*>(overview.bytes.constData()),
                static_cast<size_t>(overview.bytes.size()), &options);
            if (error != LXW_NO_ERROR)
                break;
        }
        ++row;
    }
    // The workbook is closed even after a failed write, and the first error is the one reported.
    const lxw_error closed = workbook_close(workbook);
    if (error == LXW_NO_ERROR)
        error = closed;
    if (error != LXW_NO_ERROR) {
        discard();
        return Failure(path, QString::fromLatin1(lxw_strerror(error)));
    }
    std::error_code renamed;
    // This replaces any existing file at path, so the new report appears only once it is complete.
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        discard();
        return Failure(path, QString::fromStdString(renamed.message()));
    }
    return {};
}

ZqvThreadExport::ZqvThreadExport(CReportData report, std::filesystem::path path)
    : m_report(std::move(report))
    , m_path(std::move(path))
{
    SetName("export");
}

ZqvThreadExport::~ZqvThreadExport()
{
    // The thread is stopped with kInfinite before m_report and m_path, which Run reads, are
    // destroyed.
    Stop(kInfinite);
}

void ZqvThreadExport::Run()
{
    ExportRecords();
}

void ZqvThreadExport::ExportRecords()
{
    emit ExportDone(m_report.MakeReport(m_path));
}
