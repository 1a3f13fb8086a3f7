#pragma once

#include "foundation/ZqvThread.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>

// Hands one password to another program through a named pipe, so it never appears among that program's
// arguments or in a file. The pipe (0600) lies in a folder of its own (0700) that only the user can enter.
// The worker opens the pipe for writing without blocking and retries until the reader has opened it or the
// time-out has passed; then it removes the pipe and its folder, writes the password and a line end once and
// closes. Nothing stays on disk, whatever the outcome: the pipe also goes on time-out, on Stop, and when the
// worker never started.
class PuttyPasswordPipe final : public ZqvThread {
public:
    enum class Outcome { Waiting, Delivered, TimedOut, Stopped, Failed };

    struct Settings {
        std::chrono::milliseconds timeout { 30000 };
        std::chrono::milliseconds retry { 20 };
    };

    // Called once on the worker thread when it ends.
    using Finished = std::function<void(Outcome)>;

    // Makes the folder under base and the pipe in it; Path() is empty when that failed.
    PuttyPasswordPipe(const std::filesystem::path& base, std::string password, Settings settings, Finished finished);
    ~PuttyPasswordPipe() override;

    const std::filesystem::path& Path() const { return m_pipe; }
    Outcome GetOutcome() const { return m_outcome.load(); }

    // $XDG_RUNTIME_DIR when it is set, else the system's temporary folder.
    static std::filesystem::path DefaultBase();

protected:
    void Run() override;

private:
    Outcome Deliver();
    void Remove();

    std::filesystem::path m_folder;
    std::filesystem::path m_pipe;
    std::string m_password;
    Settings m_settings;
    Finished m_finished;
    std::atomic<Outcome> m_outcome { Outcome::Waiting };
};
