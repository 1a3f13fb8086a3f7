// The record list: the start-up load of a large record folder against listing the folder alone; a new read
// added to the full list on the UI thread; the export of 100 reads against libxlsxwriter writing the same
// cells and pictures alone.
#include "console/ConsoleValues.h"
#include "console/controls/CBmpStatic.h"
#include "console/controls/CReportCtrlEx.h"
#include "console/controls/CTransStatic.h"
#include "console/CReportData.h"
#include "console/PlateRecord.h"
#include "console/RecordFiles.h"
#include "console/RecordListController.h"
#include "console/records/RecordStore.h"
#include "platform/ProgramFolder.h"

#include "sim/SimJpeg.h"
#include "sim/SimPlateBodies.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <stdlib.h>

namespace {

// mkdtemp replaces the XXXXXX in the string's own buffer and creates a fresh directory; without
// one no benchmark can go on, hence the abort.
std::string MakeFolder()
{
    std::string folder = (std::filesystem::temp_directory_path() / "halvoran-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
        std::abort();
    return folder;
}

std::vector<uint8_t> PlateRead(int number)
{
    // One overview JPEG made on first call and reused by every read. Reads differ in plate text,
    // capture id, time and the plate's fill byte.
    static const std::vector<uint8_t> overview = SimJpeg().TestPattern(1280, 720, 0);
    SimPlateRead read;
    read.plate = "P" + std::to_string(number);
    read.captureId = "cap-" + std::to_string(number);
    read.time = 1'700'000'000 + number;
    read.overview = overview;
    read.plateWidth = 200;
    read.plateHeight = 50;
    // The fill byte is number cut to uint8_t, so read 300 is filled with 44.
    read.platePixels.assign(200u * 50u, static_cast<uint8_t>(number));
    return SimPlateBodies::PlateRead(read);
}

void Write(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A record folder of n files: n - 100 older small ones, then the 100 newest plate reads.
const std::string& RecordFolder(int64_t n)
{
    // Cached per n, so each folder size is written once per process and shared by BareListing and
    // StartUpLoad.
    static std::map<int64_t, std::string> folders;
    auto& folder = folders[n];
    if (!folder.empty())
        return folder;
    folder = MakeFolder();
    const std::vector<uint8_t> small(64, 1);
    for (int64_t i = 0; i < n; ++i)
        Write(RecordFilePath(folder, static_cast<int32_t>(i)), i < n - 100 ? small : PlateRead(static_cast<int>(i)));
    return folder;
}

// The limit: listing the folder's names alone.
void BareListing(benchmark::State& state)
{
    const std::string& folder = RecordFolder(state.range(0));
    for (auto _ : state) {
        std::size_t names = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names += entry.path().filename().native().empty() ? 0u : 1u;
        benchmark::DoNotOptimize(names);
    }
}

void StartUpLoad(benchmark::State& state)
{
    const std::string& folder = RecordFolder(state.range(0));
    for (auto _ : state) {
        // A new store each iteration, so every load starts from the folder alone.
        RecordStore store(folder, folder + "/statistics");
        benchmark::DoNotOptimize(store.Load(std::time(nullptr)));
        // Of n files only the 100 plate reads count as entries; any other count marks the run as
        // wrong.
        if (store.Entries().size() != 100)
            state.SkipWithError("not 100 reads");
    }
}

// The main window's list widgets, standing alone.
struct ListWindow {
    QWidget window;
    // Each widget is parented to window and deleted with it.
    CReportCtrlEx* list = new CReportCtrlEx(&window);
    QLabel* plateText = new QLabel(&window);
    QLabel* charHeight = new QLabel(&window);
    QLabel* resolution = new QLabel(&window);
    CBmpStatic* overview = new CBmpStatic(&window);
    CBmpStatic* plate = new CBmpStatic(&window);
    CTransStatic* overlay = new CTransStatic(&window);
    QCheckBox* showLast = new QCheckBox(&window);
    QPushButton* clear = new QPushButton(&window);
    QPushButton* clearStatistic = new QPushButton(&window);
    QPushButton* exportButton = new QPushButton(&window);
};

// A read arriving while the list holds 100: the store takes the file (the plate worker's part: prune the
// oldest file, the statistics line), then the UI thread's refresh drops the bottom row and adds the new one
// with its thumbnail (and, with range(0) 1, shows the newest record as "Show last record" does).
void AddToFullList(benchmark::State& state)
{
    const std::string app = MakeFolder();
    // The globals point the program at a fresh folder whose FaceImage subfolder is then filled
    // with plate reads 0..99.
    g_strAppFolder = app + "/";
    g_strRecordFolder = app + "/FaceImage";
    std::filesystem::create_directories(g_strRecordFolder);
    for (int i = 0; i < 100; ++i)
        Write(RecordFilePath(g_strRecordFolder, i), PlateRead(i));
    // 0 or 1 from the benchmark argument turns "Show last record" off or on.
    g_bShowLastRecord = static_cast<int32_t>(state.range(0));
    {
        // A scope, so the controller and widgets are gone before remove_all deletes the folder.
        ListWindow ui;
        ui.window.resize(1000, 400);
        ui.list->resize(1000, 400);
        RecordListController controller(
            RecordListWidgets { &ui.window, ui.list, ui.plateText, ui.charHeight, ui.resolution, ui.overview, ui.plate,
                ui.overlay, ui.showLast, ui.clear, ui.clearStatistic, ui.exportButton });
        controller.LoadExistingRecords();
        const std::vector<uint8_t> body = PlateRead(7);
        // Parsed once outside the loop; every iteration adds this same record.
        auto record = std::make_shared<PlateRecord>();
        record->FromBuffer(body.data(), static_cast<int32_t>(body.size()));
        int32_t next = 100;
        for (auto _ : state) {
            // Writing the file is left out of the timing; only the store's add and the refresh are
            // measured.
            state.PauseTiming();
            const std::string path
                = WriteRecordFile(g_strRecordFolder, next, body.data(), static_cast<int32_t>(body.size()));
            state.ResumeTiming();
            controller.Store().AddPlateRead(path, *record, std::time(nullptr));
            controller.Refresh();
        }
        // Each add drops the bottom row, so the list must still hold exactly 100 after every
        // iteration.
        if (ui.list->GetItemCount() != 100)
            state.SkipWithError("the list does not hold 100");
    }
    std::filesystem::remove_all(app);
}

std::vector<std::vector<uint8_t>> HundredReads()
{
    std::vector<std::vector<uint8_t>> reads;
    for (int i = 0; i < 100; ++i)
        reads.push_back(PlateRead(i));
    return reads;
}

void Export(benchmark::State& state)
{
    const std::string folder = MakeFolder();
    // Built once; MakeReport rewrites the same file each iteration, and a non-empty result is
    // taken as an error text.
    const CReportData report(HundredReads());
    for (auto _ : state)
        if (!report.MakeReport(folder + "/ExportFaceImage.xlsx").isEmpty())
            state.SkipWithError("export failed");
    std::filesystem::remove_all(folder);
}

// The limit: libxlsxwriter writing the same texts, plate PNGs and overview JPEGs, made beforehand.
void XlsxAlone(benchmark::State& state)
{
    const std::string folder = MakeFolder();
    std::vector<QByteArray> plates;
    std::vector<std::vector<uint8_t>> overviews;
    for (const std::vector<uint8_t>& bytes : HundredReads()) {
        PlateRecord record;
        record.FromBuffer(bytes.data(), static_cast<int32_t>(bytes.size()));
        QImage plate(200, 50, QImage::Format_Grayscale8);
        // Every pixel of a read's plate holds the same byte, so the last one gives the fill: read
        // 7 fills with 7.
        plate.fill(record.m_plateImage.back()); // each read's own plate, as the export has them
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // Encoded before the timed loop, so the loop measures only libxlsxwriter.
        plate.scaled(133, 33).save(&buffer, "PNG");
        plates.push_back(png);
        overviews.push_back(record.m_overviewImage);
    }
    const std::string path = folder + "/alone.xlsx";
    for (auto _ : state) {
        lxw_workbook* workbook = workbook_new(path.c_str());
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, nullptr);
        // 100 rows of 128 pixels: text in column 0, plate PNG in column 1, overview JPEG at a
        // tenth of its size in column 2.
        for (lxw_row_t row = 0; row < 100; ++row) {
            worksheet_set_row_pixels(sheet, row, 128, nullptr);
            worksheet_write_string(sheet, row, 0, "P", nullptr);
            worksheet_insert_image_buffer(sheet, row, 1,
                reinterpret_cast<const unsigned char*>(plates[row].constData()),
                static_cast<size_t>(plates[row].size()));
            lxw_image_options options {};
            options.x_scale = 0.1;
            options.y_scale = 0.1;
            worksheet_insert_image_buffer_opt(sheet, row, 2, overviews[row].data(), overviews[row].size(), &options);
        }
        // workbook_close writes the file and frees the workbook; its error code decides the
        // outcome.
        if (workbook_close(workbook) != LXW_NO_ERROR)
            state.SkipWithError("libxlsxwriter failed");
    }
    std::filesystem::remove_all(folder);
}

} // namespace

BENCHMARK(BareListing)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(StartUpLoad)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(AddToFullList)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Export)->Unit(benchmark::kMillisecond);
BENCHMARK(XlsxAlone)->Unit(benchmark::kMillisecond);
