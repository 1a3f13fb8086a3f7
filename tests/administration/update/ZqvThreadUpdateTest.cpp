/*
 * Drives the update worker against a simulated unit and checks both its log text and the bytes the
 * unit receives. Each test first sets the board name, the OS reply and any scripted section
 * answers. It then calls Run, which writes the update file to a temporary folder, adds the unit's
 * second board as the target, and waits for the worker's finished callback before stopping it.
 * Received filters the unit's recorded requests by command, so a test can compare the upload
 * stream built from the file. The last two suites check the board-class lookup and the MAC-text
 * helpers on their own.
 */
#include "administration/update/ZqvThreadUpdate.h"
#include "administration/update/UpdateFiles.h"
#include "sim/SimUnit.h"
#include "sim/SimUpdatePort.h"
#include "tests/administration/update/UpdateFileBytes.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <future>
#include <mutex>
#include <thread>

namespace {

// Handed to every worker that Run starts; the silent-unit cases rely on these waits running out
// well within Run's 30-second limit.
const BoardCommands::Timeouts kShort { 2000, 2000, 2000, 1500, 1000, 1000, 10 };

std::vector<uint8_t> Bytes(const std::string& s)
{
    // Copies the characters into bytes so a built payload can be compared with the request bytes
    // the simulated unit recorded.
    return { s.begin(), s.end() };
}

class UpdateWorkerTest : public ::testing::Test {
protected:
    // Installs the update port on the unit before any test runs, so the board-name, section and
    // reset replies the tests script through port are the ones the worker sees.
    UpdateWorkerTest()
        : unit(2)
    {
        port.Install(unit);
    }

    // Runs the worker on the file for the unit's one target and returns the whole log.
    std::string Run(const std::string& fileBytes, std::vector<int32_t> selection = { 0 },
        std::function<void(ZqvThreadUpdate&)> whileRunning = {})
    {
        // The worker reads the file from this path; a second Run in one test overwrites it.
        TempFolder::WriteFile(folder / "update.fff", fileBytes);
        DspInfo target;
        DspInfo::SetText(target.ip, unit.Address());
        target.port = unit.ControlPort(SimBoard::Second);
        // Add appends, so a test that calls Run again clears targets first, or the worker would
        // update the same board twice.
        targets.Add(target);
        // A fresh promise for each Run, since finished may fire only once: a second set_value on
        // the same promise throws.
        std::promise<void> finished;
        ZqvThreadUpdate::Reporter reporter;
        // The reporter callbacks run on the worker thread, so each append takes the same mutex
        // that the reads below take.
        reporter.log = [this](const std::string& line) {
            const std::lock_guard lock(mutex);
            logText += line;
        };
        reporter.message = [this](const std::string& text) {
            const std::lock_guard lock(mutex);
            messages.push_back(text);
        };
        reporter.finished = [&finished] { finished.set_value(); };
        ZqvThreadUpdate worker(
            reporter,
            [this](std::string& json) {
                json = osJson;
                return osAvailable;
            },
            targets, std::move(selection), folder / "update.fff", kShort);
        EXPECT_TRUE(worker.Start());
        // Runs on the test thread while the worker is busy, for instance to stop it in the middle
        // of a section.
        if (whileRunning)
            whileRunning(worker);
        // The tests expect finished at the end of every run, failed ones included, so a timeout
        // here means the worker hung.
        EXPECT_EQ(finished.get_future().wait_for(std::chrono::seconds(30)), std::future_status::ready);
        // Stopping before returning keeps the worker from touching finished or reporter after they
        // go out of scope.
        worker.Stop(ZqvThread::kInfinite);
        const std::lock_guard lock(mutex);
        return logText;
    }

    // The requests of one command once the unit has finished total connections.
    std::vector<SimRequest> Received(int32_t command, std::size_t total = 0) const
    {
        // Waits up to five seconds for at least total requests; with the default of zero it
        // returns whatever has been recorded so far. Only requests to the second board, the one
        // Run targets, are kept, in the order the unit got them.
        EXPECT_TRUE(unit.WaitForRequests(total, 5000));
        std::vector<SimRequest> found;
        for (const SimRequest& request : unit.Requests()) {
            if (request.board == SimBoard::Second && request.command == command)
                found.push_back(request);
        }
        return found;
    }

    std::string Head() const
    {
        // The first log line of every update: the target's address and the second board's control
        // port.
        return "Update DSP " + unit.Address() + ":" + std::to_string(unit.ControlPort(SimBoard::Second)) + "\n";
    }

    TempFolder folder;
    SimUnit unit;
    SimUpdatePort port;
    ZqvDspInfoManager targets;
    std::string osJson = R"({"OperatingSystem":"Linux","MachineHardware":"armv7l"})";
    // False makes the OS query log NOT SUPPORT, as in UnreachableBoardLogsEachFailure.
    bool osAvailable = true;
    // Guards logText and messages, which the worker thread writes while the test thread reads
    // them.
    std::mutex mutex;
    std::string logText;
    std::vector<std::string> messages;
};

// The five query lines logged, in this order, when every query succeeds.
const char* const kQueriesOk = "\tGet OS Informations ...\tOK\n\tGet Board Name ...\tOK\n\tGet Mac Address...\tOK\n"
                               "\tGet Applcation Name...\tOK\n\tGet Version Info...\tOK\n";

std::string Current(const std::string& board)
{
    // The block the worker logs after the queries; only the board name varies, and the rest is
    // what the simulated unit and osJson report.
    return "\tBoard Name: " + board
        + "\n\tCurrent Application: unit-sim camera\n\tCurrent Version: 1.0.0\n\tOperating System: Linux\n"
          "\tMachine Hardware: armv7l\n";
}

TEST_F(UpdateWorkerTest, FirmwareSectionsGoOutOnOneConnection)
{
    port.SetBoardName("Bellmir-M");
    // Kind 7 is dropped, kind 1 keeps its name and kind 4 keeps only its data. The expected stream
    // below is therefore 2005, name length 8, name, data length 3, data; then 2007, 2, data length
    // 5, data; then a closing 2006, all in one upload with parameter 0.
    const std::string log = Run(FirmwareFile(
        "Firmware File Format", { { 1, "/opt/cam", "abc" }, { 7, "skipped", "zz" }, { 4, "ignored", "12345" } }));
    EXPECT_EQ(log,
        Head() + kQueriesOk + Current("Bellmir-M")
            + "\tSend data to DSP...\tOK\n\t----- Update Success-----\nUpdate Finish\n");
    const auto uploads = Received(22, 5);
    ASSERT_EQ(uploads.size(), 1u);
    EXPECT_EQ(uploads[0].parameter, 0);
    FileBytes expected;
    expected.I32(2005).I32(8).Raw("/opt/cam").I32(3).Raw("abc");
    expected.I32(2007).I32(2).I32(5).Raw("12345");
    expected.I32(2006);
    EXPECT_EQ(uploads[0].bytes, Bytes(expected.Str()));
    // A file of this format leaves the board unreset, unlike the VarnixSD format below.
    EXPECT_EQ(port.Resets(), 0) << "kind 1 ends without a reset";
}

TEST_F(UpdateWorkerTest, EngineStreamCarriesTheUnitsMac)
{
    port.SetBoardName("Jorvi-M");
    // Two records, one of 5000 bytes; the worker must pass the file on from its fifth byte
    // unchanged.
    const std::string file = EngineFileBytes({ { 0x90000001u, std::string(5000, 'e') }, { 0x903FFFFFu, "x" } });
    const std::string log = Run(file);
    EXPECT_EQ(log,
        Head() + kQueriesOk + Current("Jorvi-M")
            + "\tRead engine file...\tOK\n\tSend data to DSP...\tOK\n\t----- Update Success-----\nUpdate Finish\n");
    const auto uploads = Received(22, 5);
    ASSERT_EQ(uploads.size(), 1u);
    FileBytes expected;
    // The stream opens with a header holding the six MAC bytes the simulated unit reports, the
    // same bytes the MAC-text test below formats as 0-50-C2-E-41-61. The file from byte 4 on
    // follows, and the request's parameter is the stream's total length.
    expected.U32(0x90000300u).U32(6).Raw(std::string("\x00\x50\xC2\x0E\x41\x61", 6)).Raw(file.substr(4));
    EXPECT_EQ(uploads[0].parameter, static_cast<int32_t>(expected.Size()));
    EXPECT_EQ(uploads[0].bytes, Bytes(expected.Str()));
}

TEST_F(UpdateWorkerTest, VarnixSdSectionsGoOutOneConnectionEachThenReset)
{
    // The file's OS texts LINUX and ARMv7L differ from the unit's Linux and armv7l only in case.
    const std::string log = Run(FirmwareFile("VarnixSD Firmware File Format",
        { { 1, "/opt/a", std::string(70000, 'a') }, { 1, std::string(256, 'n'), "b" } }, "LINUX", "ARMv7L"));
    EXPECT_EQ(log,
        Head() + kQueriesOk + Current("VarnixSD")
            + "\tSend data to DSP...\tOK\n\tReset DSP ...\tOK\n\t----- Update Success-----\nUpdate Finish\n")
        << "OS texts that differ in case only match";
    // Each kind-1 section becomes its own 2005 request: the name padded to a 256-byte field, then
    // the data, with the data length (70000 here) as the parameter.
    const auto sections = Received(2005, 7);
    ASSERT_EQ(sections.size(), 2u);
    FileBytes first;
    first.Text("/opt/a", 256).Raw(std::string(70000, 'a'));
    EXPECT_EQ(sections[0].parameter, 70000);
    EXPECT_EQ(sections[0].bytes, Bytes(first.Str()));
    EXPECT_EQ(sections[1].bytes, Bytes(std::string(256, 'n') + "b")) << "a name of 256 characters fills its field";
    // This format ends with one reset and one request of command 28.
    EXPECT_EQ(port.Resets(), 1);
    EXPECT_EQ(Received(28).size(), 1u);
}

TEST_F(UpdateWorkerTest, RefusedAndFailingBoards)
{
    // Each case runs its own update; the board name decides the class and so which file kind is
    // accepted.
    const struct {
        const char* what;
        std::string board;
        std::string file;
        std::string tail;
    } cases[] = {
        { "engine file for a firmware board", "Bellmir-M", EngineFileBytes({}),
            "\tThis board don't support by engine file\n\t----- Update False-----\n" },
        { "lower-case ubuntu is an engine board", "ubuntu", FirmwareFile("VarnixSD Firmware File Format", {}),
            "\tThis board don't support by engine file\n\t----- Update False-----\n" },
        { "OS texts differ", "jetsonnano",
            FirmwareFile("VarnixSD Firmware File Format", { { 1, "/a", "a" } }, "Windows", "x86"),
            Current("jetsonnano")
                + "\tThis board don't support by Firmware File: not matching OS Informations\n\t----- Update "
                  "False-----\n" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        port.SetBoardName(c.board);
        logText.clear();
        // Run appends a target each time, so the list is emptied between cases.
        targets.Clear();
        EXPECT_EQ(Run(c.file), Head() + kQueriesOk + c.tail + "Update Finish\n");
    }
    // None of the three runs got as far as an upload or a section request.
    EXPECT_TRUE(Received(22).empty());
    EXPECT_TRUE(Received(2005).empty());
}

TEST_F(UpdateWorkerTest, UnreachableBoardLogsEachFailure)
{
    // Every connection to the second board is refused and the OS query reports no support. The
    // later queries still run and each logs False, and the update stops before the application and
    // version queries.
    unit.SetRefused(SimBoard::Second, true);
    osAvailable = false;
    EXPECT_EQ(Run(EngineFileBytes({})),
        Head()
            + "\tGet OS Informations ...\tNOT SUPPORT\n\tGet Board Name ...\tFalse\n\tGet Mac Address...\tFalse\n"
              "\t----- Update False-----\nUpdate Finish\n");
}

TEST_F(UpdateWorkerTest, FirmwareSectionNotAcknowledgedFails)
{
    port.SetBoardName("Tamsel VS-8");
    // Index 1, the second section, is answered with 0, which the worker takes as a refusal.
    port.ScriptSection(1, SimSectionReply::Value(0));
    const std::string file
        = FirmwareFile("Firmware File Format", { { 1, "/a", "a" }, { 2, "", "b" }, { 1, "/c", "c" } });
    EXPECT_EQ(Run(file),
        Head() + kQueriesOk + Current("Tamsel VS-8")
            + "\tSend data to DSP...\tFalse\n\t----- Update False-----\nUpdate Finish\n");
    ASSERT_TRUE(unit.WaitForRequests(5, 5000));
    ASSERT_EQ(port.Exchanges().size(), 1u);
    EXPECT_EQ(port.Exchanges()[0].sections.size(), 2u) << "the upload stops at the refused section";

    // A second run, against a section that never gets an answer, must fail the same way once the
    // section wait from kShort runs out.
    port.ScriptSection(3, SimSectionReply::Silence());
    logText.clear();
    targets.Clear();
    EXPECT_NE(Run(file).find("\tSend data to DSP...\tFalse\n"), std::string::npos) << "no reply within the wait";
}

TEST_F(UpdateWorkerTest, VarnixSdFileIsCheckedWholeBeforeSending)
{
    // Kind 2 is not allowed in this format. The whole file is checked before the first section
    // goes out, so nothing is sent and no reset follows.
    const std::string log = Run(FirmwareFile("VarnixSD Firmware File Format", { { 1, "/a", "a" }, { 2, "/b", "b" } }));
    EXPECT_EQ(log,
        Head() + kQueriesOk + Current("VarnixSD")
            + "\tSend data to DSP...\tFalse\n\t----- Update False-----\nUpdate Finish\n");
    EXPECT_EQ(messages, std::vector<std::string> { "VarnixSD upgrade don't support this command" });
    EXPECT_TRUE(Received(2005).empty()) << "not even the good first section was sent";
    EXPECT_EQ(port.Resets(), 0);

    messages.clear();
    logText.clear();
    targets.Clear();
    // A 257-character name is one over the 256-byte field that the earlier test fills exactly, and
    // it is refused the same way.
    Run(FirmwareFile("VarnixSD Firmware File Format", { { 1, "/a", "a" }, { 1, std::string(257, 'n'), "b" } }));
    EXPECT_TRUE(Received(2005).empty()) << "a name over 256 characters";
}

TEST_F(UpdateWorkerTest, StopWaitsForTheSectionInProgress)
{
    // The first section gets no answer, so the worker is waiting on it when Stop arrives; the
    // section must still have gone out whole, with the failure logged and no reset.
    port.ScriptSection(0, SimSectionReply::Silence());
    const std::string log = Run(FirmwareFile("VarnixSD Firmware File Format", { { 1, "/a", "a" }, { 1, "/b", "b" } }),
        { 0 }, [this](ZqvThreadUpdate& worker) {
            // Once the first section has arrived (and waits for a close that the silent unit never makes).
            for (int i = 0; i < 1000 && port.Exchanges().empty(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // The tests expect the worker to call finished even after being stopped, so Run's wait
            // for it still succeeds.
            worker.Stop(ZqvThread::kInfinite);
        });
    EXPECT_NE(log.find("\tSend data to DSP...\tFalse\n\t----- Update False-----\nUpdate Finish\n"), std::string::npos)
        << log;
    ASSERT_EQ(port.Exchanges().size(), 1u);
    EXPECT_TRUE(port.Exchanges()[0].ended) << "the first section went out whole";
    EXPECT_EQ(port.Resets(), 0);
}

TEST_F(UpdateWorkerTest, FileProblemsAndEmptySelection)
{
    // An empty selection updates no target and logs only the closing line.
    EXPECT_EQ(Run(EngineFileBytes({}), {}), "Update Finish\n");
    logText.clear();
    // Text that is no update file is refused before any target is contacted.
    EXPECT_EQ(Run("not an update file"), "Error File Format\nUpdate Finish\n");
    logText.clear();
    // Cut to 5000 bytes, the firmware format is recognized but the file can't be read. This
    // message has no line end, so Update Finish follows on the same line.
    EXPECT_EQ(Run(FirmwareFile("Firmware File Format", { { 1, "/a", "abc" } }).substr(0, 5000)),
        "Error file formatUpdate Finish\n");
    // None of the three runs sent a single request.
    EXPECT_TRUE(unit.Requests().empty());
}

TEST_F(UpdateWorkerTest, UnitTextsAreCutToTheirFields)
{
    // A 32-character board name comes back as 31 characters in the log, the most its field holds.
    port.SetBoardName(std::string(32, 'B'));
    // The OS query itself succeeds, but its text can't be parsed, which is logged as an extra
    // error line.
    osJson = "not json";
    const std::string log = Run(EngineFileBytes({}));
    EXPECT_NE(
        log.find("\tGet OS Informations ...\tOK\n\tERROR: Cannot parse JSON OS Informations\n"), std::string::npos);
    EXPECT_NE(log.find("\tBoard Name: " + std::string(31, 'B') + "\n"), std::string::npos) << log;
}

TEST(BoardClass, FromTheBoardName)
{
    const struct {
        const char* name;
        int boardClass;
    } cases[] = { { "Bellmir-M", 1 }, { "Bellmir-T", 1 }, { "Tamsel VS-8", 1 }, { "bellmir-m", 2 }, { "VarnixSD", 3 },
        { "Ubuntu", 3 }, { "RaspberryPI", 3 }, { "JetsonNano", 3 }, { "JETSONNANO", 3 }, { "ubuntu", 2 },
        { "Unknown", 2 }, { "", 2 } };
    // Class 1 and Ubuntu match exactly, case included, so bellmir-m and ubuntu fall to 2, while
    // JetsonNano matches in any case. Every other name, the empty one too, is class 2.
    for (const auto& c : cases)
        EXPECT_EQ(BoardClassOf(c.name), c.boardClass) << c.name;
}

TEST(MacAddressText, FormatsAndParses)
{
    const uint8_t mac[6] = { 0x00, 0x50, 0xC2, 0x0E, 0x41, 0x61 };
    // Each byte is written as upper-case hex without leading zeros, and the bytes are joined by
    // dashes.
    EXPECT_EQ(FormatMacAddress(mac), "0-50-C2-E-41-61");
    const uint8_t high[6] = { 0xFF, 0x10, 0x01, 0xAB, 0x00, 0x0F };
    EXPECT_EQ(FormatMacAddress(high), "FF-10-1-AB-0-F");

    uint8_t parsed[6] = {};
    ASSERT_TRUE(ParseMacAddress("0-50-C2-E-41-61", parsed));
    EXPECT_EQ(std::vector<uint8_t>(parsed, parsed + 6), std::vector<uint8_t>(mac, mac + 6));
    // Parsing accepts lower case and leading zeros.
    ASSERT_TRUE(ParseMacAddress("ff-10-01-ab-00-0f", parsed));
    EXPECT_EQ(std::vector<uint8_t>(parsed, parsed + 6), std::vector<uint8_t>(high, high + 6));
    // These are rejected: too few or too many groups, a three-digit group, a non-hex digit,
    // colons, a trailing space and plain text. A failed parse leaves the output bytes alone.
    for (const char* bad : { "", "0-50-C2-E-41", "0-50-C2-E-41-61-7", "0-50-C2-E-41-611", "0-50-C2-E-41-6G",
             "0:50:C2:E:41:61", "0-50-C2-E-41-61 ", "Unknown" }) {
        uint8_t untouched[6] = { 9, 9, 9, 9, 9, 9 };
        EXPECT_FALSE(ParseMacAddress(bad, untouched)) << bad;
        EXPECT_EQ(untouched[0], 9) << bad;
    }
}

} // namespace
