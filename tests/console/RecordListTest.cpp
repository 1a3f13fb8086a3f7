/*
 * Drives the main console window over a temporary program folder to check the record list. It
 * covers which record files are listed at start-up, how new records join the list, sorting, key
 * and pointer selection, column widths, clearing, export to a spreadsheet, and a flood of reads
 * from a simulated unit. PlateBody builds record bytes through SimPlateBodies. Put writes them
 * under a number without the window knowing. Arrive writes them as the plate worker does and hands
 * them to the controller. The fixture saves and restores g_iNextRecordNumber around each test. ui
 * records questions, messages and opened documents and answers from a queue, so a test queues its
 * answer before the click that asks.
 */
#include "console/ConsoleValues.h"
#include "console/controls/CBmpStatic.h"
#include "console/controls/CReportCtrlEx.h"
#include "console/controls/CTransStatic.h"
#include "console/CVarnixHalvoranDlg_Custom.h"
#include "console/PlateRecord.h"
#include "console/RecordFiles.h"
#include "console/RecordListController.h"

#include "sim/SimJpeg.h"
#include "sim/SimPlateBodies.h"
#include "sim/SimUnit.h"
#include "sim/UnitSimCommands.h"
#include "sim/UnitSimOptions.h"
#include "sim/UnitSimStreamer.h"
#include "tests/support/gui/PointerMoves.h"
#include "tests/support/gui/ScriptedUiServices.h"
#include "tests/support/TempProgramFolder.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace std::chrono_literals;

// captureId defaults to "id-" plus the plate, so different plates get different ids. The 60 x 16
// plate picture is filled with one grey level taken from the plate's length: "P149" gives 4 * 20 =
// 80. platePicture false leaves the picture out.
std::vector<uint8_t> PlateBody(const std::string& plate, int64_t time, bool platePicture = true,
    std::vector<uint8_t> overview = {}, const std::string& captureId = {})
{
    SimPlateRead read;
    read.plate = plate;
    read.captureId = captureId.empty() ? "id-" + plate : captureId;
    read.time = time;
    read.charHeight = 30;
    read.overview = std::move(overview);
    if (platePicture) {
        read.plateWidth = 60;
        read.plateHeight = 16;
        read.platePixels.assign(60 * 16, static_cast<uint8_t>(plate.size() * 20));
    }
    return SimPlateBodies::PlateRead(read);
}

class RecordListTest : public ::testing::Test {
protected:
    // Saves the counter before any window can move it, and creates the FaceImage record folder so
    // Put can write into it before the window opens.
    RecordListTest()
        : m_savedNext(g_iNextRecordNumber)
    {
        std::filesystem::create_directories(Records());
    }
    ~RecordListTest() override
    {
        // The window goes first, so it can no longer change the counter once the saved value is
        // put back.
        m_window.reset();
        g_iNextRecordNumber = m_savedNext;
    }

    std::filesystem::path Records() const { return m_folder / "FaceImage"; }

    std::string Put(int32_t number, const std::vector<uint8_t>& body)
    {
        const std::string path = RecordFilePath(Records().string(), number);
        TempFolder::WriteFile(path, std::string(body.begin(), body.end()));
        return path;
    }

    CVarnixHalvoranDlg_Custom& Open()
    {
        // A zero start-up delay and 10 ms idle sleeps keep start-up and polling quick. The window
        // counts as ready once it is enabled, waiting up to 5 s.
        CVarnixHalvoranDlg_Custom::Settings settings;
        settings.startupDelay = 0ms;
        settings.plate.idleSleepMs = 10;
        settings.live.pull.idleSleepMs = 10;
        m_window = std::make_unique<CVarnixHalvoranDlg_Custom>(nullptr, settings);
        m_window->resize(1280, 720);
        m_window->show();
        EXPECT_TRUE(QTest::qWaitFor([this] { return m_window->isEnabled(); }, 5000));
        return *m_window;
    }

    // Finds a child widget of the window by its object name.
    template <typename T> T& Child(const char* name) { return *m_window->findChild<T*>(name); }
    CReportCtrlEx& List() { return Child<CReportCtrlEx>("recordList"); }
    RecordListController& Controller() { return m_window->Records(); }
    void ClickRow(int row)
    {
        CReportCtrlEx& list = List();
        // Clicks the centre of the row's plate cell in the viewport, so the selection goes through
        // the list's own mouse handling as a user's click would.
        QTest::mouseClick(
            list.viewport(), Qt::LeftButton, {}, list.visualRect(list.model()->index(row, kColumnPlate)).center());
    }

    // A new record as the plate worker announces it.
    std::string Arrive(const std::vector<uint8_t>& body)
    {
        // Works on a copy of the global counter and stores it back, because WriteRecordFile
        // updates its argument in place. The second argument of OnNewRecordFile is 1 for an RFID
        // association, as the worker's signal sends it.
        int32_t next = g_iNextRecordNumber;
        const std::string path
            = WriteRecordFile(Records().string(), next, body.data(), static_cast<int32_t>(body.size()));
        g_iNextRecordNumber = next;
        auto record = std::make_shared<PlateRecord>();
        record->FromBuffer(body.data(), static_cast<int32_t>(body.size()));
        Controller().OnNewRecordFile(QString::fromStdString(path), record->IsRfidAssociation() ? 1 : 0, record);
        // Lets any posted work from the arrival run before the caller looks at the list.
        QCoreApplication::processEvents();
        return path;
    }

    QStringList Plates()
    {
        QStringList plates;
        // Collects the plate text of each row in display order, so a comparison also checks the
        // order.
        for (int row = 0; row < List().GetItemCount(); ++row)
            plates << List().GetItemText(row, kColumnPlate);
        return plates;
    }

    std::size_t FileCount() const
    {
        // Counts every entry in the record folder, record files and anything else alike.
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(Records()), std::filesystem::directory_iterator()));
    }

    TempProgramFolder m_folder;
    int32_t m_savedNext;
    // Records the window's questions, messages and opened documents, and answers questions from a
    // queue.
    ScriptedUiServices ui;
    std::unique_ptr<CVarnixHalvoranDlg_Custom> m_window;
};

// Base time for the reads. Tests add seconds to it to order records by date.
constexpr int64_t kTime = 1'700'000'000;

TEST_F(RecordListTest, StartUpListsTheNewestHundredAndTheHundredAndFirstDropsTheOldest)
{
    // 150 records numbered 0 to 149, each one second newer than the one before.
    for (int i = 0; i < 150; ++i)
        Put(i, PlateBody("P" + std::to_string(i), kTime + i));
    Open();
    // Only the 100 newest are listed, newest first: P149 down to P50. The counter continues after
    // the highest file, at 150.
    ASSERT_EQ(List().GetItemCount(), 100);
    EXPECT_EQ(List().GetItemText(0, kColumnPlate), "P149");
    EXPECT_EQ(List().GetItemText(99, kColumnPlate), "P50");
    EXPECT_EQ(g_iNextRecordNumber.load(), 150);
    EXPECT_FALSE(List().Model().RowAt(0).cells[kColumnPlateImage].image.isNull());

    // With the "show last record" box checked, an arriving read also fills the detail labels.
    Child<QCheckBox>("checkShowLastRecord").setChecked(true);
    // The 1920 x 1080 overview is there to check that a large read does not force the window
    // wider.
    Arrive(PlateBody("NEW1", kTime + 200, true, SimJpeg().GreyPicture(1920, 1080)));
    ASSERT_EQ(List().GetItemCount(), 100);
    EXPECT_EQ(List().GetItemText(0, kColumnPlate), "NEW1");
    EXPECT_EQ(List().GetItemText(99, kColumnPlate), "P51");
    // The arrival pushes P50 out of the list, and its file is deleted with it.
    EXPECT_FALSE(std::filesystem::exists(RecordFilePath(Records().string(), 50)));
    EXPECT_TRUE(std::filesystem::exists(RecordFilePath(Records().string(), 49))); // before the listed ones
    EXPECT_EQ(Child<QLabel>("labelPlateText").text(), "NEW1"); // "Show last record"
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); // the layouts take the new texts
    EXPECT_LE(m_window->minimumSizeHint().width(), 1280) << "the read's texts widen the window past a laptop screen";
    // The statistics file of camera 1 gets one line per arriving read, ending in CR LF.
    EXPECT_EQ(TempFolder::ReadFile(m_folder / "Statistic_Result_Cam1.txt"), "NEW1, 0.00, 0.00, 0.00, \r\n");
}

TEST_F(RecordListTest, AssociationsFillTheRfidColumnsAtStartUpAndAtRunTime)
{
    // A 272-byte RFID buffer with the tag text at offset 8, which is where the test expects the
    // tag-id column to take it from.
    std::vector<uint8_t> rfid(272, 0);
    const std::string tag = "TAG-1";
    std::copy(tag.begin(), tag.end(), rfid.begin() + 8);
    SimPlateRead association;
    association.captureId = "cap-a";
    // The association shares captureId with the plate read it belongs to.
    association.recordKind = PlateRecord::kRfidAssociationKind;
    association.rfid = rfid;
    Put(1, PlateBody("AAA", kTime, true, {}, "cap-a"));
    Put(2, SimPlateBodies::PlateRead(association));
    Open();
    // At start-up the association is no row of its own: it fills the RFID column of the read with
    // the same id.
    ASSERT_EQ(Plates(), QStringList { "AAA" });
    EXPECT_EQ(List().GetItemText(0, kColumnRfidTagId), "TAG-1");

    // At run time the association comes after its read. It fills that row and its own file is
    // removed.
    Arrive(PlateBody("BBB", kTime, true, {}, "cap-b"));
    association.captureId = "cap-b";
    const std::string file = Arrive(SimPlateBodies::PlateRead(association));
    EXPECT_EQ(Plates(), (QStringList { "BBB", "AAA" }));
    EXPECT_EQ(List().GetItemText(0, kColumnRfidTagId), "TAG-1");
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The unit's 8-bit plate texts: listed and shown as Windows-1252, the statistics line keeps the bytes.
TEST_F(RecordListTest, EightBitPlateTextsAreListedAndShownAsWindows1252)
{
    const QString shown = QStringLiteral("ABC") + QChar(0x00C4) + QStringLiteral("12");
    // The string literal is split because a hex escape takes every hex digit after it, so "\xC412"
    // would be a single escape.
    Put(0,
        PlateBody("ABC\xC4"
                  "12",
            kTime));
    Open();
    ASSERT_EQ(Plates(), QStringList { shown });
    Controller().ShowRecordAt(0);
    EXPECT_EQ(Child<QLabel>("labelPlateText").text(), shown);

    Child<QCheckBox>("checkShowLastRecord").setChecked(true);
    // Split for the same reason: 9 is a hex digit and would join the escape.
    Arrive(PlateBody("\x80"
                     "9\x81",
        kTime + 1));
    const QString arrived = QString(QChar(0x20AC)) + QStringLiteral("9") + QChar(0x0081);
    EXPECT_EQ(Plates(), (QStringList { arrived, shown }));
    EXPECT_EQ(Child<QLabel>("labelPlateText").text(), arrived);
    // The statistics line keeps the received bytes, not the converted text.
    EXPECT_EQ(TempFolder::ReadFile(m_folder / "Statistic_Result_Cam1.txt"),
        "\x80"
        "9\x81, 0.00, 0.00, 0.00, \r\n");
}

TEST_F(RecordListTest, SortedRowsShowTheirOwnRecordAndSortByDate)
{
    Put(0, PlateBody("BBB", kTime + 20));
    Put(1, PlateBody("AAA", kTime + 10));
    Put(2, PlateBody("CCC", kTime + 30));
    Open();
    // At start-up the rows follow the file numbers, highest first, not the read times: 2 CCC, 1
    // AAA, 0 BBB.
    ASSERT_EQ(Plates(), (QStringList { "CCC", "AAA", "BBB" }));
    CReportCtrlEx& list = List();
    list.SortByColumn(kColumnPlate);
    ASSERT_EQ(Plates(), (QStringList { "AAA", "BBB", "CCC" }));
    // After sorting, row 1 is BBB, where AAA was before. The click must show BBB, so a row has to
    // reach its own record, not the one at its old position.
    const QRect cell = list.visualRect(list.model()->index(1, kColumnPlate));
    QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(Child<QLabel>("labelPlateText").text(), "BBB");
    EXPECT_EQ(Child<QLabel>("labelCharHeight").text(), "Char height : 30");
    // Down moves to row 2, and the detail follows the selection.
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(Child<QLabel>("labelPlateText").text(), "CCC");

    list.SortByColumn(kColumnDateTime); // the date key: descending now
    // The date sort now orders by read time (+30, +20, +10), which differs from the start-up
    // order.
    EXPECT_EQ(Plates(), (QStringList { "CCC", "BBB", "AAA" }));
}

TEST_F(RecordListTest, EndShowsTheLastRecordAndHomeTheFirst)
{
    Put(0, PlateBody("AAA", kTime));
    Put(1, PlateBody("BBB", kTime + 10));
    Put(2, PlateBody("CCC", kTime + 20));
    Open();
    ASSERT_EQ(Plates(), (QStringList { "CCC", "BBB", "AAA" }));
    CReportCtrlEx& list = List();
    ClickRow(1);
    EXPECT_EQ(Child<QLabel>("labelPlateText").text(), "BBB");
    // End selects the last row, 2 (AAA), and shows its record. Home goes back to row 0.
    QTest::keyClick(&list, Qt::Key_End);
    EXPECT_EQ(Child<QLabel>("labelPlateText").text(), "AAA");
    EXPECT_EQ(list.GetFirstSelectedItem(), 2);
    QTest::keyClick(&list, Qt::Key_Home);
    EXPECT_EQ(Child<QLabel>("labelPlateText").text(), "CCC");
    EXPECT_EQ(list.GetFirstSelectedItem(), 0);
}

TEST_F(RecordListTest, HoverSelectsTheRowUnderThePointerAndShowsNoRecord)
{
    Put(0, PlateBody("AAA", kTime));
    Put(1, PlateBody("BBB", kTime + 10));
    Put(2, PlateBody("CCC", kTime + 20));
    Open();
    CReportCtrlEx& list = List();
    ClickRow(0);
    ASSERT_EQ(Child<QLabel>("labelPlateText").text(), "CCC");
    // Mouse tracking on the viewport lets moves without a pressed button reach the list.
    EXPECT_TRUE(list.viewport()->hasMouseTracking());
    MovePointerOver(list, list.model()->index(2, kColumnPlate));
    EXPECT_EQ(list.GetFirstSelectedItem(), 2);
    EXPECT_EQ(Child<QLabel>("labelPlateText").text(), "CCC"); // a hover reads no record
}

TEST_F(RecordListTest, PlateImageColumnTakesTheRestOfTheListOnceLaidOut)
{
    Put(0, PlateBody("AAA", kTime));
    Open();
    // The short wait lets the resize and the relayout after it run before any width is read.
    m_window->resize(1920, 1000);
    QTest::qWait(50);
    CReportCtrlEx& list = List();
    // The plate-image column is the viewport width less the reserve kept for the other columns,
    // and the row's picture is scaled to that same width.
    const auto expected = [&list] { return list.viewport()->width() - RecordListController::kPlateImageReserve; };
    ASSERT_GT(expected(), 100);
    EXPECT_EQ(list.columnWidth(kColumnPlateImage), expected());
    EXPECT_EQ(list.Model().RowAt(0).cells[kColumnPlateImage].image.width(), expected());
    // On shrinking, both the column and the picture follow the new width.
    m_window->resize(1500, 800);
    QTest::qWait(50);
    EXPECT_EQ(list.columnWidth(kColumnPlateImage), expected());
    EXPECT_EQ(list.Model().RowAt(0).cells[kColumnPlateImage].image.width(), expected());
    // The other columns keep their sizes: the date column at least 150, the RFID window-id column
    // exactly 170.
    EXPECT_GE(list.columnWidth(kColumnDateTime), 150);
    EXPECT_EQ(list.columnWidth(kColumnRfidWinId), 170);
}

TEST_F(RecordListTest, ClearImageDeletesTheListedRecordsAndNumbersAfterTheRest)
{
    // An old record at 3, then 100 records at 10 to 109. Only those 100 are listed, so record 3 is
    // never in the list.
    Put(3, PlateBody("OLD", kTime));
    for (int i = 0; i < 100; ++i)
        Put(10 + i, PlateBody("P" + std::to_string(i), kTime));
    Open();
    // The first click is answered No and changes nothing. The second is answered Yes.
    ui.QueueAnswer(UiServices::Answer::No);
    Child<QPushButton>("buttonClearImage").click();
    EXPECT_EQ(List().GetItemCount(), 100);
    ui.QueueAnswer(UiServices::Answer::Yes);
    Child<QPushButton>("buttonClearImage").click();
    // Both clicks must ask this exact question, with Yes preselected.
    const UiServices::Question clear { .text = "Are you sure to clear all image?",
        .title = "",
        .buttons = UiServices::Buttons::YesNo,
        .preselected = UiServices::Answer::Yes,
        .icon = UiServices::Icon::Question,
        .untitled = false };
    EXPECT_EQ(ui.Questions(), (std::vector<UiServices::Question> { clear, clear }));
    EXPECT_EQ(List().GetItemCount(), 0);
    // Only record 3, which was never listed, stays on disk. The counter goes to 4, one past it.
    EXPECT_EQ(FileCount(), 1u);
    EXPECT_EQ(g_iNextRecordNumber.load(), 4);
    EXPECT_EQ(Child<QLabel>("labelPlateText").text(), "");
}

TEST_F(RecordListTest, ClearFileStatisticDeletesTheFirstCamerasFileOnly)
{
    TempFolder::WriteFile(m_folder / "Statistic_Result_Cam1.txt", "x\r\n");
    TempFolder::WriteFile(m_folder / "Statistic_Result_Cam2.txt", "x\r\n");
    Open();
    // Only the camera 1 statistics file is deleted. The camera 2 file stays.
    Child<QPushButton>("buttonClearStatistic").click();
    EXPECT_FALSE(std::filesystem::exists(m_folder / "Statistic_Result_Cam1.txt"));
    EXPECT_TRUE(std::filesystem::exists(m_folder / "Statistic_Result_Cam2.txt"));
}

// ---------------------------------------------------------------------------------------------------
// Export
// ---------------------------------------------------------------------------------------------------

// Reads the spreadsheet with openpyxl (Debian's, with Pillow): one line per row with its text cell (control
// characters unescaped from the sheet's "_xHHHH_" form), then one line per picture with its row, column and
// decoded size.
QString ReadSpreadsheet(const std::filesystem::path& path)
{
    // The script prints each first-column cell with its openpyxl data type, so a plate such as
    // =1+1 must come out as type s, a string, not a formula. Pictures are sorted by their
    // zero-based anchor row, then column, so the output order is fixed.
    const char* script = R"(
import sys, io, openpyxl
from openpyxl.utils.escape import unescape
from PIL import Image
sheet = openpyxl.load_workbook(sys.argv[1]).active
for row in sheet.iter_rows(min_col=1, max_col=1):
    print("text", row[0].data_type, row[0].value if row[0].value is None else unescape(row[0].value))
for image in sorted(sheet._images, key=lambda i: (i.anchor._from.row, i.anchor._from.col)):
    picture = Image.open(io.BytesIO(image._data()))
    picture.load()
    print("picture", image.anchor._from.row, image.anchor._from.col, picture.format, picture.size[0] > 0)
)";
    QProcess python;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Makes Python write UTF-8 whatever the locale, to match the fromUtf8 below.
    environment.insert(QStringLiteral("PYTHONIOENCODING"), QStringLiteral("utf-8"));
    python.setProcessEnvironment(environment);
    python.start(QStringLiteral("/usr/bin/python3"),
        { QStringLiteral("-c"), QString::fromLatin1(script), QString::fromStdString(path.string()) });
    // A timeout or a non-zero exit becomes a text starting "python3 failed: " plus the error
    // output. That text then fails the comparison and shows why.
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return QStringLiteral("python3 failed: ") + QString::fromLocal8Bit(python.readAllStandardError());
    return QString::fromUtf8(python.readAllStandardOutput());
}

TEST_F(RecordListTest, ExportWithoutRecordsSaysSo)
{
    Open();
    Child<QPushButton>("buttonExport").click();
    // With no records, the export only shows this message and never starts.
    EXPECT_EQ(ui.Texts(ScriptedUiServices::Kind::Message), QStringList { "Have not file to export." });
    EXPECT_FALSE(Controller().IsExporting());
}

TEST_F(RecordListTest, ExportWritesOneBlockPerReadNewestFirst)
{
    SimJpeg jpeg;
    // =1+1 checks the plate is stored as text. NOPLATE has no plate picture. Record 3 is tracking
    // data and gets no row.
    Put(0, PlateBody("=1+1", kTime, true, jpeg.TestPattern(320, 180, 0)));
    Put(1, PlateBody("NOPLATE", kTime, false, jpeg.TestPattern(320, 180, 1)));
    Put(2, PlateBody("CCC", kTime, true, jpeg.TestPattern(640, 360, 2)));
    Put(3, SimPlateBodies::TrackingData(0, {}));
    // An earlier export file under the same name is replaced.
    TempFolder::WriteFile(m_folder / "ExportFaceImage.xlsx", "earlier");
    Open();
    QSignalSpy finished(&Controller(), &RecordListController::ExportFinished);
    Child<QPushButton>("buttonExport").click();
    // The button stays disabled while the export runs and is enabled again when it finishes.
    EXPECT_FALSE(Child<QPushButton>("buttonExport").isEnabled());
    std::filesystem::remove(RecordFilePath(Records().string(), 2)); // the bytes were taken at the press
    ASSERT_TRUE(finished.wait(30000));
    // An empty first argument of ExportFinished means the export succeeded. The finished file is
    // then opened as a document.
    EXPECT_EQ(finished[0][0].toString(), "");
    EXPECT_TRUE(Child<QPushButton>("buttonExport").isEnabled());
    const QString path = QString::fromStdString((m_folder / "ExportFaceImage.xlsx").string());
    EXPECT_EQ(ui.Texts(ScriptedUiServices::Kind::Document), QStringList { path });
    // One row per read, newest first. The plate picture sits in column 1 as PNG and the overview
    // in column 2 as JPEG. NOPLATE has no plate picture, so its overview takes column 1.
    EXPECT_EQ(ReadSpreadsheet(m_folder / "ExportFaceImage.xlsx").toStdString(),
        "text s CCC\n"
        "text s NOPLATE\n"
        "text s =1+1\n"
        "picture 0 1 PNG True\n"
        "picture 0 2 JPEG True\n"
        "picture 1 1 JPEG True\n"
        "picture 2 1 PNG True\n"
        "picture 2 2 JPEG True\n");
}

// The sheet holds UTF-8 only: 8-bit plate texts go in as Windows-1252 and control characters escaped, so
// the file opens.
TEST_F(RecordListTest, ExportedEightBitAndControlPlateTextsOpenInAReader)
{
    Put(0,
        PlateBody("ABC\xC4"
                  "12",
            kTime));
    Put(1,
        PlateBody("AB\x01"
                  "12\x1F",
            kTime));
    // Five bytes, each expected back as its own two-byte UTF-8 sequence.
    Put(2, PlateBody("\x81\x8D\x8F\x90\x9D", kTime));
    Open();
    QSignalSpy finished(&Controller(), &RecordListController::ExportFinished);
    Child<QPushButton>("buttonExport").click();
    ASSERT_TRUE(finished.wait(30000));
    EXPECT_EQ(finished[0][0].toString(), "");
    // Rows run newest first. The control characters come back unchanged after the script's
    // unescape. Each read here has only a plate picture, in column 1.
    EXPECT_EQ(ReadSpreadsheet(m_folder / "ExportFaceImage.xlsx").toStdString(),
        "text s \xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D\n"
        "text s AB\x01"
        "12\x1F\n"
        "text s ABC\xC3\x84"
        "12\n"
        "picture 0 1 PNG True\n"
        "picture 1 1 PNG True\n"
        "picture 2 1 PNG True\n");
}

TEST_F(RecordListTest, FailedExportNamesTheFailureAndKeepsTheEarlierFile)
{
    Put(0, PlateBody("AAA", kTime));
    Open();
    // A folder with a child in it sits under the export name, so it cannot be replaced.
    std::filesystem::create_directories(m_folder / "ExportFaceImage.xlsx" / "busy"); // cannot be replaced
    QSignalSpy finished(&Controller(), &RecordListController::ExportFinished);
    Child<QPushButton>("buttonExport").click();
    ASSERT_TRUE(finished.wait(30000));
    const QStringList messages = ui.Texts(ScriptedUiServices::Kind::Message);
    ASSERT_EQ(messages.size(), 1);
    // Exactly one message, naming the failure. No document is opened, and the blocking folder is
    // left as it was.
    EXPECT_TRUE(messages[0].startsWith("Cannot export to ")) << messages[0].toStdString();
    EXPECT_TRUE(ui.Texts(ScriptedUiServices::Kind::Document).isEmpty());
    EXPECT_TRUE(std::filesystem::exists(m_folder / "ExportFaceImage.xlsx" / "busy"));
    // Checks that no file starting with .ExportFaceImage stays behind in the program folder.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".ExportFaceImage")) << entry.path(); // no leftover
}

// ---------------------------------------------------------------------------------------------------
// Against the simulated unit
// ---------------------------------------------------------------------------------------------------

// A unit that floods plate reads: the list fills and the record folder stays bounded.
TEST_F(RecordListTest, FloodOfPlateReadsKeepsTheFolderBounded)
{
    SimSettings simSettings;
    simSettings.recordRequests = false;
    SimUnit unit(0, simSettings);
    UnitSimOptions options;
    options.address = unit.Address();
    options.width = 320;
    options.height = 180;
    options.fps = 1;
    // 2000 plate reads per second from the simulated unit.
    options.platesPerSecond = 2000;
    UnitSimState state(options);
    UnitSimCommands::Install(unit, state.Context());
    UnitSimStreamer streamer(unit, options, { 1000, 1 });
    streamer.Start();
    Open();
    Child<QLineEdit>("editAddress").setText(QString::fromStdString(unit.Address()));
    Child<QPushButton>("buttonConnect").click();
    // Waits up to 20 s for the connect attempt to end, and only then checks that it succeeded.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_window->IsConnecting(); }, 20000));
    ASSERT_TRUE(m_window->IsConnected());
    // Sampled while the flood runs, until well over a hundred reads have come (bounded for a slow machine).
    std::size_t most = 0;
    QElapsedTimer clock;
    clock.start();
    // The loop stops at 20 s, or once 600 packages are sent and the list is full. most keeps the
    // largest file count seen while the flood runs.
    while (clock.elapsed() < 20000 && (streamer.PlatePackagesSent() < 600 || List().GetItemCount() < 100)) {
        QTest::qWait(50);
        most = std::max(most, FileCount());
    }
    // The window disconnects before the streamer stops, and the final counts are taken after both.
    m_window->Disconnect();
    streamer.Stop();
    EXPECT_GE(streamer.PlatePackagesSent(), 600u);
    EXPECT_EQ(List().GetItemCount(), 100);
    // 100 reads and 100 tracking-data files, and the one being written.
    EXPECT_LE(most, 201u);
    // Once the flood is over, no file is being written, so at most 200 remain.
    EXPECT_LE(FileCount(), 200u);
}

} // namespace
