/*
 * Tests the pieces the SSH launcher is built from without starting a real client: finding the
 * putty program, refusing addresses and user names that could be read as options, building the
 * argument list, reading and blanking the login file, and the named pipe that hands over the
 * password. The pipe tests play the reading side with ReadOnce on a second thread. However a write
 * ends, they expect the pipe and its private folder to be gone and the outcome to be reported both
 * through the callback and by GetOutcome.
 */
#include "administration/putty/PuttyCommand.h"
#include "administration/putty/PuttyPasswordPipe.h"
#include "platform/PrivateProfile.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Outcome = PuttyPasswordPipe::Outcome;

// Sets exactly the given permission bits, so a caller can make a file that is not executable by
// leaving out the execute bits.
void MakeProgram(const fs::path& path, fs::perms permissions = fs::perms::owner_all)
{
    fs::create_directories(path.parent_path());
    TempFolder::WriteFile(path, "#!/bin/sh\n");
    fs::permissions(path, permissions);
}

TEST(FindPuttyTest, ProgramFolderFirstThenTheSearchPath)
{
    TempFolder temp;
    const fs::path own = temp / "app", first = temp / "bin1", second = temp / "bin2";
    MakeProgram(second / "putty");
    MakeProgram(first / "putty", fs::perms::owner_read | fs::perms::owner_write); // not executable
    fs::create_directories(own);
    // Leading, doubled and trailing colons add empty entries; the first real folder holds a putty
    // that is not executable, so the expected match is the one in the second folder.
    const std::string path = ":" + first.string() + "::" + second.string() + ":";
    EXPECT_EQ(FindPutty(own, path), second / "putty");
    EXPECT_EQ(FindPutty(own, ""), std::nullopt);
    fs::create_directories(own / "putty"); // a folder of that name is no program
    // Only a folder in the program folder and only a non-executable file on the path, so nothing
    // qualifies.
    EXPECT_EQ(FindPutty(own, first.string()), std::nullopt);
    fs::remove(own / "putty");
    MakeProgram(own / "putty");
    // An executable in the program folder wins over every search path entry.
    EXPECT_EQ(FindPutty(own, path), own / "putty");
}

TEST(PuttyCommandTest, RefusesWhatPuttyCouldTakeForSomethingElse)
{
    struct Case {
        std::string address;
        std::string user;
        std::string problem;
    };
    // A dash inside a user name is allowed and only a leading one is refused; the address must be
    // a strict dotted quad, so a host name or a zero-padded octet is refused too.
    for (const Case& c : {
             Case { "192.168.1.20", "root", "" },
             Case { "192.168.1.20", "", "" }, // asked for later
             Case { "192.168.1.20", "ro-ot", "" },
             Case { "unit.local", "root", "Cannot start PuTTY: \"unit.local\" is not a dotted IPv4 address." },
             Case {
                 "-oProxyCommand=x", "root", "Cannot start PuTTY: \"-oProxyCommand=x\" is not a dotted IPv4 address." },
             Case { "192.168.1.020", "root", "Cannot start PuTTY: \"192.168.1.020\" is not a dotted IPv4 address." },
             Case { "", "root", "Cannot start PuTTY: \"\" is not a dotted IPv4 address." },
             Case { "192.168.1.20", "-load", "Cannot start PuTTY: the user name must not begin with \"-\"." },
         })
        EXPECT_EQ(PuttyLaunchProblem(c.address, c.user), c.problem) << c.address << " " << c.user;
    // The password never appears among the arguments; only the path of the file to read it from
    // does.
    EXPECT_EQ(PuttyArguments("10.0.0.7", "admin", "/run/x/password"),
        (std::vector<std::string> { "-ssh", "10.0.0.7", "-P", "22", "-l", "admin", "-pwfile", "/run/x/password" }));
}

TEST(PuttyInformationTest, ReadsTheLoginAndBlanksOnlyThePassword)
{
    TempFolder temp;
    const fs::path file = temp / kPuttyInformationFile;
    EXPECT_TRUE(ReadPuttyInformation(file).userName.empty());
    // A 300-character password is read back cut to 255 characters.
    const std::string longPassword(300, 'p');
    TempFolder::WriteFile(file, "[Infor]\r\nUserName=root\r\nPassword=" + longPassword + "\r\n[Other]\r\nKey=1\r\n");
    fs::permissions(file, fs::perms::owner_read);
    const PuttyLogin login = ReadPuttyInformation(file);
    EXPECT_EQ(login.userName, "root");
    EXPECT_EQ(login.password, std::string(255, 'p'));
    ASSERT_TRUE(BlankPuttyPassword(file)); // the read made the file writable again
    // Only the Password value is emptied; the user name, the other section and the CRLF line ends
    // stay as they were.
    EXPECT_EQ(TempFolder::ReadFile(file), "[Infor]\r\nUserName=root\r\nPassword=\r\n[Other]\r\nKey=1\r\n");
}

// The pipe as its reader sees it.
struct Seen {
    bool fifo = false;
    unsigned pipeMode = 0;
    unsigned folderMode = 0;
    std::string text;
};

// Takes the mode bits of the pipe and its folder before opening, since the writer removes both
// when done; opening a FIFO blocks until a writer opens the other end, and the loop reads to end
// of file. If open fails the text stays empty.
Seen ReadOnce(const fs::path& pipe)
{
    Seen seen;
    struct stat info { };
    if (stat(pipe.c_str(), &info) == 0) {
        seen.fifo = S_ISFIFO(info.st_mode);
        // 07777 keeps the permission, set-id and sticky bits and drops the file-type bits.
        seen.pipeMode = info.st_mode & 07777;
    }
    if (stat(pipe.parent_path().c_str(), &info) == 0)
        seen.folderMode = info.st_mode & 07777;
    const int fd = open(pipe.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return seen;
    char buffer[512];
    ssize_t got = 0;
    while ((got = read(fd, buffer, sizeof buffer)) > 0)
        seen.text.append(buffer, static_cast<std::size_t>(got));
    close(fd);
    return seen;
}

TEST(PuttyPasswordPipeTest, WritesOnceToTheReaderThenLeavesNothing)
{
    TempFolder base;
    std::promise<Outcome> finished;
    // Quotes, a semicolon and a dollar sign show the password is passed on as plain bytes with no
    // quoting.
    PuttyPasswordPipe pipe(base.Path(), "s3cret;'\"$x", {}, [&finished](Outcome o) { finished.set_value(o); });
    const fs::path path = pipe.Path();
    ASSERT_FALSE(path.empty());
    // The pipe sits in its own subfolder of base, hence the grandparent comparison.
    EXPECT_EQ(path.parent_path().parent_path(), base.Path());
    // The reader may open before the writer starts waiting: its open blocks until then.
    auto reader = std::async(std::launch::async, [path] { return ReadOnce(path); });
    // Gives the reader time to reach its blocking open before Start.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_TRUE(pipe.Start());
    const Seen seen = reader.get();
    EXPECT_TRUE(seen.fifo);
    EXPECT_EQ(seen.pipeMode, 0600u);
    EXPECT_EQ(seen.folderMode, 0700u);
    // One newline is appended after the password.
    EXPECT_EQ(seen.text, "s3cret;'\"$x\n");
    EXPECT_EQ(finished.get_future().get(), Outcome::Delivered);
    // An empty base means both the pipe and its subfolder were removed.
    EXPECT_TRUE(fs::is_empty(base.Path()));
    EXPECT_FALSE(fs::exists(path)); // a second reader finds nothing to open
}

TEST(PuttyPasswordPipeTest, EndsWithoutAReaderAndRemovesThePipe)
{
    TempFolder base;
    struct Case {
        const char* name;
        bool stop;
        Outcome outcome;
    };
    for (const Case& c : { Case { "time-out", false, Outcome::TimedOut }, Case { "stop", true, Outcome::Stopped } }) {
        std::promise<Outcome> finished;
        // In the stop case a ten-minute timeout keeps the time-out from firing first, so only Stop
        // ends the wait; otherwise 100 ms pass with no reader.
        const std::chrono::milliseconds timeout = c.stop ? std::chrono::minutes(10) : std::chrono::milliseconds(100);
        PuttyPasswordPipe pipe(
            base.Path(), "pw", { timeout, std::chrono::milliseconds(10) }, [&](Outcome o) { finished.set_value(o); });
        ASSERT_TRUE(pipe.Start());
        if (c.stop)
            pipe.Stop(1000);
        EXPECT_EQ(finished.get_future().get(), c.outcome) << c.name;
        EXPECT_EQ(pipe.GetOutcome(), c.outcome) << c.name;
        EXPECT_TRUE(fs::is_empty(base.Path())) << c.name;
    }
    // Never started: the pipe goes with the object.
    {
        // Construction already creates the pipe; destroying the object without Start removes it
        // again.
        PuttyPasswordPipe unused(base.Path(), "pw", {}, {});
        EXPECT_TRUE(fs::exists(unused.Path()));
    }
    EXPECT_TRUE(fs::is_empty(base.Path()));
    // When the base folder does not exist no pipe is made and Path is empty.
    PuttyPasswordPipe nowhere(base / "missing", "pw", {}, {});
    EXPECT_TRUE(nowhere.Path().empty());
}

TEST(PuttyPasswordPipeTest, AReaderThatLeavesEarlyEndsTheWriteWithoutHarm)
{
    TempFolder base;
    std::promise<Outcome> finished;
    // The reader opens and closes at once, so the 200-byte write may meet a pipe with no reader
    // left.
    PuttyPasswordPipe pipe(base.Path(), std::string(200, 'x'), {}, [&](Outcome o) { finished.set_value(o); });
    const fs::path path = pipe.Path();
    auto reader = std::async(std::launch::async, [path] {
        const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
        close(fd);
    });
    ASSERT_TRUE(pipe.Start());
    reader.get();
    const Outcome outcome = finished.get_future().get(); // the write may land before the close
    // Either outcome is accepted; the test requires only that the writer finishes and the folder
    // is cleaned up.
    EXPECT_TRUE(outcome == Outcome::Delivered || outcome == Outcome::Failed);
    EXPECT_TRUE(fs::is_empty(base.Path()));
}

} // namespace
