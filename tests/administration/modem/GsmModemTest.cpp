/*
 * Checks the GSM modem step machine and the shell lines it emits, without a dialog. WalkSteps
 * feeds each line's scripted output back into GsmModemSteps::Next, which returns the next line to
 * run, or nothing when the chain ends, and may set a message to show. The GsmLines tests run the
 * create and change lines against stubbed tools to see the exact nmcli arguments. The settings
 * test reads the default APN from an INI file.
 */
#include "administration/modem/GsmModem.h"
#include "tests/administration/support/ShellStubs.h"

#include <gtest/gtest.h>

namespace {

// Runs the steps from the first line on, answering each line from outputs (a missing line prints
// nothing); the lines run and the messages shown, in order.
struct Walk {
    std::vector<std::string> lines;
    std::vector<std::string> messages;
};

Walk WalkSteps(GsmModemSteps& steps, GsmModemSteps::Line first, const std::map<std::string, std::string>& outputs)
{
    Walk walk;
    std::optional<GsmModemSteps::Line> line = std::move(first);
    // The cap of 20 lines keeps a chain that never ends from hanging the test.
    while (line && walk.lines.size() < 20) {
        walk.lines.push_back(line->text);
        const auto output = outputs.find(line->text);
        std::string message;
        // Each line's output picks the next step, so the output map decides the path taken.
        line = steps.Next(output == outputs.end() ? std::string() : output->second, message);
        if (!message.empty())
            walk.messages.push_back(message);
    }
    return walk;
}

const std::string kPort(GsmLines::kPrimaryPort);
const std::string kExists(GsmLines::kConnectionExists);
const std::string kModem(GsmLines::kModemStatus);
const std::string kConnection(GsmLines::kConnectionStatus);

TEST(GsmModemStepsTest, RefreshRunsItsLinesInOrder)
{
    // Only a check that prints "1\n" adds the create line; a missing check output is treated like
    // "0\n" and goes straight to the state lines. The port text is cut to its first line with
    // spaces trimmed, so "  ttyUSB2 \nttyUSB3\n" creates on ttyUSB2. A blank listing stops after
    // the port line with the no-modem text.
    const struct {
        const char* name;
        std::map<std::string, std::string> outputs;
        std::vector<std::string> lines;
        std::vector<std::string> messages;
    } cases[] = {
        { "connection exists", { { kPort, "cdc-wdm0\n" }, { kExists, "0\n" } }, { kPort, kExists, kModem, kConnection },
            {} },
        { "connection missing: created with the default APN on the port",
            { { kPort, "  ttyUSB2 \nttyUSB3\n" }, { kExists, "1\n" } },
            { kPort, kExists, GsmLines::CreateConnection("carrier.apn", "ttyUSB2"), kModem, kConnection }, {} },
        { "no modem", { { kPort, "\n" } }, { kPort }, { std::string(GsmModemSteps::kNoModemText) } },
        { "check failed: nothing created", { { kPort, "cdc-wdm0\n" } }, { kPort, kExists, kModem, kConnection }, {} },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GsmModemSteps steps("carrier.apn");
        const GsmModemSteps::Line first = steps.StartRefresh();
        // Every refresh clears the log when it starts.
        EXPECT_TRUE(first.clearsLog);
        const Walk walk = WalkSteps(steps, first, c.outputs);
        EXPECT_EQ(walk.lines, c.lines);
        EXPECT_EQ(walk.messages, c.messages);
    }
}

TEST(GsmModemStepsTest, OnlyTheStateLinesAreShown)
{
    GsmModemSteps steps("internet");
    std::string message;
    // Only the modem and connection lines are shown in the log; the port and check lines run
    // without being displayed.
    EXPECT_FALSE(steps.StartRefresh().display);
    EXPECT_FALSE(steps.Next("cdc-wdm0\n", message)->display); // exists check
    const auto modem = steps.Next("0\n", message);
    EXPECT_EQ(modem->text, kModem);
    EXPECT_TRUE(modem->display);
    EXPECT_TRUE(steps.Next("", message)->display);
    // After the connection line the chain ends, whatever that line printed.
    EXPECT_FALSE(steps.Next("", message));
}

TEST(GsmModemStepsTest, ChangeSetsTheApnThenRefreshes)
{
    GsmModemSteps steps("internet");
    // An empty APN starts nothing, so no line is sent.
    EXPECT_FALSE(steps.StartChange(""));
    const auto change = steps.StartChange("new.apn");
    ASSERT_TRUE(change);
    EXPECT_EQ(change->text, GsmLines::ChangeApn("new.apn"));
    const Walk walk = WalkSteps(steps, *change, { { kPort, "cdc-wdm0\n" }, { kExists, "0\n" } });
    // A change is followed by the same refresh that StartRefresh runs.
    EXPECT_EQ(walk.lines, (std::vector<std::string> { change->text, kPort, kExists, kModem, kConnection }));
}

TEST(GsmLinesTest, HostileValuesReachNmcliAsSingleUnchangedArguments)
{
    ShellStubs stubs;
    // Each value must reach nmcli as one unchanged argument, both in the create call and in the
    // three change calls.
    for (const std::string& value : kHostileValues) {
        SCOPED_TRACE(value);
        const auto create = stubs.Run(GsmLines::CreateConnection(value, value));
        EXPECT_EQ(create.calls,
            ShellStubs::Call("nmcli",
                { "connection", "add", "type", "gsm", "con-name", "LTE_Connection", "apn", value, "ifname", value }));
        // A successful create prints "0\n".
        EXPECT_EQ(create.output, "0\n");
        const auto change = stubs.Run(GsmLines::ChangeApn(value));
        EXPECT_EQ(change.calls,
            ShellStubs::Call("nmcli", { "con", "mod", "LTE_Connection", "gsm.apn", value })
                + ShellStubs::Call("nmcli", { "con", "down", "LTE_Connection" })
                + ShellStubs::Call("nmcli", { "con", "up", "LTE_Connection" }));
        // Running the lines must leave no extra files behind.
        EXPECT_TRUE(create.strayFiles.empty() && change.strayFiles.empty());
    }
}

TEST(GsmLinesTest, CreatePrintsOneWhenNmcliFailsAndChangeStopsAtTheFirstFailure)
{
    ShellStubs stubs;
    // Makes every nmcli call exit with status 10.
    stubs.tools["nmcli"].status = 10;
    // A failed create prints "1\n" instead of "0\n".
    EXPECT_EQ(stubs.Run(GsmLines::CreateConnection("internet", "cdc-wdm0")).output, "1\n");
    // Only the mod call runs; down and up are skipped once it fails.
    EXPECT_EQ(stubs.Run(GsmLines::ChangeApn("internet")).calls,
        ShellStubs::Call("nmcli", { "con", "mod", "LTE_Connection", "gsm.apn", "internet" }));
}

TEST(GsmSettingsTest, DefaultApnComesFromTheSettings)
{
    TempFolder folder;
    // With no file, the default APN is "internet".
    EXPECT_EQ(LoadGsmSettings(folder / "Config.ini").defaultApn, "internet");
    // The file uses CRLF line endings, and the value is read from DefaultApn under [Modem].
    std::ofstream(folder / "Config.ini") << "[Modem]\r\nDefaultApn=fleet.carrier\r\n";
    EXPECT_EQ(LoadGsmSettings(folder / "Config.ini").defaultApn, "fleet.carrier");
}

} // namespace
