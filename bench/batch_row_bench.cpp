// One row of `proletnik batch`, from the line of the file to the line of the output: split into
// cells, calculated from the defaults, written back with the results.

#include "allocation_counter.h"
#include "registration.h"

#include "cli/batch_runner.h"
#include "cli/csv_text.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace proletnik::bench {
namespace {

void BM_BatchRow(benchmark::State& state) {
    constexpr std::string_view header =
        "OuterDiameter;WallThickness;OperatingPressure;WindPressure;terrain;slope";
    constexpr std::string_view row = "0.108;0.004;0.005;380;2;1";
    const char separator = cli::detectSeparator(header);
    std::vector<std::string> cells;
    cli::splitCsvRecord(header, separator, cells);
    cli::BatchRunner runner;
    if (const auto refusal = runner.setHeader(cells)) {
        state.SkipWithError(refusal->c_str());
        return;
    }
    std::vector<std::string> output;
    std::string line;
    bool ok = true;
    const AllocationCounter allocations;
    for (auto _ : state) {
        cli::splitCsvRecord(row, separator, cells);
        ok &= runner.processRow(cells, output);
        line.clear();
        for (std::size_t i = 0; i < output.size(); ++i) {
            if (i) line += separator;
            cli::appendCsvCell(line, output[i], separator);
        }
        line += '\n';
        benchmark::DoNotOptimize(line.data());
    }
    allocations.finish(state);
    if (!ok) state.SkipWithError(("the row failed: " + line).c_str());
}
PROLETNIK_BENCHMARK(BM_BatchRow);

} // namespace
} // namespace proletnik::bench
