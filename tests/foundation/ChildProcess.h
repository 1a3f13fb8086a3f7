#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

// A helper program run by a test: its output is read through a pipe, and it is ended by SIGTERM
// when the object goes (or when the test process dies).
class ChildProcess {
public:
    struct BindMount {
        std::string source;
        std::string target;
    };
    // Exit status of a child that could not set up its private mount namespace.
    static constexpr int kNamespaceFailed = 126;

    ChildProcess() = default;
    ~ChildProcess() { Stop(); }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Starts the program at args[0] with stdout and stderr into the pipe. With bind mounts it runs in a
    // private mount namespace in which each source is mounted over its target; nothing outside changes.
    bool Start(const std::vector<std::string>& args, const std::vector<BindMount>& mounts = {});
    // Reads output until a line starts with prefix and returns that line; empty after timeoutMs or at the end.
    std::string WaitForLine(const std::string& prefix, int timeoutMs);
    // The exit status once the child has ended, else -1.
    int ExitStatus();
    void Stop();

private:
    pid_t m_pid = -1;
    int m_output = -1;
    int m_exitStatus = -1;
    std::string m_pending;
};

// Runs a program to its end with its output discarded: its exit status, or -1 when it could not run.
int RunProgram(const std::vector<std::string>& args);
// The program's path from PATH, /usr/sbin or /sbin; empty when it is not installed.
std::string FindProgram(const std::string& name);
