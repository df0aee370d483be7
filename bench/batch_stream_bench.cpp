// A whole `proletnik batch` of 1,000,000 rows, CSV and JSON, from the input's bytes to the
// output's: the most memory it holds at once ("peak_MiB", heap bytes above what was held before
// it began) stays the same whatever the number of rows, because each row is written as soon as
// its record is read.

#include "allocation_counter.h"
#include "registration.h"

#include "cli/batch_stream.h"
#include "cli/cli_output.h"
#include "cli/csv_text.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

namespace proletnik::bench {
namespace {

constexpr long long Rows = 1'000'000;

// The header, then Rows rows with diameters that differ from row to row, made as they are read.
class GeneratedRows : public cli::ByteSource {
public:
    std::ptrdiff_t read(char* buffer, std::size_t size) override {
        while (pending_.size() < size && row_ <= Rows) {
            if (row_ == 0)
                pending_ += "OuterDiameter;WallThickness;OperatingPressure;WindPressure;terrain;"
                            "slope\n";
            else
                pending_ += "0." + std::to_string(100 + row_ % 900) + ";0.004;0.005;380;2;1\n";
            ++row_;
        }
        const std::size_t n = std::min(size, pending_.size());
        std::memcpy(buffer, pending_.data(), n);
        pending_.erase(0, n);
        return static_cast<std::ptrdiff_t>(n);
    }

private:
    long long row_ = 0;
    std::string pending_;
};

class CountingOutput : public cli::OutputStream {
public:
    bool write(std::string_view bytes) override {
        bytes_ += bytes.size();
        return true;
    }
    bool flush() override { return true; }
    std::uint64_t bytes() const { return bytes_; }

private:
    std::uint64_t bytes_ = 0;
};

void BM_BatchStream(benchmark::State& state, cli::BatchFormat format) {
    std::uint64_t peak = 0, bytes = 0;
    for (auto _ : state) {
        GeneratedRows input;
        CountingOutput output;
        std::string errors;
        const std::uint64_t before = heapBytes();
        resetHeapPeak();
        const int exitCode = cli::runBatchStream(
            {input, output, [&errors](std::string_view e) { errors.append(e); }}, format);
        peak = std::max(peak, heapPeak() - before);
        bytes = output.bytes();
        if (exitCode != 0) state.SkipWithError(("the batch failed: " + errors).c_str());
    }
    state.counters["rows"] = static_cast<double>(Rows);
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["out_MiB"] = static_cast<double>(bytes) / (1 << 20);
}

// One run each: a million rows take seconds, and the peak does not vary from run to run.
BENCHMARK_CAPTURE(BM_BatchStream, csv, cli::BatchFormat::Csv)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_BatchStream, json, cli::BatchFormat::Json)
    ->Iterations(1)
    ->Repetitions(1)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace proletnik::bench
