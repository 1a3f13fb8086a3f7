// Writing a document into ZqvMemFile: time per byte must stay flat as the document grows
// (linear growth of the buffer, not quadratic copying). Compare the per-byte rate across sizes.
#include "foundation/ZqvMemFile.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

void WriteDocument(benchmark::State& state)
{
    const auto total = static_cast<int64_t>(state.range(0));
    const char line[] = "Key0123=Value with some text\r\n";
    const auto lineLength = static_cast<int32_t>(std::strlen(line));
    for (auto _ : state) {
        ZqvMemFile file;
        for (int64_t written = 0; written < total; written += lineLength)
            file.Write(line, lineLength);
        benchmark::DoNotOptimize(file.Data());
    }
    state.SetBytesProcessed(state.iterations() * total);
}

// Physical limit: appending the same lines to a buffer reserved up front.
void WritePreallocated(benchmark::State& state)
{
    const auto total = static_cast<std::size_t>(state.range(0));
    const char line[] = "Key0123=Value with some text\r\n";
    const std::size_t lineLength = std::strlen(line);
    std::vector<char> buffer(total + lineLength);
    for (auto _ : state) {
        std::size_t written = 0;
        for (; written < total; written += lineLength)
            std::memcpy(buffer.data() + written, line, lineLength);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(total));
}

} // namespace

BENCHMARK(WriteDocument)->Arg(1 << 20)->Arg(10 << 20)->Arg(40 << 20)->Arg(80 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK(WritePreallocated)->Arg(10 << 20)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
