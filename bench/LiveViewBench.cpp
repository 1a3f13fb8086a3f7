// Decode and compose of one live picture against libjpeg-turbo decoding the same picture alone: the view
// worker decodes a 1920x1080 JPEG into 24-bit rows and hands them to the live view, which fits them into
// its back buffer. Compare DecodeAndCompose with DecodeAlone (goal: at most 1.3 times), and
// ScaledDecodeAndCompose, the main window's views decoding no larger than they draw, with DecodeAlone (goal for
// a 640x360 view: at most 0.75 times).
#include "bench/CameraPicture.h"

#include "console/BgrJpegDecoder.h"
#include "console/controls/CBmpStatic.h"

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kStride = ((kWidth * 24 + 31) / 32) * 4;

class Decoder {
public:
    Decoder()
        : m_handle(tjInitDecompress())
        , m_rows(static_cast<size_t>(kStride) * kHeight)
    {
    }
    ~Decoder() { tjDestroy(m_handle); }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    // Bottom row first, as the view worker hands the rows on.
    void Decode()
    {
        const std::vector<unsigned char>& jpeg = TestJpeg();
        if (tjDecompress2(
                m_handle, jpeg.data(), jpeg.size(), m_rows.data(), kWidth, kStride, kHeight, TJPF_BGR, TJFLAG_BOTTOMUP)
            != 0)
            throw std::runtime_error(tjGetErrorStr2(m_handle));
    }
    const std::vector<unsigned char>& Rows() const { return m_rows; }

private:
    tjhandle m_handle;
    std::vector<unsigned char> m_rows;
};

void DecodeAlone(benchmark::State& state)
{
    Decoder decoder;
    for (auto _ : state) {
        decoder.Decode();
        benchmark::DoNotOptimize(decoder.Rows().data());
    }
}

void DecodeAndCompose(benchmark::State& state)
{
    Decoder decoder;
    CBmpStatic view;
    view.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    view.show();
    for (auto _ : state) {
        decoder.Decode();
        view.ShowFrame(decoder.Rows().data(), static_cast<int32_t>(decoder.Rows().size()), kWidth, kHeight);
    }
}

// As the main window's view workers do it: decoded at the smallest scaled size that fills the view, composed
// with the frame's own size.
void ScaledDecodeAndCompose(benchmark::State& state)
{
    const std::vector<unsigned char>& jpeg = TestJpeg();
    BgrJpegDecoder decoder;
    CBmpStatic view;
    view.SetScaledDecoding(true);
    view.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    view.show();
    for (auto _ : state) {
        int32_t width = 0;
        int32_t height = 0;
        BgrPicture picture;
        if (!decoder.ReadHeader(jpeg.data(), static_cast<int32_t>(jpeg.size()), width, height)) {
            state.SkipWithError("header");
            break;
        }
        const QSize cover = view.CoverSize(width, height);
        if (!decoder.DecodeData(picture, cover.width(), cover.height())) {
            state.SkipWithError("decode");
            break;
        }
        view.ShowFrame(picture.bits, picture.size, picture.width, picture.height, width, height);
        state.counters["decoded_width"] = picture.width;
    }
}

double MedianOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// ScaledDecodeAndCompose and DecodeAlone in turns, 100 pairs, so that the load of a shared machine weighs on
// both alike: medians of each and of the per-pair ratio (scaled_vs_full).
void ScaledAgainstFullDecode(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    const std::vector<unsigned char>& jpeg = TestJpeg();
    Decoder full;
    BgrJpegDecoder decoder;
    CBmpStatic view;
    view.SetScaledDecoding(true);
    view.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    view.show();
    const auto milliseconds
        = [](Clock::duration time) { return std::chrono::duration<double, std::milli>(time).count(); };
    for (auto _ : state) {
        std::vector<double> fullTimes;
        std::vector<double> scaledTimes;
        std::vector<double> ratios;
        for (int pair = 0; pair < 100; ++pair) {
            const auto begin = Clock::now();
            full.Decode();
            const auto decoded = Clock::now();
            int32_t width = 0;
            int32_t height = 0;
            BgrPicture picture;
            decoder.ReadHeader(jpeg.data(), static_cast<int32_t>(jpeg.size()), width, height);
            const QSize cover = view.CoverSize(width, height);
            decoder.DecodeData(picture, cover.width(), cover.height());
            view.ShowFrame(picture.bits, picture.size, picture.width, picture.height, width, height);
            const auto end = Clock::now();
            fullTimes.push_back(milliseconds(decoded - begin));
            scaledTimes.push_back(milliseconds(end - decoded));
            ratios.push_back(scaledTimes.back() / fullTimes.back());
        }
        state.counters["full_ms"] = MedianOf(fullTimes);
        state.counters["scaled_ms"] = MedianOf(scaledTimes);
        state.counters["scaled_vs_full"] = MedianOf(ratios);
    }
}

void ComposeOnly(benchmark::State& state)
{
    Decoder decoder;
    decoder.Decode();
    CBmpStatic view;
    view.resize(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    view.show();
    for (auto _ : state)
        view.ShowFrame(decoder.Rows().data(), static_cast<int32_t>(decoder.Rows().size()), kWidth, kHeight);
}

BENCHMARK(DecodeAlone)->Unit(benchmark::kMillisecond);
// The main window's live view, and the full-stream window on a 1920x1080 screen.
BENCHMARK(DecodeAndCompose)->Args({ 640, 360 })->Args({ 1920, 1080 })->Unit(benchmark::kMillisecond);
BENCHMARK(ScaledDecodeAndCompose)->Args({ 640, 360 })->Args({ 1920, 1080 })->Unit(benchmark::kMillisecond);
BENCHMARK(ScaledAgainstFullDecode)
    ->Args({ 640, 360 })
    ->Args({ 800, 450 })
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ComposeOnly)->Args({ 640, 360 })->Args({ 1920, 1080 })->Unit(benchmark::kMillisecond);

} // namespace
