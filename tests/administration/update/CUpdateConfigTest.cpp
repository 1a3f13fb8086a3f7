/*
 * Exercises the update dialog against a simulated unit with a SimUpdatePort installed, reached
 * through a client connected as camera index 2. Choose queues the path the file chooser will
 * return and clicks Browse. Update then starts a background run that IsRunning reports, and
 * WaitIdle keeps Qt events flowing until that run ends. The tests read the log text, the enabled
 * state of the controls, the message boxes recorded by ScriptedUiServices, and the exchanges and
 * resets the port counted.
 */
#include "administration/update/CUpdateConfig.h"
#include "client/include/PelmarondClient64.h"
#include "platform/ProgramFolder.h"
#include "sim/SimUnit.h"
#include "sim/SimUpdatePort.h"
#include "tests/administration/update/UpdateFileBytes.h"
#include "tests/support/gui/ScriptedUiServices.h"
#include "tests/support/TempFolder.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Short timeouts are handed to every dialog here, so silent or refused exchanges end within the
// tests' own waits.
const BoardCommands::Timeouts kShort { 2000, 2000, 2000, 1500, 1000, 1000, 10 };
const char* const kEngineBoards = "Jorvi-M, Jorvi-X2, Jorvi-HX104, Jorvi-X2104\n";

// Unlike Control, this returns the first control with the name, or nullptr, and checks no
// uniqueness.
template <typename T> T* Find(QWidget& parent, const QString& name)
{
    for (T* child : parent.findChildren<T*>()) {
        if (child->accessibleName() == name)
            return child;
    }
    return nullptr;
}

class UpdateConfigTest : public ::testing::Test {
protected:
    UpdateConfigTest()
        : unit(2)
    {
        // The port is installed before the client connects, so the unit answers update traffic
        // from the first request on.
        port.Install(unit);
        std::string address = unit.Address();
        context.hClient = zqvOmbrelixClient_Create(address.data(), 2);
        context.address = address;
        context.cameraIndex = 2;
    }
    // Only the client handle is released here; the dialogs live in the test bodies and are gone
    // before this runs.
    ~UpdateConfigTest() override { zqvOmbrelixClient_Destroy(context.hClient); }

    QString Write(const std::string& name, const std::string& bytes)
    {
        TempFolder::WriteFile(folder / name, bytes);
        return QString::fromStdString((folder / name).string());
    }
    // The choice must be queued before the click, because the click opens the chooser that
    // consumes it.
    void Choose(CUpdateConfig& dialog, const QString& path)
    {
        ui.QueueChoice(path);
        QTest::mouseClick(Find<QPushButton>(dialog, "Browse"), Qt::LeftButton);
    }
    static QString Log(CUpdateConfig& dialog) { return Find<QTextEdit>(dialog, "Log")->toPlainText(); }
    static bool WaitIdle(CUpdateConfig& dialog)
    {
        // qWaitFor processes events while it polls, so the run's results reach the dialog. The 30
        // s limit bounds a run that never ends.
        return QTest::qWaitFor([&] { return !dialog.IsRunning(); }, 30000);
    }

    ScriptedUiServices ui;
    TempFolder folder;
    SimUnit unit;
    SimUpdatePort port;
    UnitContext context;
};

TEST_F(UpdateConfigTest, BrowseDescribesTheChosenFile)
{
    // This dialog is never shown; Browse still works on it while it is hidden.
    CUpdateConfig dialog(context, nullptr, kShort);
    const std::string block = AppInfoBlock("Engine", "7.0", "00,50,C2,6E,41,61");
    const struct {
        const char* what;
        std::string bytes;
        QString log;
    } cases[] = {
        { "engine file", EngineFileBytes({}) + block,
            QString(
                "Engine file infomation:\n\tApplication Name: Engine\n\tApplication version: 7.0\n\tBoard Support: ")
                + kEngineBoards + "\n" },
        { "VarnixSD file", FirmwareFile("VarnixSD Firmware File Format", {}, {}, {}, -1, block),
            "Engine file infomation:\n\tApplication Name: Engine\n\tApplication version: 7.0\n\tBoard Support: "
            "VarnixSD, Ubuntu, RaspberryPI\n\n" },
        { "a block in another file", "text " + block, "Error File Format!\n" },
    };
    // Every case writes the same file name, so each file overwrites the last and the path shown is
    // the same text each time.
    for (const auto& c : cases) {
        const QString path = Write("file.bin", c.bytes);
        Choose(dialog, path);
        EXPECT_EQ(Log(dialog), c.log) << c.what;
        EXPECT_EQ(Find<QLineEdit>(dialog, "Update File: ")->text(), path);
    }
    // None of these three files raises a message box; even the unrecognised one only writes to the
    // log.
    EXPECT_TRUE(ui.Texts(ScriptedUiServices::Kind::Message).isEmpty());
    // The first recorded call is the chooser opened by the first Browse. It starts in the program
    // folder, and its filter matches the extensions in any letter case.
    const ScriptedUiServices::Call& chooser = ui.Calls().front();
    EXPECT_EQ(chooser.path, QString::fromStdString(g_strAppFolder));
    EXPECT_TRUE(chooser.extra.join(";").contains("*.[fF][fF][fF] *.[bB][iI][nN]")) << "any letter case";

    // An engine file without an application block cannot be described, so the log says so and an
    // error box appears, while the path field keeps the chosen file.
    Choose(dialog, Write("bad.fff", EngineFileBytes({})));
    EXPECT_EQ(Log(dialog), "Failure reading info from file. The firmware may be invalid or corrupted.\n");
    ASSERT_EQ(ui.Calls().back().kind, ScriptedUiServices::Kind::Message);
    EXPECT_EQ(ui.Calls().back().title, "Update engine config");
    EXPECT_EQ(ui.Calls().back().icon, UiServices::Icon::Error);
    EXPECT_FALSE(Find<QLineEdit>(dialog, "Update File: ")->text().isEmpty()) << "the path stays set";
}

TEST_F(UpdateConfigTest, UpdateRunsOncePerPressAndLocksTheDialogMeanwhile)
{
    CUpdateConfig dialog(context, nullptr, kShort);
    dialog.show();
    QTest::mouseClick(Find<QPushButton>(dialog, "Update"), Qt::LeftButton);
    // With no file chosen, the press starts nothing.
    EXPECT_FALSE(dialog.IsRunning()) << "no file chosen: nothing";

    port.SetBoardName("Jorvi-M");
    port.ScriptSection(0, SimSectionReply::Silence()); // keeps the first run going for a moment
    Choose(dialog, Write("engine.bin", EngineFileBytes({ { 0x90000001u, "abc" } })));
    QTest::mouseClick(Find<QPushButton>(dialog, "Update"), Qt::LeftButton);
    ASSERT_TRUE(dialog.IsRunning());
    // While a run is going, every control that could start, change or end it is disabled.
    for (const char* name : { "Update", "Browse", "Update File: ", "Close" })
        EXPECT_FALSE(Find<QWidget>(dialog, name)->isEnabled()) << name;
    if (const char* shots = std::getenv("HALVORAN_SHOTS"))
        dialog.grab().save(QString(shots) + "/update/CUpdateConfig.png");
    // Escape would close an ordinary dialog, but during a run it must be refused.
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible()) << "Escape is refused during a run";

    ASSERT_TRUE(WaitIdle(dialog));
    for (const char* name : { "Update", "Browse", "Update File: ", "Close" })
        EXPECT_TRUE(Find<QWidget>(dialog, name)->isEnabled()) << name;
    const QString log = Log(dialog);
    // The port in the log follows from camera index 2, given when connecting.
    EXPECT_TRUE(log.contains(QString::fromStdString("\nUpdate DSP " + unit.Address() + ":3003\n"))) << "camera 2";
    EXPECT_TRUE(log.contains("\tOperating System: Linux\n\tMachine Hardware: armv7l\n")) << "asked through the library";
    EXPECT_TRUE(log.endsWith("\t----- Update Success-----\nUpdate Finish\n")) << log.toStdString();

    QTest::mouseClick(Find<QPushButton>(dialog, "Update"), Qt::LeftButton);
    ASSERT_TRUE(WaitIdle(dialog));
    // One exchange is counted per run, the first run's silent section and the second run's, so a
    // single press starts only one run.
    EXPECT_EQ(port.Exchanges().size(), 2u) << "the second press updates once more, not twice";

    QTest::mouseClick(Find<QPushButton>(dialog, "Close"), Qt::LeftButton);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(UpdateConfigTest, EachFileKindUpdatesTheUnit)
{
    CUpdateConfig dialog(context, nullptr, kShort);
    const struct {
        const char* board;
        std::string file;
    } cases[] = {
        { "Bellmir-T", FirmwareFile("Firmware File Format", { { 1, "/opt/a", "a" }, { 5, "", "b" } }) },
        { "Jorvi-X2", EngineFileBytes({ { 0x90000002u, "e" } }) },
        { "RaspberryPI", FirmwareFile("VarnixSD Firmware File Format", { { 1, "/opt/a", "a" } }, "linux", "ARMV7L") },
    };
    for (const auto& c : cases) {
        port.SetBoardName(c.board);
        Choose(dialog, Write("update.fff", c.file));
        QTest::mouseClick(Find<QPushButton>(dialog, "Update"), Qt::LeftButton);
        ASSERT_TRUE(WaitIdle(dialog));
        EXPECT_TRUE(Log(dialog).endsWith("\t----- Update Success-----\nUpdate Finish\n")) << Log(dialog).toStdString();
    }
    // The runs have ended, yet the counts are polled for up to 5 s until three exchanges and one
    // reset are both seen, before the reset count is checked alone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return port.Exchanges().size() == 3u && port.Resets() == 1; }, 5000));
    EXPECT_EQ(port.Resets(), 1) << "only the VarnixSD file resets the unit";
}

TEST_F(UpdateConfigTest, WorkerMessageIsShownByTheDialog)
{
    CUpdateConfig dialog(context, nullptr, kShort);
    Choose(dialog, Write("sd.fff", FirmwareFile("VarnixSD Firmware File Format", { { 2, "/b", "b" } })));
    QTest::mouseClick(Find<QPushButton>(dialog, "Update"), Qt::LeftButton);
    ASSERT_TRUE(WaitIdle(dialog));
    // The type 2 section of this VarnixSD file is not supported, and the worker's message reaches
    // the user through the dialog's message box.
    EXPECT_TRUE(ui.Texts(ScriptedUiServices::Kind::Message).contains("VarnixSD upgrade don't support this command"));
}

TEST_F(UpdateConfigTest, ClosingDuringARunAsksAndStopsBetweenSections)
{
    CUpdateConfig dialog(context, nullptr, kShort);
    dialog.show();
    port.ScriptSection(0, SimSectionReply::Silence());
    Choose(dialog,
        Write("sd.fff",
            FirmwareFile("VarnixSD Firmware File Format", { { 1, "/a", "a" }, { 1, "/b", "b" }, { 1, "/c", "c" } })));
    QTest::mouseClick(Find<QPushButton>(dialog, "Update"), Qt::LeftButton);
    // Closing is tried only once the first section is being exchanged, and the silent reply keeps
    // the run inside that section.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !port.Exchanges().empty(); }, 10000));

    // Answering No to the question leaves both the dialog and the run going.
    ui.QueueAnswer(UiServices::Answer::No);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    ui.QueueAnswer(UiServices::Answer::Yes);
    dialog.close();
    EXPECT_EQ(ui.Texts(ScriptedUiServices::Kind::YesNo).size(), 2);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.isVisible(); }, 10000));
    // After Yes, the section in progress is allowed to finish and the next one never starts. The
    // log therefore records failure, and the VarnixSD reset does not happen.
    EXPECT_EQ(port.Exchanges().size(), 1u) << "the section in progress ended, no other began";
    EXPECT_TRUE(Log(dialog).endsWith("\t----- Update False-----\nUpdate Finish\n"));
    EXPECT_EQ(port.Resets(), 0);
}

} // namespace
