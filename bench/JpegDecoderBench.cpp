// Decoding one 1920x1080 frame through the zqvJpegLibDecoder functions against TurboJPEG decoding the same
// frame into a buffer of its own: the handle's share (header, row buffer, padding) should stay near zero.
// Compare ZqvJpegLib64 with TurboJpegAlone for the same argument (0 colour, 1 grey).
#include "platform/ZqvJpegLib64.h"

#include <turbojpeg.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;

// A camera-like frame: smooth gradients with some texture, 4:2:0 colour or grey, quality 85.
std::vector<uint8_t> EncodeFrame(bool grey)
{
    const int format = grey ? TJPF_GRAY : TJPF_RGB;
    const int pixelSize = tjPixelSize[format];
    std::vector<uint8_t> pixels(static_cast<std::size_t>(kWidth * kHeight * pixelSize));
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            for (int c = 0; c < pixelSize; ++c) {
                const int value = (x / 4 + y / 3 + c * 40 + ((x * 7 + y * 13) % 17)) & 0xFF;
                pixels[static_cast<std::size_t>((y * kWidth + x) * pixelSize + c)] = static_cast<uint8_t>(value);
            }
        }
    }
    const tjhandle encoder = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(
        encoder, pixels.data(), kWidth, 0, kHeight, format, &jpeg, &size, grey ? TJSAMP_GRAY : TJSAMP_420, 85, 0);
    std::vector<uint8_t> bytes(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(encoder);
    return bytes;
}

void ZqvJpegLib64(benchmark::State& state)
{
    const std::vector<uint8_t> jpeg = EncodeFrame(state.range(0) == 1);
    ZqvJpegDecoder* decoder = zqvJpegLibDecoder_CreateHandle();
    for (auto _ : state) {
        int32_t width = 0;
        int32_t height = 0;
        int32_t size = 0;
        int32_t components = 0;
        uint8_t* pixels = nullptr;
        if (!zqvJpegLibDecoder_DecodeHeader(
                decoder, jpeg.data(), static_cast<int32_t>(jpeg.size()), width, height, size, components)
            || zqvJpegLibDecoder_DecodeData(decoder, pixels, 1, 1) != 1) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(pixels);
    }
    zqvJpegLibDecoder_DestroyHandle(decoder);
}

// The limit: TurboJPEG alone, into a buffer it keeps, with the same row layout.
void TurboJpegAlone(benchmark::State& state)
{
    const bool grey = state.range(0) == 1;
    const std::vector<uint8_t> jpeg = EncodeFrame(grey);
    const int pitch = grey ? kWidth : (kWidth * 3 + 3) / 4 * 4;
    std::vector<uint8_t> rows(static_cast<std::size_t>(pitch * kHeight));
    const tjhandle decoder = tjInitDecompress();
    for (auto _ : state) {
        if (tjDecompress2(decoder, jpeg.data(), jpeg.size(), rows.data(), kWidth, pitch, kHeight,
                grey ? TJPF_GRAY : TJPF_BGR, TJFLAG_BOTTOMUP)
            != 0) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(rows.data());
    }
    tjDestroy(decoder);
}

} // namespace

BENCHMARK(ZqvJpegLib64)->Arg(0)->Arg(1)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK(TurboJpegAlone)->Arg(0)->Arg(1)->MinTime(2.0)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
