// Parsing speed of the data tables: a generated parts table of 20 000 lines.

#include <benchmark/benchmark.h>

#include <string>

#include "data/PartType.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"

namespace {

// Lines of the generated table.
constexpr int LineCount = 20000;

// A parts table in the shipped layout: ids by part type and serial, names with and without
// quotes, the flags varied.
std::string GeneratePartsTable() {
    std::string text;
    text.reserve(LineCount * 80);
    for (int i = 0; i < LineCount; ++i) {
        const int type = i % PartTypeCount;
        const int serial = i / PartTypeCount + 1;
        const std::string name =
            std::string(PartTypeNames[static_cast<size_t>(type)]) + "_" + std::to_string(serial);
        text += std::to_string(type * 100000 + serial);
        text += i % 5 == 0 ? ",'icon_" + name + "'," : ",icon_" + name + ",";
        text += name + ",";
        text += PartTypeNames[static_cast<size_t>(type)];
        text += "," + std::to_string(i % 3) + "," + std::to_string(i % 7 == 0 ? 2 : 0) + ",";
        text += std::to_string(i % 11 == 0 ? 3 : 0) + "," + std::to_string(i % 6) + ",";
        text += std::to_string(50 + (i % 4) * 10);
        text += i % 2 == 0 ? ",1,0,0,1,0,0,0\n" : ",0,1,1,0,1,0,1\n";
    }
    return text;
}

void BM_PartsDataLoad20000Lines(benchmark::State& state) {
    const std::string text = GeneratePartsTable();
    for (auto _ : state) {
        const bool loaded = PartsData::LoadData(text);
        benchmark::DoNotOptimize(loaded);
        if (!loaded || PartsData::Size() != LineCount) {
            state.SkipWithError("the generated table did not load completely");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * LineCount);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PartsDataLoad20000Lines)->Unit(benchmark::kMillisecond);

void BM_PartsDataWalkWithAtAndFind(benchmark::State& state) {
    PartsData::LoadData(GeneratePartsTable());
    for (auto _ : state) {
        int64_t sum = 0;
        for (int i = 0; i < PartsData::Size(); ++i)
            sum += PartsData::Find(PartsData::At(i)->TypeId)->RequireCookie;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * PartsData::Size());
}
BENCHMARK(BM_PartsDataWalkWithAtAndFind)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
