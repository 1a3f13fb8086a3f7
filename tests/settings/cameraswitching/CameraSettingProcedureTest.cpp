/*
 * Runs the camera-setting procedure against a simulated unit through a real client handle. The
 * procedure fetches the unit's document, hands a path to an editor callback and sends the file
 * back only when the editor returns true. It reports its outcomes through a message callback. The
 * tests check which commands the unit logs, what the editor found at its path, the messages shown
 * and what the unit stores afterwards.
 */
#include "settings/cameraswitching/CameraSettingProcedure.h"

#include "client/include/PelmarondClient64.h"
#include "sim/SimUnit.h"
#include "sim/UnitSimCommands.h"
#include "sim/UnitSimFolders.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// These are the command numbers the unit logs for the fetch and the send.
constexpr int32_t kFetch = 7014;
constexpr int32_t kSend = 7015;
// What the scripted editor writes: a small document that differs from the unit's own, so the tests
// can tell a stored send.
const std::string kEdited
    = "<CameraSetting>\n\t<MinTimeSwitchCameraALS>99</MinTimeSwitchCameraALS>\n</CameraSetting>\n";

// The simulated unit's command set on a loopback address, and a client of it.
class CameraSettingProcedureTest : public testing::Test {
protected:
    // The flag decides whether the unit starts with a camera-setting document. The client is
    // created only after the commands are installed at the unit's address.
    void Start(bool document)
    {
        UnitSimOptions options;
        options.dataFolder = (unitFolder / "unit").string();
        options.cameraSettingDocument = document;
        state = std::make_unique<UnitSimState>(options);
        UnitSimCommands::Install(unit, state->Context());
        std::string address = unit.Address();
        hClient = zqvOmbrelixClient_Create(address.data(), 0);
        ASSERT_NE(hClient, nullptr);
    }

    void TearDown() override
    {
        if (hClient != nullptr)
            zqvOmbrelixClient_Destroy(hClient);
    }

    // Runs the procedure with an editor that records what it found and answers ok after writing kEdited.
    void Run(void* handle, bool ok)
    {
        // The editor records the file it was given, or "<absent>" when there is none, and writes
        // kEdited only when it answers ok.
        CameraSettingProcedure::Run(
            handle, program.Path(),
            [&](const std::filesystem::path& path) {
                edited.push_back(std::filesystem::exists(path) ? TempFolder::ReadFile(path) : "<absent>");
                if (ok)
                    TempFolder::WriteFile(path, kEdited);
                return ok;
            },
            [&](const std::string& text) { messages.push_back(text); });
    }

    // Waits up to 5000 ms for count requests, then returns every command logged so far in arrival
    // order.
    std::vector<int32_t> Commands(std::size_t count)
    {
        unit.WaitForRequests(count, 5000);
        std::vector<int32_t> commands;
        for (const SimRequest& request : unit.Requests())
            commands.push_back(request.command);
        return commands;
    }

    std::string UnitDocument() const
    {
        const auto bytes = state->Files().Load(UnitSimFolders::kCamera, UnitSimFolders::kCameraSetting);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<absent>";
    }

    TempFolder unitFolder;
    TempFolder program;
    std::unique_ptr<UnitSimState> state;
    SimUnit unit;
    void* hClient = nullptr;
    std::vector<std::string> edited;
    std::vector<std::string> messages;
};

TEST_F(CameraSettingProcedureTest, OkSendsExactlyTheEditedFile)
{
    Start(true);
    const std::string original = UnitDocument();
    // A stale local copy must not reach the editor: it sees the unit's original document instead.
    TempFolder::WriteFile(program / "CurrentCameraSetting.xml", "stale copy");
    Run(hClient, true);
    ASSERT_EQ(edited.size(), 1u);
    EXPECT_EQ(edited[0], original);
    EXPECT_EQ(messages, (std::vector<std::string> { "Switching Camera Succ." }));
    ASSERT_EQ(Commands(2), (std::vector<int32_t> { kFetch, kSend }));
    // The send goes to the second board and carries exactly the bytes the editor wrote.
    const SimRequest sent = unit.Requests()[1];
    EXPECT_EQ(sent.board, SimBoard::Second);
    EXPECT_EQ(std::string(sent.bytes.begin(), sent.bytes.end()), kEdited);
    EXPECT_EQ(UnitDocument(), kEdited);
}

TEST_F(CameraSettingProcedureTest, CancelSendsNothing)
{
    Start(true);
    // When the editor returns false, only the fetch is logged and no message is shown.
    Run(hClient, false);
    EXPECT_EQ(edited.size(), 1u);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(Commands(1), (std::vector<int32_t> { kFetch }));
}

TEST_F(CameraSettingProcedureTest, UnitWithoutDocumentStartsTheEditorWithoutAFile)
{
    Start(false);
    // The stale copy is not handed on either: the editor sees no file, the failed fetch is
    // reported, and the edited file is still sent and stored.
    TempFolder::WriteFile(program / "CurrentCameraSetting.xml", "stale copy");
    Run(hClient, true);
    EXPECT_EQ(edited, (std::vector<std::string> { "<absent>" }));
    EXPECT_EQ(messages, (std::vector<std::string> { "Cannot get sensor setting.", "Switching Camera Succ." }));
    EXPECT_EQ(Commands(2), (std::vector<int32_t> { kFetch, kSend }));
    EXPECT_EQ(UnitDocument(), kEdited);
}

TEST_F(CameraSettingProcedureTest, FailedSendIsReported)
{
    Start(true);
    // While the second board refuses, both the fetch and the send fail, and both failures are
    // reported in that order.
    unit.SetRefused(SimBoard::Second, true);
    Run(hClient, true);
    EXPECT_EQ(messages, (std::vector<std::string> { "Cannot get sensor setting.", "Switching Camera Fail." }));
}

TEST_F(CameraSettingProcedureTest, NoHandleNoTraffic)
{
    Start(true);
    TempFolder::WriteFile(program / "CurrentCameraSetting.xml", "kept");
    // Without a handle, the editor never runs, nothing is shown, no request arrives within 200 ms,
    // and the local file is left as it was.
    Run(nullptr, true);
    EXPECT_TRUE(edited.empty());
    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(unit.WaitForRequests(1, 200));
    EXPECT_EQ(TempFolder::ReadFile(program / "CurrentCameraSetting.xml"), "kept");
}

} // namespace
