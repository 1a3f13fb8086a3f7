/*
 * Implements the password pipe: the constructor makes a private folder and a FIFO in it and keeps
 * the password with a line end, Run on the worker thread delivers it through Deliver, and Remove
 * deletes pipe and folder from the constructor's failure path, from Deliver, from Run and from the
 * destructor. Password copies are wiped with explicit_bzero once no longer needed, and the outcome
 * is stored before the finished callback runs.
 */
#include "administration/putty/PuttyPasswordPipe.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr uint32_t kStopTimeoutMs = 1000;

// A reader that closes early must end the write with EPIPE, not the program with SIGPIPE: the signal is
// blocked on this thread and a pending one taken before the thread ends.
class SigpipeBlock {
public:
    SigpipeBlock()
    {
        sigemptyset(&m_set);
        sigaddset(&m_set, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &m_set, nullptr);
    }
    ~SigpipeBlock()
    {
        const timespec none {};
        // A zero time-out makes sigtimedwait take a pending SIGPIPE without waiting; the loop ends
        // once none is left.
        while (sigtimedwait(&m_set, nullptr, &none) == SIGPIPE) { }
    }
    SigpipeBlock(const SigpipeBlock&) = delete;
    SigpipeBlock& operator=(const SigpipeBlock&) = delete;

private:
    sigset_t m_set {};
};

// Continues after partial writes and retries on EINTR; an error such as EPIPE from a reader that
// closed, or a zero write, ends with false.
bool WriteAll(int fd, const std::string& text)
{
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t written = write(fd, text.data() + done, text.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        done += static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

PuttyPasswordPipe::PuttyPasswordPipe(
    const std::filesystem::path& base, std::string password, Settings settings, Finished finished)
    : m_settings(settings)
    , m_finished(std::move(finished))
{
    m_password.reserve(password.size() + 1);
    m_password.append(password).push_back('\n');
    // The by-value parameter is wiped so only m_password holds the text.
    explicit_bzero(password.data(), password.size());
    SetName("PuttyPasswordPipe");
    std::string pattern = (base / "halvoran-putty-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern then holds the folder's real name.
    if (mkdtemp(pattern.data()) == nullptr) // mode 0700
        return;
    m_folder = pattern;
    const std::filesystem::path pipe = m_folder / "password";
    // On failure the empty folder is removed and m_pipe stays empty, which Path() reports.
    if (mkfifo(pipe.c_str(), 0600) != 0) {
        Remove();
        return;
    }
    m_pipe = pipe;
}

PuttyPasswordPipe::~PuttyPasswordPipe()
{
    // Stop comes first so the worker no longer uses the members when they are removed and wiped.
    Stop(kStopTimeoutMs);
    Remove();
    explicit_bzero(m_password.data(), m_password.size());
}

std::filesystem::path PuttyPasswordPipe::DefaultBase()
{
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code error;
    // An empty or non-folder $XDG_RUNTIME_DIR falls back to the temporary folder; the error_code
    // overloads keep both lookups from throwing.
    if (runtime != nullptr && *runtime != '\0' && std::filesystem::is_directory(runtime, error))
        return runtime;
    return std::filesystem::temp_directory_path(error);
}

void PuttyPasswordPipe::Run()
{
    SetState(StateRunning);
    const Outcome outcome = Deliver();
    // Deliver leaves the pipe in place on its early failure and time-out paths, so Run removes
    // again; repeated calls are harmless as Remove ignores errors.
    Remove();
    explicit_bzero(m_password.data(), m_password.size());
    // Stored before m_finished, so GetOutcome already reports it when the callback runs.
    m_outcome.store(outcome);
    if (m_finished)
        m_finished(outcome);
    SetState(StateStopped);
}

PuttyPasswordPipe::Outcome PuttyPasswordPipe::Deliver()
{
    if (m_pipe.empty())
        return Outcome::Failed;
    const SigpipeBlock noSigpipe;
    const auto deadline = std::chrono::steady_clock::now() + m_settings.timeout;
    // fd stays -1 until an open finds a reader; O_NOFOLLOW makes the open refuse a symbolic link
    // at the pipe's path.
    int fd = -1;
    // Without a reader the open fails with ENXIO; a reader blocked in its own open counts as one.
    while ((fd = open(m_pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW)) < 0) {
        // Any open error other than a missing reader or an interrupt is final.
        if (errno != ENXIO && errno != EINTR)
            return Outcome::Failed;
        if (std::chrono::steady_clock::now() >= deadline)
            return Outcome::TimedOut;
        // With the default settings, 30 s at 20 ms per retry gives about 1500 tries; a true return
        // from SleepUnlessStopped ends the wait as Stopped.
        if (SleepUnlessStopped(static_cast<uint32_t>(m_settings.retry.count())))
            return Outcome::Stopped;
    }
    Remove(); // the reader holds it open; nobody else gets to
    const bool written = WriteAll(fd, m_password);
    close(fd);
    return written ? Outcome::Delivered : Outcome::Failed;
}

void PuttyPasswordPipe::Remove()
{
    std::error_code ignored;
    if (!m_pipe.empty())
        std::filesystem::remove(m_pipe, ignored);
    // The folder goes after the pipe, since a folder that still holds the pipe cannot be removed.
    if (!m_folder.empty())
        std::filesystem::remove(m_folder, ignored);
}
