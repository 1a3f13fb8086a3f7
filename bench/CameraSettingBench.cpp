// Importing and exporting a camera-setting document at the size limit must cost at most 1.5 times what
// tinyxml2 takes to parse and to print the same document alone (the limits, measured in the same run). Each
// import prints its threshold line; run with | grep -v INFO-.
#include "settings/cameraswitching/ZqvCameraSettingManager.h"

#include <benchmark/benchmark.h>
#include <tinyxml2.h>

#include <string>

namespace {

// A document of modes with M0 commands and profiles, just below the size limit.
const std::string& Document()
{
    static const std::string text = [] {
        ZqvCameraSettingManager manager;
        CameraSettingALS mode;
        mode.m_sName = "Mode & <light>";
        mode.m_arrM0Setting = { "<AT+LED=1>", "<AT+IR=0>" };
        mode.m_staticProfile.m_arrIRSetting = { { 65538, 90 }, { 65541, 1 } };
        CameraSettingProfile profile;
        profile.m_arrIRSetting = { { 10100746, 800 }, { 10100745, 2 }, { 65536, 12 } };
        profile.m_arrColorSetting = { { 10100746, 400 }, { 10100745, 3 } };
        mode.m_arrProfile.assign(4, profile);
        std::string one;
        manager.m_arrCameraSettingALS = { mode };
        manager.ExportToMemory(one);
        const std::size_t count = (ZqvCameraSettingManager::kMaxFileSize - 100) / (one.size() - 60);
        manager.m_arrCameraSettingALS.assign(count, mode);
        std::string all;
        manager.ExportToMemory(all);
        while (all.size() > ZqvCameraSettingManager::kMaxFileSize) {
            manager.m_arrCameraSettingALS.pop_back();
            manager.ExportToMemory(all);
        }
        return all;
    }();
    return text;
}

void Import(benchmark::State& state)
{
    const std::string& text = Document();
    for (auto _ : state) {
        ZqvCameraSettingManager manager;
        benchmark::DoNotOptimize(manager.ImportFromMemory(text.data(), text.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void TinyXmlParse(benchmark::State& state)
{
    const std::string& text = Document();
    for (auto _ : state) {
        tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
        benchmark::DoNotOptimize(document.Parse(text.data(), text.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void Export(benchmark::State& state)
{
    ZqvCameraSettingManager manager;
    manager.ImportFromMemory(Document().data(), Document().size());
    for (auto _ : state) {
        std::string text;
        manager.ExportToMemory(text);
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Document().size()));
}

void TinyXmlPrint(benchmark::State& state)
{
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    document.Parse(Document().data(), Document().size());
    for (auto _ : state) {
        tinyxml2::XMLPrinter printer(nullptr, true);
        document.Print(&printer);
        benchmark::DoNotOptimize(printer.CStr());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(Document().size()));
}

} // namespace

BENCHMARK(Import)->Unit(benchmark::kMillisecond);
BENCHMARK(TinyXmlParse)->Unit(benchmark::kMillisecond);
BENCHMARK(Export)->Unit(benchmark::kMillisecond);
BENCHMARK(TinyXmlPrint)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
