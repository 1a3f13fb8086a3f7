/*
 * Runs helper programs for tests as child processes. ChildProcess forks, can give the child its
 * own mount namespace with bind mounts, and sends the child's output and errors into a pipe.
 * WaitForLine reads that pipe line by line, ExitStatus polls without blocking, and Stop ends and
 * reaps the child. RunProgram runs a program to its end with the output thrown away. FindProgram
 * looks a name up along PATH and then the sbin folders.
 */
#include "tests/foundation/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

std::vector<char*> ArgumentVector(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    // execv needs a null-terminated array; the pointers point into args, so args must outlive the
    // array.
    argv.push_back(nullptr);
    return argv;
}

// Runs in the forked child: only system calls from here to exec.
[[noreturn]] void ExecChild(char* const* argv, const std::vector<ChildProcess::BindMount>& mounts, int output)
{
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Input comes from /dev/null, so the child never waits on the test's terminal; dup2 copies do
    // not keep O_CLOEXEC, so descriptors 0 to 2 survive exec.
    const int input = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::dup2(input, STDIN_FILENO);
    ::dup2(output, STDOUT_FILENO);
    ::dup2(output, STDERR_FILENO);
    if (!mounts.empty()) {
        // A new mount namespace with every mount made private, recursively, keeps the bind mounts
        // from reaching the parent's view of the file system.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            ::_exit(ChildProcess::kNamespaceFailed);
        for (const ChildProcess::BindMount& mount : mounts)
            if (::mount(mount.source.c_str(), mount.target.c_str(), nullptr, MS_BIND, nullptr) != 0)
                ::_exit(ChildProcess::kNamespaceFailed);
    }
    ::execv(argv[0], argv);
    ::_exit(127);
}

} // namespace

bool ChildProcess::Start(const std::vector<std::string>& args, const std::vector<BindMount>& mounts)
{
    // Stop first, so any earlier child is ended and its pipe closed before the fields are reused.
    Stop();
    int pipeEnds[2];
    // With O_CLOEXEC both pipe ends close at exec, except the write end copied onto the child's
    // output and error.
    if (args.empty() || ::pipe2(pipeEnds, O_CLOEXEC) != 0)
        return false;
    std::vector<char*> argv = ArgumentVector(args);
    m_pid = ::fork();
    if (m_pid == 0)
        ExecChild(argv.data(), mounts, pipeEnds[1]);
    ::close(pipeEnds[1]);
    // The parent has closed its write end, so a read sees end of file once the child's copies
    // close.
    m_output = pipeEnds[0];
    m_exitStatus = -1;
    m_pending.clear();
    // fork gives -1 on failure, so m_pid decides the result.
    return m_pid > 0;
}

std::string ChildProcess::WaitForLine(const std::string& prefix, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Whole lines are taken off the buffer, and lines without the prefix are dropped; a
        // partial line stays for the next read.
        for (std::size_t end; (end = m_pending.find('\n')) != std::string::npos;) {
            std::string line = m_pending.substr(0, end);
            m_pending.erase(0, end + 1);
            // A match at position 0 only, which makes this a starts-with test.
            if (line.rfind(prefix, 0) == 0)
                return line;
        }
        // The time left is worked out again on each round, so the whole wait stays within
        // timeoutMs.
        const auto left
            = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd entry { m_output, POLLIN, 0 };
        if (left.count() <= 0 || ::poll(&entry, 1, static_cast<int>(left.count())) <= 0)
            return {};
        char chunk[4096];
        const ssize_t n = ::read(m_output, chunk, sizeof chunk);
        // 0 means the child closed its output; any partial line is not returned.
        if (n <= 0)
            return {};
        m_pending.append(chunk, static_cast<std::size_t>(n));
    }
}

int ChildProcess::ExitStatus()
{
    int status = 0;
    if (m_pid > 0 && ::waitpid(m_pid, &status, WNOHANG) == m_pid) {
        m_pid = -1;
        // A normal exit gives its code, and a signal gives 128 plus its number, so SIGTERM, 15,
        // gives 143; the value is kept because the child can be reaped only once, and it is -1
        // while the child runs.
        m_exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return m_exitStatus;
}

void ChildProcess::Stop()
{
    if (m_pid > 0) {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
        m_pid = -1;
    }
    if (m_output >= 0) {
        ::close(m_output);
        m_output = -1;
    }
}

int RunProgram(const std::vector<std::string>& args)
{
    std::vector<char*> argv = ArgumentVector(args);
    const std::vector<ChildProcess::BindMount> noMounts;
    const int output = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    const pid_t pid = ::fork();
    if (pid == 0)
        ExecChild(argv.data(), noMounts, output);
    ::close(output);
    int status = 0;
    // -1 covers a failed fork, a failed wait and death by a signal.
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

std::string FindProgram(const std::string& name)
{
    const char* path = std::getenv("PATH");
    // The sbin folders are searched last even when PATH lacks them; an unset PATH leaves a leading
    // empty entry.
    std::istringstream folders(std::string(path != nullptr ? path : "") + ":/usr/sbin:/sbin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        // Empty entries are skipped rather than taken as the current folder.
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate.string();
    }
    return {};
}
