// Reading a sizes file of `table --sizes` a line at a time, as the table does: 1,000,000 lines
// through SizeReader (the reader is linear: a longer file only takes proportionally longer),
// and the most memory the reading holds at once ("peak_KiB"),
// which stays that of one line whatever the file's length.

#include "allocation_counter.h"
#include "registration.h"

#include "cli/csv_text.h"
#include "cli/span_table_output.h"

#include <benchmark/benchmark.h>

#include <string>

namespace proletnik::bench {
namespace {

constexpr int Lines = 1'000'000;

std::string sizesFile() {
    std::string text = "OuterDiameter;WallThickness\n";
    for (int i = 0; i < Lines; ++i)
        text += "0." + std::to_string(57 + i % 900) + ";0.00" + std::to_string(3 + i % 7) + "\n";
    return text;
}

void BM_ReadSizes(benchmark::State& state) {
    const std::string text = sizesFile();
    std::uint64_t peak = 0;
    for (auto _ : state) {
        cli::TextSource source(text);
        const std::uint64_t before = heapBytes();
        resetHeapPeak();
        cli::SizeReader reader(source);
        cli::SizeLine size;
        int count = 0;
        while (reader.next(size) == cli::SizeReader::Status::Size)
            ++count;
        peak = std::max(peak, heapPeak() - before);
        if (count != Lines) state.SkipWithError("not every size was read");
    }
    state.counters["lines"] = Lines;
    state.counters["peak_KiB"] = static_cast<double>(peak) / 1024;
}

BENCHMARK(BM_ReadSizes)->ComputeStatistics("min", fastest)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace proletnik::bench
