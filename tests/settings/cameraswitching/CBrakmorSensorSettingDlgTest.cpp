/*
 * Drives the sensor setting dialog against a simulated camera and scripted UI services. The tests
 * check the command codes the unit receives, the messages shown, and the register files exported
 * and imported. Open builds the dialog, and building it sends one video-source read, which
 * CommandsAfterOpening drops. File choices are queued on the scripted services beforehand; when
 * none is queued, the chooser counts as cancelled. The Q7T subclass passes unit options to the
 * camera, and the dialog then uses a different register table.
 */
#include "settings/cameraswitching/CBrakmorSensorSettingDlg.h"

#include "tests/settings/cameraswitching/CameraSwitchingGuiSupport.h"
#include "tests/support/gui/ScriptedUiServices.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Kind = ScriptedUiServices::Kind;

constexpr int32_t kWrite = 7001;
constexpr int32_t kRead = 7002;
constexpr int32_t kSave = 4046;
constexpr int32_t kRestore = 4047;
constexpr int32_t kVideoSource = 4075;

class SensorSettingTest : public testing::Test {
protected:
    // Options go to the simulated camera, so a subclass can choose the kind of unit.
    explicit SensorSettingTest(UnitSimOptions options = {})
        : camera(options)
    {
    }

    CBrakmorSensorSettingDlg& Open(bool connected = true)
    {
        UnitContext unit = camera.Context();
        // A null client handle gives the dialog no connection, which the final test relies on.
        if (!connected)
            unit.hClient = nullptr;
        dialog = std::make_unique<CBrakmorSensorSettingDlg>(unit);
        return *dialog;
    }
    template <class W> W& Get(const char* name) { return Child<W>(*dialog, name); }
    void Choose(const char* combo, const QString& name)
    {
        auto& box = Get<QComboBox>(combo);
        // findText returns -1 for a name not in the list, and index -1 clears the selection
        // instead of failing.
        box.setCurrentIndex(box.findText(name));
    }
    // Commands after the video source read of the opening.
    std::vector<int32_t> CommandsAfterOpening(std::size_t count)
    {
        // Asks for one command more than wanted, because the first one recorded is the opening's
        // video-source read. An empty result is flagged instead of being erased from.
        std::vector<int32_t> commands = camera.Commands(count + 1);
        EXPECT_FALSE(commands.empty());
        if (!commands.empty())
            commands.erase(commands.begin());
        return commands;
    }

    SimulatedCamera camera;
    ScriptedUiServices ui;
    TempFolder folder;
    std::unique_ptr<CBrakmorSensorSettingDlg> dialog;
};

QStringList Items(const QComboBox& box)
{
    QStringList items;
    for (int i = 0; i < box.count(); ++i)
        items << box.itemText(i);
    return items;
}

TEST_F(SensorSettingTest, ListsTheTableSortedAndReadsTheChosenRegister)
{
    Open();
    EXPECT_EQ(camera.Commands(1), (std::vector<int32_t> { kVideoSource }));
    const QStringList items = Items(Get<QComboBox>("comboIR"));
    // The IR table has 19 registers, listed in text order.
    ASSERT_EQ(items.size(), 19);
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end()));
    EXPECT_EQ(Get<QComboBox>("comboColor").currentIndex(), -1);
    EXPECT_EQ(Get<QLineEdit>("editValueIR").text(), "0");

    // Written then read back through the widgets: 2.5 on ROTATION of the Color sensor.
    Choose("comboColor", "ROTATION");
    EXPECT_EQ(Get<QPlainTextEdit>("editHints").toPlainText(), "ROTATION\nValid values: 0, 90, 180, 270.");
    Get<QLineEdit>("editValueColor").setText("2.5");
    Get<QPushButton>("buttonWriteColor").click();
    // Three commands counted from the start: the opening's read, the read from choosing a
    // register, and the write.
    camera.Commands(3); // the unit has stored the value
    Get<QLineEdit>("editValueColor").setText("0");
    Get<QPushButton>("buttonReadColor").click();
    // Reading back gives 2.5, so a written value keeps its fraction. Only export turns values into
    // whole numbers.
    EXPECT_EQ(Get<QLineEdit>("editValueColor").text(), "2.5");
    EXPECT_EQ(ui.Texts(Kind::Message), QStringList { "Write Setting Successfully." });
    EXPECT_EQ(CommandsAfterOpening(3), (std::vector<int32_t> { kRead, kWrite, kRead }));
}

TEST_F(SensorSettingTest, WriteWithoutANumberOrRegisterSendsNothing)
{
    Open();
    Get<QPushButton>("buttonWriteIR").click();
    Get<QPushButton>("buttonReadIR").click();
    Choose("comboIR", "ISO");
    // The overflowing 1e999 and nan are refused with the same message as text and as an empty box.
    for (const char* text : { "abc", "", "1e999", "nan" }) {
        Get<QLineEdit>("editValueIR").setText(text);
        Get<QPushButton>("buttonWriteIR").click();
    }
    EXPECT_EQ(ui.Texts(Kind::Message),
        (QStringList { "Please select a register.", "Please select a register.", "Please enter a number.",
            "Please enter a number.", "Please enter a number.", "Please enter a number." }));
    // The refused clicks send nothing, so only the read from choosing ISO reaches the unit.
    EXPECT_EQ(CommandsAfterOpening(1), (std::vector<int32_t> { kRead })); // the choice's own read
}

TEST_F(SensorSettingTest, SaveAndRestoreReportEachOutcome)
{
    Open();
    for (const char* button :
        { "buttonSaveCurrentIR", "buttonSaveDefaultColor", "buttonRestoreCurrentColor", "buttonRestoreDefaultIR" })
        Get<QPushButton>(button).click();
    EXPECT_EQ(CommandsAfterOpening(4), (std::vector<int32_t> { kSave, kSave, kRestore, kRestore }));
    // With the second board refusing, each later save, restore and read reports its own failure
    // message.
    camera.unit.SetRefused(SimBoard::Second, true);
    Get<QPushButton>("buttonSaveCurrentIR").click();
    Get<QPushButton>("buttonRestoreDefaultIR").click();
    Choose("comboIR", "ISO");
    EXPECT_EQ(ui.Texts(Kind::Message),
        (QStringList { "Saved to Current Profile.", "Saved to Default Profile.", "Restored from Current Profile.",
            "Restored from Default Profile.", "Cannot Save Setting.", "Cannot Restore Setting.",
            "Cannot Read Setting." }));
}

TEST_F(SensorSettingTest, ExportWritesEveryReadRegisterAsWholeNumbers)
{
    Open();
    Choose("comboIR", "ROTATION");
    Get<QLineEdit>("editValueIR").setText("-2.7");
    // The export below writes -2 for -2.7, so the fraction is cut toward zero, not rounded
    // (rounding would give -3).
    Get<QPushButton>("buttonWriteIR").click();
    // Cancelled: every register is still read first.
    Get<QPushButton>("buttonExportIR").click();
    // Two commands come from the choice's read and the write, and 19 from reading every register,
    // even though no file was chosen.
    EXPECT_EQ(CommandsAfterOpening(2 + 19).size(), 21u);
    ui.QueueChoice(QString::fromStdString((folder / "IR_setting.txt").string()));
    Get<QPushButton>("buttonExportIR").click();
    const std::string file = TempFolder::ReadFile(folder / "IR_setting.txt");
    EXPECT_NE(file.find("65538=-2\r\n"), std::string::npos) << file;
    // There is one line per register of the 19, and each line ends in CRLF.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 19);
    ASSERT_GE(ui.Calls().size(), 2u);
    // The second-to-last call is the file chooser, because the last one is the success message. It
    // suggests IR_setting.txt.
    const auto& chooser = ui.Calls()[ui.Calls().size() - 2];
    EXPECT_EQ(chooser.kind, Kind::SaveFile);
    EXPECT_EQ(chooser.path, "IR_setting.txt");
    EXPECT_EQ(ui.Texts(Kind::Message).back(), "Export Successfully.");
    // The folder does not exist, so the file cannot be opened.
    ui.QueueChoice(QString::fromStdString((folder / "missing" / "x.txt").string()));
    Get<QPushButton>("buttonExportColor").click();
    EXPECT_EQ(ui.Texts(Kind::Message).back(), "Cannot open file");
}

TEST_F(SensorSettingTest, ImportWritesUsableLinesThenSavesTheCurrentProfile)
{
    Open();
    // Only 65536=-5 and 65538 = 90 are usable here. The second shows that blanks around '=' are
    // accepted. The x line has no '=', and the 300-character line exceeds the 255 limit.
    TempFolder::WriteFile(folder / "in.txt", "65536=-5\r\nx\r\n" + std::string(300, '7') + "=1\n65538 = 90\n");
    // Nothing here is usable: a line without '=', a missing register, a missing value and a blank
    // line.
    TempFolder::WriteFile(folder / "empty.txt", "x\n=5\n7=\n\n");
    ui.QueueChoice(QString::fromStdString((folder / "in.txt").string()));
    Get<QPushButton>("buttonImportColor").click();
    ui.QueueChoice(QString::fromStdString((folder / "empty.txt").string()));
    Get<QPushButton>("buttonImportColor").click();
    ui.QueueChoice(QString::fromStdString((folder / "absent.txt").string()));
    Get<QPushButton>("buttonImportColor").click();
    EXPECT_EQ(ui.Texts(Kind::Message),
        (QStringList { "Import Successfully.\n1 line(s) longer than 255 characters skipped.",
            "Saved to Current Profile.", "No register setting found in file.", "Cannot open file" }));
    // The good file gives two writes followed by a save. The empty and the missing file send
    // nothing.
    EXPECT_EQ(CommandsAfterOpening(3), (std::vector<int32_t> { kWrite, kWrite, kSave }));
    const std::vector<SimRequest> requests = camera.unit.Requests();
    ASSERT_GE(requests.size(), 2u);
    // requests[0] is the opening's read, so requests[1] is the first import write.
    EXPECT_EQ(requests[1].parameter, 1); // the Color sensor

    camera.unit.SetRefused(SimBoard::Second, true);
    ui.QueueChoice(QString::fromStdString((folder / "in.txt").string()));
    Get<QPushButton>("buttonImportIR").click();
    // mid(4) skips the four earlier messages. With both writes refused the import reports 2 of 2,
    // and the save that follows is still tried and reported.
    EXPECT_EQ(ui.Texts(Kind::Message).mid(4),
        (QStringList { "Import Failed: 2 of 2 setting(s) not written.\n1 line(s) longer than 255 characters skipped.",
            "Cannot Save Setting." }));
}

TEST_F(SensorSettingTest, WithoutAHandleNothingIsSent)
{
    Open(false);
    Choose("comboIR", "ISO");
    for (const char* button :
        { "buttonReadIR", "buttonWriteIR", "buttonSaveCurrentIR", "buttonExportIR", "buttonImportIR" })
        Get<QPushButton>(button).click();
    // Not even a file chooser or a message is shown.
    EXPECT_TRUE(ui.Calls().empty());
    EXPECT_FALSE(camera.unit.WaitForRequests(1, 100));
}

class Q7TSensorSettingTest : public SensorSettingTest {
protected:
    static UnitSimOptions Q7T()
    {
        UnitSimOptions options;
        // With this source type the dialog lists a five-register table.
        options.sourceType = 13;
        return options;
    }
    Q7TSensorSettingTest()
        : SensorSettingTest(Q7T())
    {
    }
};

TEST_F(Q7TSensorSettingTest, UsesTheFiveRegisterSet)
{
    Open();
    EXPECT_EQ(Items(Get<QComboBox>("comboColor")),
        (QStringList { "AUTO EXPOSURE", "AUTO WHITE BALANCE", "COLOR IN MONO", "EXPOSURE", "GAIN" }));
    Choose("comboIR", "GAIN");
    // The hint for this register is only its name, with no line of valid values.
    EXPECT_EQ(Get<QPlainTextEdit>("editHints").toPlainText(), "GAIN");
}

} // namespace
