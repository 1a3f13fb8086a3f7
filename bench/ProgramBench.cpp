// The program's stream paths against the simulated unit of tools/unit-sim on loopback, through the main
// window connected to it:
// - TwoStreams: two 1920x1080 streams at 25 frames a second, frames sent against frames painted per view,
//   resident memory over the run;
// - ReceiveToPaint: the last byte of a frame message sent -> the infrared view's paint of its picture,
//   against decoding, composing and painting that picture alone into the same view (vs_alone);
// - SlowUnit: Connect and status polls against a unit that drips its replies, with the longest stall of the
//   UI thread;
// - PlateReads: plate reads offered at a steady rate or pushed back to back -> record file and plate text
//   shown, with the longest stall of the UI thread meanwhile;
// - ViewWorkerDraw against DecodeAlone: one picture copied, decoded and composed by a view worker against
//   libjpeg-turbo decoding it alone.
#include "bench/CameraPicture.h"
#include "bench/ResidentMemory.h"

#include "console/BgrJpegDecoder.h"
#include "console/ConsoleValues.h"
#include "console/controls/CBmpStatic.h"
#include "console/CVarnixHalvoranDlg_Custom.h"
#include "console/ZqvThreadViewVideoFrame.h"
#include "platform/ProgramFolder.h"

#include "sim/SimCommandIds.h"
#include "sim/SimJpeg.h"
#include "sim/SimPlateBodies.h"
#include "sim/SimStreamMessages.h"
#include "sim/SimUnit.h"
#include "sim/UnitSimCommands.h"
#include "sim/UnitSimOptions.h"
#include "sim/UnitSimStreamer.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include <cstdlib>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto at = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1));
    return values[at];
}

// Runs the UI thread's event loop until done() or the time is up; false on time-out. (QTest's waits
// sleep between passes of the loop, which would hold back the paints measured here.)
bool WaitFor(const std::function<bool()>& done, int timeoutMs)
{
    QEventLoop loop;
    QTimer check;
    check.setTimerType(Qt::PreciseTimer);
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    check.start(1);
    if (!done())
        loop.exec();
    return done();
}

void Wait(int ms)
{
    WaitFor([] { return false; }, ms);
}

// Counts the paints of a widget and keeps the time of the last one.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int count = 0;
    Clock::time_point last;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++count;
            last = Clock::now();
        }
        return false;
    }
};

// The longest gap between the ticks of a 5 ms timer on the UI thread.
class StallMeter : public QObject {
public:
    StallMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(5);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const auto now = Clock::now();
            longest = std::max(longest, now - m_last);
            m_last = now;
        });
        m_last = Clock::now();
        m_timer.start();
    }
    Clock::duration longest {};

private:
    QTimer m_timer;
    Clock::time_point m_last;
};

// A simulated unit answering every command, and the main window connected to it in a folder of its own.
class ConnectedWindow {
public:
    // beforeConnect: called when the window is shown, before Connect is clicked.
    explicit ConnectedWindow(bool video, const std::function<void(SimUnit&)>& beforeConnect = {})
        : m_folder(MakeFolder())
        , m_state(Options())
    {
        g_strAppFolder = m_folder + "/";
        g_iNextRecordNumber = 0; // a fresh folder: its record numbers start at 0
        UnitSimCommands::Install(unit, m_state.Context());
        CVarnixHalvoranDlg_Custom::Settings settings;
        settings.startupDelay = std::chrono::milliseconds(0);
        window = std::make_unique<CVarnixHalvoranDlg_Custom>(nullptr, settings);
        window->resize(1480, 900);
        window->show();
        WaitFor([this] { return window->isEnabled(); }, 5000);
        if (beforeConnect)
            beforeConnect(unit);
        window->findChild<QLineEdit*>("editAddress")->setText(QString::fromStdString(unit.Address()));
        window->findChild<QCheckBox*>("checkDisableVideo")->setChecked(!video);
        window->findChild<QPushButton*>("buttonConnect")->click();
        WaitFor([this] { return !window->IsConnecting(); }, 30000);
    }
    ~ConnectedWindow()
    {
        window.reset();
        unit.Stop();
        std::filesystem::remove_all(m_folder);
    }

    UnitSimOptions Options() const
    {
        UnitSimOptions options;
        options.address = unit.Address();
        options.platesPerSecond = 0;
        return options;
    }
    CBmpStatic* View(const char* name) const { return window->findChild<CBmpStatic*>(name); }
    const std::string& Folder() const { return m_folder; }

    SimUnit unit;
    std::unique_ptr<CVarnixHalvoranDlg_Custom> window;

private:
    static std::string MakeFolder()
    {
        std::string folder = (std::filesystem::temp_directory_path() / "halvoran-bench-XXXXXX").string();
        if (mkdtemp(folder.data()) == nullptr)
            return {};
        return folder;
    }

    std::string m_folder;
    UnitSimState m_state;
};

void TwoStreams(benchmark::State& state)
{
    for (auto _ : state) {
        ConnectedWindow connected(true);
        if (!connected.window->IsConnected()) {
            state.SkipWithError("not connected");
            return;
        }
        PaintCounter infrared(connected.View("viewInfrared"));
        PaintCounter colour(connected.View("viewColour"));
        UnitSimOptions options = connected.Options();
        options.width = kWidth;
        options.height = kHeight;
        options.fps = 25;
        UnitSimStreamer streamer(connected.unit, options, {});
        streamer.Start();
        Wait(2000); // buffers grow to their size
        const long residentBefore = ResidentKib();
        const uint64_t sentBefore = streamer.FramesSent();
        const int paintedBefore[2] = { infrared.count, colour.count };
        const auto seconds = static_cast<int>(state.range(0));
        Wait(seconds * 1000);
        const auto sent = static_cast<double>(streamer.FramesSent() - sentBefore);
        state.counters["sent_fps"] = sent / seconds;
        state.counters["painted_fps_infrared"] = static_cast<double>(infrared.count - paintedBefore[0]) / seconds;
        state.counters["painted_fps_colour"] = static_cast<double>(colour.count - paintedBefore[1]) / seconds;
        state.counters["resident_growth_kib"] = static_cast<double>(ResidentKib() - residentBefore);
        connected.unit.Stop();
        streamer.Stop();
    }
}

// Milliseconds of each of count passes: decode at the view's size, compose, paint.
std::vector<double> DrawAlone(const std::vector<uint8_t>& jpeg, CBmpStatic& view, int count)
{
    BgrJpegDecoder decoder;
    std::vector<double> times;
    for (int i = 0; i < count; ++i) {
        const auto begin = Clock::now();
        int32_t width = 0;
        int32_t height = 0;
        BgrPicture picture;
        if (!decoder.ReadHeader(jpeg.data(), static_cast<int32_t>(jpeg.size()), width, height))
            return {};
        const QSize cover = view.CoverSize(width, height);
        if (!decoder.DecodeData(picture, cover.width(), cover.height()))
            return {};
        view.ShowFrame(picture.bits, picture.size, picture.width, picture.height, width, height);
        view.repaint();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
    return times;
}

void ReceiveToPaint(benchmark::State& state)
{
    SimJpeg jpeg;
    SimFrame frame;
    frame.infrared.bytes = jpeg.TestPattern(kWidth, kHeight, 0);
    frame.colour.bytes = jpeg.GreyPicture(kWidth, kHeight);
    const std::vector<uint8_t> message = SimMessages::FrameMessage(frame);
    for (auto _ : state) {
        ConnectedWindow connected(true);
        if (!connected.window->IsConnected() || !connected.unit.Live().WaitForReceiver(5000)) {
            state.SkipWithError("not connected");
            return;
        }
        PaintCounter infrared(connected.View("viewInfrared"));
        std::vector<double> latencies;
        const auto frames = static_cast<int>(state.range(0));
        for (int i = 0; i < frames; ++i) {
            const int painted = infrared.count;
            connected.unit.Live().Push(message);
            const auto sent = Clock::now();
            if (!WaitFor([&] { return infrared.count > painted; }, 2000)) {
                state.SkipWithError("frame not painted");
                return;
            }
            if (i >= 5) // the first frames grow the buffers
                latencies.push_back(std::chrono::duration<double, std::milli>(infrared.last - sent).count());
            Wait(40); // 25 frames a second
        }
        state.counters["median_ms"] = Percentile(latencies, 0.5);
        state.counters["p99_ms"] = Percentile(latencies, 0.99);
        // The same picture decoded, composed and painted into the same view alone, as its view worker and
        // the UI thread do it.
        const double alone = Percentile(DrawAlone(frame.infrared.bytes, *connected.View("viewInfrared"), frames), 0.5);
        state.counters["alone_ms"] = alone;
        state.counters["vs_alone"] = alone > 0 ? Percentile(latencies, 0.5) / alone : 0;
    }
}

// A unit that drips every reply of Connect and of the status poll 16 bytes every range(0) ms: Connect,
// then range(1) seconds of polls, with the longest stall of the UI thread over both.
void SlowUnit(benchmark::State& state)
{
    const auto dripMs = static_cast<int32_t>(state.range(0));
    for (auto _ : state) {
        std::optional<StallMeter> stalls;
        QElapsedTimer clock;
        ConnectedWindow connected(false, [&](SimUnit& unit) {
            for (const int32_t command :
                { kCmdGetRecoveryMode, kCmdGetRealtimeStatus, kCmdGetAppName, kCmdGetVersionInfo, kCmdGetStatus })
                unit.SetFault(SimBoard::Main, command, SimFault::Drip(dripMs, 16));
            stalls.emplace();
            clock.start();
        });
        state.counters["connect_s"] = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        if (!connected.window->IsConnected()) {
            state.SkipWithError("not connected");
            return;
        }
        Wait(static_cast<int>(state.range(1)) * 1000);
        state.counters["ui_stall_max_ms"] = std::chrono::duration<double, std::milli>(stalls->longest).count();
    }
}

// Record files written so far (the folder itself keeps only the newest 100 plate reads).
std::size_t StoredRecords()
{
    return static_cast<std::size_t>(g_iNextRecordNumber.load());
}

// Reads offered at a steady rate, or back to back without pacing (range(1) 0): the plate receiver waits for a
// package of its pool to come back rather than drop a read, so none may be lost at any rate.
void PlateReads(benchmark::State& state)
{
    SimJpeg jpeg;
    const auto reads = static_cast<int>(state.range(0));
    const auto perSecond = static_cast<int>(state.range(1));
    std::vector<std::vector<uint8_t>> messages;
    SimPlateRead read;
    read.overview = jpeg.TestPattern(640, 360, 0);
    read.plateWidth = 160;
    read.plateHeight = 40;
    read.platePixels.assign(160u * 40u, 200);
    read.charHeight = 30;
    for (int i = 0; i < reads; ++i) {
        char plate[16];
        std::snprintf(plate, sizeof plate, "P%05d", i);
        read.plate = plate;
        messages.push_back(SimMessages::Message(kMsgPlateRead, SimPlateBodies::PlateRead(read)));
    }
    for (auto _ : state) {
        ConnectedWindow connected(false);
        if (!connected.window->IsConnected() || !connected.unit.Plate().WaitForReceiver(5000)) {
            state.SkipWithError("not connected");
            return;
        }
        auto* label = connected.window->findChild<QLabel*>("labelPlateText");
        const QString last = QString::fromStdString(read.plate);
        StallMeter stalls;
        QElapsedTimer clock;
        clock.start();
        std::thread pusher([&] {
            const auto begin = Clock::now();
            for (std::size_t i = 0; i < messages.size(); ++i) {
                if (perSecond > 0)
                    std::this_thread::sleep_until(begin + std::chrono::microseconds(1'000'000 / perSecond) * i);
                connected.unit.Plate().Push(messages[i]);
            }
        });
        WaitFor([&] { return label->text() == last && StoredRecords() == messages.size(); },
            (perSecond > 0 ? reads * 1000 / perSecond : 0) + 30000);
        const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
        pusher.join();
        const auto stored = static_cast<double>(StoredRecords());
        state.counters["offered_per_s"] = perSecond;
        state.counters["stored_per_s"] = stored / seconds;
        state.counters["lost"] = reads - stored;
        state.counters["last_shown"] = label->text() == last ? 1 : 0;
        state.counters["ui_stall_max_ms"] = std::chrono::duration<double, std::milli>(stalls.longest).count();
    }
}

// range(0) 0: the infrared test pattern (one component), 1: a colour picture (three components).
const std::vector<uint8_t>& CameraJpeg(int64_t colour)
{
    static const std::vector<uint8_t> grey = SimJpeg().TestPattern(kWidth, kHeight, 0);
    return colour != 0 ? TestJpeg() : grey;
}

// libjpeg-turbo alone, bottom row first: a colour picture into 24-bit rows, the grey one into grey rows
// (range(1) 0) or into 24-bit rows (range(1) 1), as the view needs it.
void DecodeAlone(benchmark::State& state)
{
    const std::vector<uint8_t>& jpeg = CameraJpeg(state.range(0));
    const bool colour = state.range(0) != 0 || state.range(1) != 0;
    const int stride = colour ? (kWidth * 3 + 3) / 4 * 4 : kWidth;
    tjhandle handle = tjInitDecompress();
    std::vector<unsigned char> rows(static_cast<std::size_t>(stride) * kHeight);
    for (auto _ : state) {
        if (tjDecompress2(handle, jpeg.data(), jpeg.size(), rows.data(), kWidth, stride, kHeight,
                colour ? TJPF_BGR : TJPF_GRAY, TJFLAG_BOTTOMUP)
            != 0)
            state.SkipWithError(tjGetErrorStr2(handle));
    }
    tjDestroy(handle);
}

// The view worker's pass: the picture copied in, decoded, made 24-bit and composed into a 640x360 view.
void ViewWorkerDraw(benchmark::State& state)
{
    std::vector<uint8_t> jpeg = CameraJpeg(state.range(0));
    CBmpStatic view;
    view.resize(640, 360);
    view.show();
    ZqvThreadViewVideoFrame worker(true);
    worker.SetTarget(&view);
    ZqvVideoFrameBlock block {};
    block.data = jpeg.data();
    block.length = static_cast<int32_t>(jpeg.size());
    for (auto _ : state) {
        worker.PushPicture(block);
        worker.DrawNewest();
    }
}

BENCHMARK(TwoStreams)->Arg(5)->Arg(15)->Arg(45)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(SlowUnit)->Args({ 20, 5 })->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ReceiveToPaint)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlateReads)
    ->Args({ 1000, 100 })
    ->Args({ 1000, 200 })
    ->Args({ 1000, 400 })
    ->Args({ 3000, 0 })
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeAlone)->Args({ 0, 0 })->Args({ 0, 1 })->Args({ 1, 1 })->Unit(benchmark::kMillisecond);
BENCHMARK(ViewWorkerDraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
