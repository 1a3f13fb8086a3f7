// 10 MB of plain-text command output streamed from the simulated unit into the console-log window, set
// against a plain socket reading the same bytes through the same exchange in the same run. The window's
// run also records the longest time the GUI thread was away from its event loop, and whether the log holds
// every byte.
#include "administration/shell/COutputCommandLine.h"
#include "administration/shell/ShellExchange.h"
#include "platform/UiServices.h"
#include "sim/SimCommandIds.h"
#include "sim/SimShellCommand.h"
#include "sim/SimUnit.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>

namespace {

// 10 MiB, 10,485,760 bytes.
constexpr std::size_t kOutputBytes = 10u << 20;
constexpr std::size_t kLineBytes = 128;
// 10 MiB in 64 KiB pieces gives 160 chunks.
constexpr std::size_t kWriteBytes = 64u << 10;
constexpr const char* kLine = "cat big.log";

// Notes the end box of the console-log window; everything else is unused here.
class EndWatch final : public UiServices {
public:
    // Installs itself for the window's messages and uninstalls on destruction; copying is deleted
    // so only one object does each.
    EndWatch() { UiServices::Install(this); }
    ~EndWatch() override { UiServices::Install(nullptr); }
    EndWatch(const EndWatch&) = delete;
    EndWatch& operator=(const EndWatch&) = delete;

    bool finished = false;
    bool failed = false;

    void ShowMessage(QWidget*, const QString& text, const QString&, Icon) override
    {
        // Any message box is taken as the end; failed stays set once a text starting with ERROR
        // was seen.
        finished = true;
        failed = failed || text.startsWith(QStringLiteral("ERROR"));
    }
    // Answers every question as if escaped, so nothing waits on a person.
    Answer Ask(QWidget*, const Question& question) override { return EscapeAnswer(question.buttons); }
    QString ChooseOpenFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString ChooseSaveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override
    {
        return {};
    }
    QString ChooseFolder(QWidget*, const QString&, const QString&) override { return {}; }
    bool OpenUrl(const QUrl&) override { return false; }
    bool OpenDocument(const QString&) override { return false; }
    bool StartProgram(const QString&, const QStringList&) override { return false; }
};

// A unit whose line prints 10 MB of 128-byte log lines, written in 64 KiB pieces.
class BigOutputUnit {
public:
    BigOutputUnit()
        : m_unit(0, Unrecorded())
    {
        std::string text;
        text.reserve(kOutputBytes);
        // Each row is padded with 'x' or cut to 127 characters plus a newline, 128 bytes;
        // 10,485,760 / 128 is 81,920 whole lines, so the final resize cuts nothing.
        for (std::size_t line = 0; text.size() < kOutputBytes; ++line) {
            std::string row = "2026-12-17 08:00:00 line " + std::to_string(line) + " ";
            row.resize(kLineBytes - 1, 'x');
            text += row + "\n";
        }
        text.resize(kOutputBytes);
        SimShellOutput output;
        for (std::size_t at = 0; at < text.size(); at += kWriteBytes)
            output.chunks.push_back(text.substr(at, kWriteBytes));
        SimShellScript script;
        script.Set(kLine, output);
        // The unit answers kLine on the main board's remote command line with these chunks.
        m_unit.Script(SimBoard::Main, kCmdRemoteCommandLine, SimShellCommand::Handler(script));
    }
    std::string Address() const { return m_unit.Address(); }

private:
    static SimSettings Unrecorded()
    {
        SimSettings settings;
        settings.recordRequests = false;
        return settings;
    }
    SimUnit m_unit;
};

// Built on first use and kept for the process, shared by both benchmarks.
BigOutputUnit& Unit()
{
    static BigOutputUnit unit;
    return unit;
}

void BM_PlainSocketRead(benchmark::State& state)
{
    std::array<uint8_t, 64u << 10> buffer {};
    std::size_t total = 0;
    for (auto _ : state) {
        ZqvSocket socket;
        if (ShellExchange::Open(socket, Unit().Address(), ShellExchange::kPort, ShellExchange::kCommandId, kLine, {},
                kConsoleExchangeTexts)) {
            state.SkipWithError("exchange failed");
            return;
        }
        std::size_t received = 0;
        // Reads until recv returns 0 or less; the total must then be exactly kOutputBytes.
        for (int32_t n = 0; (n = socket.recv(buffer.data(), static_cast<int32_t>(buffer.size()))) > 0;)
            received += static_cast<std::size_t>(n);
        socket.close();
        if (received != kOutputBytes) {
            state.SkipWithError("bytes lost");
            return;
        }
        total += received;
    }
    // Lets the library report throughput from the bytes of all iterations.
    state.SetBytesProcessed(static_cast<int64_t>(total));
}

void BM_ConsoleLogWindow(benchmark::State& state)
{
    std::size_t total = 0;
    double longestStallMs = 0;
    double lostBytes = 0;
    for (auto _ : state) {
        EndWatch watch;
        COutputCommandLine window(kLine, Unit().Address(), false, ShellProgramSettings {});
        QEventLoop loop;
        QElapsedTimer sinceLastTurn;
        QTimer turn;
        // A zero-interval timer fires each time the loop turns; the gap between two firings is how
        // long the GUI thread was kept from its loop. The first firing only starts the timer.
        turn.setInterval(0);
        QObject::connect(&turn, &QTimer::timeout, [&] {
            if (sinceLastTurn.isValid())
                longestStallMs = std::max(longestStallMs, static_cast<double>(sinceLastTurn.nsecsElapsed()) / 1e6);
            sinceLastTurn.restart();
            // Leaves the loop once the window's end message has been shown.
            if (watch.finished)
                loop.quit();
        });
        window.show();
        turn.start();
        loop.exec();
        if (watch.failed) {
            state.SkipWithError("the line failed");
            return;
        }
        // Reading the log text is kept out of the timing; lostBytes keeps the last iteration's
        // value.
        state.PauseTiming();
        lostBytes = static_cast<double>(kOutputBytes) - static_cast<double>(window.LogText().size());
        state.ResumeTiming();
        total += kOutputBytes;
    }
    state.SetBytesProcessed(static_cast<int64_t>(total));
    // The longest stall over all iterations, in milliseconds.
    state.counters["longest_gui_stall_ms"] = longestStallMs;
    state.counters["lost_bytes"] = lostBytes;
}

BENCHMARK(BM_PlainSocketRead)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ConsoleLogWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
