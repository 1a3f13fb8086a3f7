/*
 * Tests ShellQuote and the internet probe line by running real bash in a temporary folder. RunBash
 * forks, connects the child's stdout to a pipe and execs bash -c, while the parent collects
 * everything printed. Stub functions placed in front of the line replace real commands, so the
 * output shows exactly which arguments arrived.
 */
#include "administration/shell/ShellQuote.h"
#include "administration/shell/ShellLines.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// What bash prints for line, run in folder (stdout only).
std::string RunBash(const std::string& line, const std::filesystem::path& folder)
{
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return "<pipe failed>";
    const pid_t child = ::fork();
    // In the child, exit code 126 marks a failed chdir and 127 a failed exec, so the child never
    // goes on running the test's own code.
    if (child == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        if (::chdir(folder.c_str()) != 0)
            ::_exit(126);
        ::execlp("bash", "bash", "-c", line.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    std::string out;
    char buffer[512];
    ssize_t n;
    // read only sees end of file once every write end is closed, which is why the parent closes
    // its own copy before this loop.
    while ((n = ::read(pipeFds[0], buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<std::size_t>(n));
    ::close(pipeFds[0]);
    // waitpid reaps the child; its exit status is not checked.
    int status = 0;
    ::waitpid(child, &status, 0);
    return out;
}

// Prints each argument in brackets.
constexpr const char* kArgsStub = "args() { printf '[%s]' \"$@\"; }; ";

TEST(ShellQuoteTest, QuotesForThePosixShell)
{
    // The value is wrapped in single quotes, and each quote inside becomes '\'' (close, escaped
    // quote, reopen). For example, "it's" becomes 'it'\''s'.
    const struct {
        std::string value;
        std::string quoted;
    } cases[] = {
        { "", "''" },
        { "plain", "'plain'" },
        { "'", "''\\'''" },
        { "''", "''\\'''\\'''" },
        { "it's", "'it'\\''s'" },
        { "a\nb", "'a\nb'" },
        { "$HOME `id` \\ \"x\"", "'$HOME `id` \\ \"x\"'" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ShellQuote(c.value), c.quoted) << c.value;
}

TEST(ShellQuoteTest, HostileValuesReachTheCommandAsSingleUnchangedArguments)
{
    TempFolder folder;
    const std::vector<std::string> values = { "'; touch x #", "$(touch x)", "`touch x`", "a b\tc", "line\nbreak",
        "back\\slash", "\"; touch x; \"", "", "'", "''", "*", "-n" };
    for (const std::string& value : values) {
        // args prints every argument in brackets, so "[value][end]" shows the value arrived as one
        // unchanged argument. The file check after the loop shows no value ran touch.
        const std::string out = RunBash(std::string(kArgsStub) + "args " + ShellQuote(value) + " end", folder.Path());
        EXPECT_EQ(out, "[" + value + "][end]") << value;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "x"));
}

TEST(ShellQuoteTest, HostNamesOfTheInternetProbe)
{
    const struct {
        std::string host;
        bool valid;
    } cases[] = {
        { "www.example.com", true },
        { "10.0.0.1", true },
        { "my-host", true },
        { "", false },
        { "-x", false },
        { "a b", false },
        { "a;touch x", false },
        { "host'", false },
        { "h\xC3\xA9.example", false },
        { std::string(253, 'a'), true },
        { std::string(254, 'a'), false },
    };
    // Empty names, a leading '-', spaces, shell characters, quotes and non-ASCII bytes are
    // rejected; 253 characters pass and 254 do not. The probe line exists exactly for valid hosts.
    for (const auto& c : cases) {
        EXPECT_EQ(ShellLines::IsHostName(c.host), c.valid) << c.host;
        EXPECT_EQ(ShellLines::InternetProbe(c.host).has_value(), c.valid) << c.host;
    }
}

TEST(ShellQuoteTest, InternetProbeLineRunsNcWithATimeOut)
{
    TempFolder folder;
    // nc records its arguments and the request on descriptor 3 and succeeds or fails as told.
    const std::string stubs = "exec 3>&1; nc() { printf '[%s]' \"$@\" >&3; cat >&3; return $NC_STATUS; }; ";
    const auto line = ShellLines::InternetProbe("www.example.com");
    ASSERT_TRUE(line);
    // The record shows nc called with -w 10, the host and port 80 and fed the GET request. nc's
    // status picks the answer: 0 gives Online, 1 gives Offline.
    EXPECT_EQ(RunBash(stubs + "NC_STATUS=0; " + *line, folder.Path()),
        "[-w][10][www.example.com][80]GET http://www.example.com/ HTTP/1.0\r\n\r\n\nOnline\n");
    EXPECT_EQ(RunBash(stubs + "NC_STATUS=1; " + *line, folder.Path()),
        "[-w][10][www.example.com][80]GET http://www.example.com/ HTTP/1.0\r\n\r\n\nOffline\n");
}

} // namespace
