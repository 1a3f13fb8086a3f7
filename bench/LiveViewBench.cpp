// Decode and compose of one live picture against libjpeg-turbo decoding the same picture alone: the view
// worker decodes a 1920x1080 JPEG into 24-bit rows and hands them to the live view, which fits them into
// its back buffer. Compare DecodeAndCompose with DecodeAlone (goal: at most 1.3 times).
#include "bench/CameraPicture.h"

#include "console/controls/CBmpStatic.h"

#include <benchmark/benchmark.h>
#include <turbojpeg.h>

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
BENCHMARK(ComposeOnly)->Args({ 640, 360 })->Args({ 1920, 1080 })->Unit(benchmark::kMillisecond);

} // namespace
