/*
 * Drives the launcher end to end against a stub program, a fake secret store and scripted UI
 * services. Program starts go to the UI services, which record the program path and arguments.
 * RunStub then runs the stub with those arguments, and the stub reads the password pipe and leaves
 * record files beside itself. Tests then check those records, the store's calls and contents, the
 * login file, the messages shown, and that the pipe folder under base is empty.
 */
#include "administration/putty/PuttyLauncher.h"
#include "administration/putty/SecretStore.h"
#include "tests/support/gui/ScriptedUiServices.h"
#include "tests/support/TempFolder.h"

#include <QProcess>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <pwd.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Kind = ScriptedUiServices::Kind;

// Answers on the next pass of the event loop, as the desktop's store does.
class FakeStore final : public SecretStore {
public:
    // Each call is logged at once but answered through a zero-delay timer, so the callback runs
    // only on a later pass of the event loop and tests must wait for it. With available false,
    // Read yields nullopt.
    void Read(const std::string& key, std::function<void(std::optional<std::string>)> done) override
    {
        calls.push_back("read " + key);
        QTimer::singleShot(0, [this, key, done] {
            const auto value = values.find(key);
            done(available && value != values.end() ? std::optional(value->second) : std::nullopt);
        });
    }
    // With available false nothing is stored and the callback gets false.
    void Write(const std::string& key, const std::string& value, std::function<void(bool)> done) override
    {
        calls.push_back("write " + key);
        QTimer::singleShot(0, [this, key, value, done] {
            if (available)
                values[key] = value;
            done(available);
        });
    }

    bool available = true;
    std::map<std::string, std::string> values;
    // Each call as "read key" or "write key", in the order made.
    std::vector<std::string> calls;
};

// Stands in for PuTTY: records its arguments, how the password file looks, what it holds, and whether it
// can be read a second time.
constexpr const char* kStub = R"stub(#!/bin/sh
out="$(dirname "$0")/record"
printf '%s\n' "$@" > "$out.args"
while [ $# -gt 0 ]; do
    [ "$1" = -pwfile ] && file="$2"
    shift
done
stat -c '%F %a %U' "$file" > "$out.pipe"
stat -c '%a %U' "$(dirname "$file")" >> "$out.pipe"
cat "$file" > "$out.password"
cat "$file" > "$out.second" 2>/dev/null || rm -f "$out.second"
)stub";

class PuttyLauncherTest : public ::testing::Test {
protected:
    // The login callback counts every prompt and hands out the queued logins in order; an empty
    // queue answers as a cancelled prompt.
    PuttyLauncherTest()
        : launcher({ app.Path(), "", base.Path(), { std::chrono::seconds(20), std::chrono::milliseconds(10) } }, store,
            [this](QWidget*) {
                ++asked;
                std::optional<PuttyLogin> login = logins.empty() ? std::nullopt : logins.front();
                if (!logins.empty())
                    logins.pop_front();
                return login;
            })
    {
    }

    void InstallStub()
    {
        TempFolder::WriteFile(app / "putty", kStub);
        fs::permissions(app / "putty", fs::perms::owner_all);
    }
    void WriteInformation(const std::string& user, const std::string& password)
    {
        TempFolder::WriteFile(
            app / "PuttyInformation.ini", "[Infor]\r\nUserName=" + user + "\r\nPassword=" + password + "\r\n");
    }
    void Launch(const std::string& address = "192.168.7.9") { launcher.Launch(nullptr, { &handle, address, 0 }); }

    // Lets the store answer and PuTTY start; then plays PuTTY with what it was given.
    QStringList StartedArguments(qsizetype starts = 1)
    {
        // Waits until the wanted number of program starts is recorded, checks each one names
        // app/putty, and returns the last one's arguments; on time-out it returns an empty list.
        if (!QTest::qWaitFor([this, starts] { return ui.Texts(Kind::Program).size() >= starts; }, 5000))
            return {};
        EXPECT_EQ(ui.Texts(Kind::Program), QStringList(starts, QString::fromStdString((app / "putty").string())));
        return ui.Calls().back().extra;
    }
    // Runs the stub the way the recorded start describes, then waits for the launcher to drop its
    // pending pipe, which follows the stub's read.
    void RunStub(const QStringList& arguments)
    {
        QProcess putty;
        putty.start(QString::fromStdString((app / "putty").string()), arguments);
        ASSERT_TRUE(putty.waitForFinished(20000));
        EXPECT_EQ(putty.exitCode(), 0);
        EXPECT_TRUE(QTest::qWaitFor([this] { return launcher.PendingPipes() == 0; }, 5000));
    }
    std::string Record(const char* what) const { return TempFolder::ReadFile(app / ("record." + std::string(what))); }
    // The short wait lets queued store answers and timers run before checking that nothing was
    // started or left behind.
    void ExpectNothingStartedOrLeft()
    {
        QTest::qWait(50);
        EXPECT_TRUE(ui.Texts(Kind::Program).isEmpty());
        EXPECT_EQ(launcher.PendingPipes(), 0u);
        EXPECT_TRUE(fs::is_empty(base.Path()));
    }

    TempFolder app;
    TempFolder base;
    ScriptedUiServices ui;
    FakeStore store;
    std::deque<std::optional<PuttyLogin>> logins;
    int asked = 0;
    int handle = 0;
    // Declared last, so everything its constructor arguments and login callback refer to is built
    // before it and outlives it.
    PuttyLauncher launcher;
};

TEST_F(PuttyLauncherTest, PuttyReadsThePasswordOnceFromAPrivatePipeAndNothingStays)
{
    InstallStub();
    const std::string password = "Pa ss;'word\"$(x)";
    WriteInformation("root", password);
    Launch();
    const QStringList arguments = StartedArguments();
    // Seven fixed arguments followed by the pipe path.
    ASSERT_EQ(arguments.size(), 8);
    EXPECT_EQ(arguments.mid(0, 7), (QStringList { "-ssh", "192.168.7.9", "-P", "22", "-l", "root", "-pwfile" }));
    // The pipe path sits in a subfolder of base.
    EXPECT_EQ(fs::path(arguments[7].toStdString()).parent_path().parent_path(), base.Path());
    for (const QString& argument : arguments)
        EXPECT_FALSE(argument.contains("Pa ss")) << argument.toStdString();

    RunStub(arguments);
    const std::string me = getpwuid(getuid())->pw_name;
    // The stub's stat lines: a FIFO with mode 600 owned by the current user, in a folder with mode
    // 700 owned by the same user.
    EXPECT_EQ(Record("pipe"), "fifo 600 " + me + "\n700 " + me + "\n");
    EXPECT_EQ(Record("password"), password + "\n");
    EXPECT_FALSE(fs::exists(app / "record.second")); // gone once read
    EXPECT_TRUE(fs::is_empty(base.Path()));

    // The clear password moved into the store and left the file.
    EXPECT_EQ(store.values[PuttyLauncher::kStoreKey], password);
    EXPECT_EQ(TempFolder::ReadFile(app / "PuttyInformation.ini"), "[Infor]\r\nUserName=root\r\nPassword=\r\n");
    // A password found in the file is written to the store without a read first, so the log holds
    // exactly one write.
    EXPECT_EQ(store.calls, std::vector<std::string> { "write PuttyInformation/Password" });

    // Next time the store gives it.
    Launch();
    RunStub(StartedArguments(2));
    EXPECT_EQ(Record("password"), password + "\n");
    // The file is blank now, so the second launch gets the password from the store and needs
    // neither a prompt nor a message.
    EXPECT_EQ(store.calls.back(), "read PuttyInformation/Password");
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(ui.Texts(Kind::Message).isEmpty());
}

TEST_F(PuttyLauncherTest, WithoutAStoreTheClearPasswordStaysInTheFile)
{
    InstallStub();
    // With the store refusing, the password is still delivered and stays in the file.
    store.available = false;
    WriteInformation("root", "pw");
    Launch();
    RunStub(StartedArguments());
    EXPECT_EQ(Record("password"), "pw\n");
    EXPECT_EQ(TempFolder::ReadFile(app / "PuttyInformation.ini"), "[Infor]\r\nUserName=root\r\nPassword=pw\r\n");
    EXPECT_TRUE(fs::is_empty(base.Path()));
}

TEST_F(PuttyLauncherTest, AMissingLoginIsAskedForThisStartOnly)
{
    InstallStub();
    WriteInformation("root", "");
    // The file has a user but no password, so the launcher prompts; the first prompt is cancelled
    // and the second supplies both user and password.
    logins = { std::nullopt, PuttyLogin { "admin", "typed" } };
    Launch(); // cancelled
    EXPECT_TRUE(QTest::qWaitFor([this] { return asked == 1; }, 5000));
    ExpectNothingStartedOrLeft();
    Launch();
    const QStringList arguments = StartedArguments();
    // The prompted user name replaces the one in the file.
    EXPECT_EQ(arguments.mid(4, 2), (QStringList { "-l", "admin" }));
    RunStub(arguments);
    EXPECT_EQ(Record("password"), "typed\n");
    // A typed login serves this start only: it is neither stored nor written to the file.
    EXPECT_TRUE(store.values.empty());
    EXPECT_EQ(TempFolder::ReadFile(app / "PuttyInformation.ini"), "[Infor]\r\nUserName=root\r\nPassword=\r\n");
}

TEST_F(PuttyLauncherTest, RefusalsShowWhyAndStartNothing)
{
    struct Case {
        const char* name;
        bool stub;
        std::string address;
        std::string user;
        std::optional<PuttyLogin> entered;
        std::string message;
    };
    for (const Case& c : {
             Case { "not found", false, "192.168.7.9", "root", {}, kPuttyNotFound },
             Case { "host name", true, "unit.local", "root", {},
                 "Cannot start PuTTY: \"unit.local\" is not a dotted IPv4 address." },
             Case { "option as user", true, "192.168.7.9", "-load", {},
                 "Cannot start PuTTY: the user name must not begin with \"-\"." },
             Case { "option entered", true, "192.168.7.9", "", PuttyLogin { "-proxycmd", "x" },
                 "Cannot start PuTTY: the user name must not begin with \"-\"." },
         }) {
        SCOPED_TRACE(c.name);
        // Every case starts with no program, and the stub is installed only where it should be
        // found.
        fs::remove(app / "putty");
        if (c.stub)
            InstallStub();
        WriteInformation(c.user, "pw");
        logins = { c.entered };
        const std::size_t before = ui.Calls().size();
        Launch(c.address);
        // Waiting for any new UI call is enough, since a refusal produces only the message.
        EXPECT_TRUE(QTest::qWaitFor([&] { return ui.Calls().size() > before; }, 5000));
        EXPECT_EQ(ui.Texts(Kind::Message).back().toStdString(), c.message);
        ExpectNothingStartedOrLeft();
    }
}

TEST_F(PuttyLauncherTest, WithoutAHandleOrWhenTheStartFailsNothingIsLeft)
{
    InstallStub();
    WriteInformation("root", "pw");
    // With no handle the launch returns before touching the UI or the store.
    launcher.Launch(nullptr, { nullptr, "192.168.7.9", 0 });
    QTest::qWait(50);
    EXPECT_TRUE(ui.Calls().empty());
    EXPECT_TRUE(store.calls.empty());

    // The UI services now report the start as failed: the arguments were still handed over, but
    // the pipe must be dropped at once and no message shown.
    ui.SetLaunchResult(false);
    Launch();
    EXPECT_EQ(StartedArguments().size(), 8);
    EXPECT_EQ(launcher.PendingPipes(), 0u);
    EXPECT_TRUE(fs::is_empty(base.Path()));
    EXPECT_TRUE(ui.Texts(Kind::Message).isEmpty());
}

} // namespace
