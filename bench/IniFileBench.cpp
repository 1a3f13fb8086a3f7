// Parsing an INI document must stay linear: time per byte stays flat as the document grows. The limit is a
// plain scan of the same bytes for line ends.
#include "foundation/ZqvIniFile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

namespace {

std::string Document(std::size_t size)
{
    std::string text;
    for (int section = 0; text.size() < size; ++section) {
        text += "[Section" + std::to_string(section) + "]\r\n";
        for (int key = 0; key < 20; ++key)
            text += "Key" + std::to_string(key) + " = Value with some text\r\n";
    }
    return text;
}

void ParseDocument(benchmark::State& state)
{
    const std::string text = Document(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        ZqvIniFile ini;
        ini.ParseFromMemory(text.data(), static_cast<int32_t>(text.size()));
        benchmark::DoNotOptimize(ini.Sections().data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void ScanLineEnds(benchmark::State& state)
{
    const std::string text = Document(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(std::count(text.begin(), text.end(), '\n'));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

} // namespace

BENCHMARK(ParseDocument)->Arg(1 << 20)->Arg(10 << 20)->Arg(40 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(ScanLineEnds)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
