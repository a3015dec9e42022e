// Parsing speed of the data tables: generated parts tables of 20 000 and 200 000 lines loaded
// by PartsData (cells checked, numbers converted, names copied into the records), each against
// the tightest reading of the same bytes, a split into lines and cells as views without a copy;
// and the larger load against the smaller (the parse stays linear: ten times the lines in at most
// twelve times the time). The sides alternate in one run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "bench/support/Comparison.h"
#include "data/PartType.h"
#include "data/PartsData.h"
#include "engine/core/Log.h"

namespace {

// Lines of the two generated tables.
constexpr int SmallLineCount = 20000;
constexpr int LargeLineCount = 200000;
// A load may take this many times as long as the split into views.
constexpr double TightTarget = 4.0;

// A parts table in the shipped layout: ids by part type and serial, names with and without
// quotes, the flags varied.
std::string GeneratePartsTable(int lineCount) {
    std::string text;
    text.reserve(static_cast<size_t>(lineCount) * 80);
    for (int i = 0; i < lineCount; ++i) {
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

// The baseline: the bytes split into lines and cells as views into the text, every cell kept in
// one list (no cell copied, no allocation per line), and the number of rows.
size_t SplitLines(std::string_view text) {
    std::vector<std::string_view> cells;
    cells.reserve(text.size() / 4);
    size_t rows = 0;
    while (!text.empty()) {
        const size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(text.size(), end + 1));
        for (;;) {
            const size_t comma = line.find(',');
            cells.push_back(line.substr(0, comma));
            if (comma == std::string_view::npos) break;
            line.remove_prefix(comma + 1);
        }
        ++rows;
    }
    benchmark::DoNotOptimize(cells.data());
    return rows;
}

// Loads `text` into PartsData; false unless every one of `lineCount` lines became a record.
bool LoadParts(const std::string& text, int lineCount) {
    return PartsData::LoadData(text) && PartsData::Size() == lineCount;
}

void BM_PartsDataLoad(benchmark::State& state) {
    const int lineCount = static_cast<int>(state.range(0));
    const std::string text = GeneratePartsTable(lineCount);
    for (auto _ : state)
        if (!LoadParts(text, lineCount)) {
            state.SkipWithError("the generated table did not load completely");
            break;
        }
    state.SetItemsProcessed(state.iterations() * lineCount);
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PartsDataLoad)
    ->Arg(SmallLineCount)
    ->Arg(LargeLineCount)
    ->Unit(benchmark::kMillisecond);

void BM_PartsDataWalkWithAtAndFind(benchmark::State& state) {
    PartsData::LoadData(GeneratePartsTable(SmallLineCount));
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

    bool loaded = true;
    bool ok = true;
    double loadMedians[2] = {0, 0};
    const int lineCounts[2] = {SmallLineCount, LargeLineCount};
    for (int size = 0; size < 2; ++size) {
        const int lineCount = lineCounts[size];
        const std::string text = GeneratePartsTable(lineCount);
        std::printf("\nTableParseBench: %d lines, PartsData against a split into views\n",
                    lineCount);
        bench::Comparison parse("PartsData::LoadData", "lines and cells split as string views",
                                TightTarget);
        parse.Run(
            size == 0 ? 41 : 11, [&] { loaded = LoadParts(text, lineCount) && loaded; },
            [&] { benchmark::DoNotOptimize(SplitLines(text)); });
        ok = parse.Report() && ok;
        loadMedians[size] = parse.MeasuredMedian();
    }
    // Each size is timed replacing a table of its own size, so both pay the same kind of
    // clean-up; timing one against the other directly would charge the small load with
    // freeing the large table.
    std::printf(
        "\nTableParseBench: %d lines against %d lines (linear: 10x the lines in at most "
        "12x the time)\n%s\n",
        LargeLineCount, SmallLineCount,
        bench::Comparison::VerdictLine(loadMedians[1] / loadMedians[0], 12).c_str());
    ok = loadMedians[1] <= 12 * loadMedians[0] && ok;
    if (!loaded) {
        std::printf("a generated table did not load completely\n");
        return 1;
    }
    return ok ? 0 : 1;
}
