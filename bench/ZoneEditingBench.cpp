// Zone editing on a live view while both streams run at 25 frames a second: the zone editor on the live
// worker, whose view workers decode 1920x1080 JPEGs handed over by a feeder at the stream's rate. Each click
// (left: a point, every eighth a right click closing the polygon) is timed from its release to the end of the
// colour view's next paint that shows it. Goal: median at most one frame interval (40 ms), and the views
// still painted at the stream's rate while the user edits (the infrared view, not clicked, counts frames
// only; the colour view's paints include those of the clicks).
#include "console/controls/CBmpStatic.h"
#include "console/controls/LiveVideoHandOver.h"
#include "console/ZqvThreadVarnixRecvLiveVideo.h"
#include "settings/zones/DlgZoneSettings.h"
#include "sim/SimJpeg.h"

#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kFrameInterval = std::chrono::milliseconds(40);

// Stamps the end of every paint of the watched view and counts them.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget& view)
        : m_view(view)
    {
        view.installEventFilter(this);
    }
    int Paints() const { return m_paints; }
    Clock::time_point LastPaintEnd() const { return m_lastEnd; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_view || event->type() != QEvent::Paint)
            return false;
        static_cast<QObject&>(m_view).event(event); // painted here, so that the time taken is the end of the paint
        m_lastEnd = Clock::now();
        ++m_paints;
        return true;
    }

private:
    QWidget& m_view;
    int m_paints = 0;
    Clock::time_point m_lastEnd {};
};

void Release(QWidget& view, QPoint point, Qt::MouseButton button)
{
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(point), view.mapToGlobal(QPointF(point)), button, button, {});
    QApplication::sendEvent(&view, &press);
    QMouseEvent release(
        QEvent::MouseButtonRelease, QPointF(point), view.mapToGlobal(QPointF(point)), button, Qt::NoButton, {});
    QApplication::sendEvent(&view, &release);
}

void ZoneClickToPaint(benchmark::State& state)
{
    SimJpeg jpeg;
    const std::vector<uint8_t> infrared = jpeg.TestPattern(1920, 1080, 0);
    const std::vector<uint8_t> colour = jpeg.GreyPicture(1920, 1080);

    QWidget owner;
    auto* lender = new LiveVideoLender(&owner);
    ZqvThreadVarnixRecvLiveVideo worker;
    lender->Lend(&worker, nullptr, nullptr);
    std::atomic<bool> stop { false };
    std::atomic<int> framesFed { 0 };
    std::thread feeder([&] {
        ZqvVideoFrame frame {};
        frame.valid = 1;
        frame.infrared.data = const_cast<uint8_t*>(infrared.data());
        frame.infrared.length = static_cast<int32_t>(infrared.size());
        frame.colour.data = const_cast<uint8_t*>(colour.data());
        frame.colour.length = static_cast<int32_t>(colour.size());
        auto next = Clock::now();
        while (!stop) {
            worker.HandleFrame(frame);
            ++framesFed;
            next += kFrameInterval;
            std::this_thread::sleep_until(next);
        }
    });

    std::vector<double> latenciesMs;
    int paints = 0;
    double seconds = 0;
    {
        auto loan = lender->Borrow();
        DlgZoneSettings dialog(UnitContext {}, *loan);
        dialog.show();
        auto& view = *dialog.findChild<CBmpStatic*>("viewColour");
        PaintWatch watch(view);
        PaintWatch framesOnly(*dialog.findChild<CBmpStatic*>("viewInfrared")); // frames only, no clicks
        const auto pump = [](Clock::duration span) {
            const auto until = Clock::now() + span;
            while (Clock::now() < until)
                QApplication::processEvents(QEventLoop::AllEvents, 5);
        };
        while (!view.IsZoneEditing())
            pump(std::chrono::milliseconds(10)); // the first frame gives the frame size

        const int firstPaints = watch.Paints();
        const int firstFramePaints = framesOnly.Paints();
        const int firstFrames = framesFed;
        const auto started = Clock::now();
        int click = 0;
        for (auto _ : state) {
            const QPoint point(view.width() / 4 + (click * 37) % (view.width() / 2),
                view.height() / 4 + (click * 53) % (view.height() / 2));
            const bool close = click % 8 == 7;
            ++click;
            const Clock::time_point sent = Clock::now();
            Release(view, point, close ? Qt::RightButton : Qt::LeftButton);
            while (watch.LastPaintEnd() <= sent)
                QApplication::processEvents(QEventLoop::AllEvents, 1);
            const double ms = std::chrono::duration<double, std::milli>(watch.LastPaintEnd() - sent).count();
            latenciesMs.push_back(ms);
            state.SetIterationTime(ms / 1000.0);
            pump(std::chrono::milliseconds(23 + click % 31)); // the user's pace, off the frame rhythm
        }
        seconds = std::chrono::duration<double>(Clock::now() - started).count();
        paints = watch.Paints() - firstPaints;
        state.counters["infrared_view_paints_per_s"] = (framesOnly.Paints() - firstFramePaints) / seconds;
        const int frames = framesFed - firstFrames;
        state.counters["frames_fed_per_s"] = frames / seconds;
        dialog.reject();
    }
    stop = true;
    feeder.join();
    lender->Withdraw();

    std::sort(latenciesMs.begin(), latenciesMs.end());
    state.counters["click_to_paint_median_ms"] = latenciesMs[latenciesMs.size() / 2];
    state.counters["click_to_paint_p90_ms"] = latenciesMs[latenciesMs.size() * 9 / 10];
    state.counters["frame_interval_ms"] = std::chrono::duration<double, std::milli>(kFrameInterval).count();
    state.counters["colour_view_paints_per_s"] = paints / seconds;
}

BENCHMARK(ZoneClickToPaint)->UseManualTime()->Iterations(200)->Unit(benchmark::kMillisecond);

} // namespace
