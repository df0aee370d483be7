#pragma once

// The figures the benchmarks are held to, printed after the table: the span run against
// muparser, the desktop click, the batch row and the window's growth against their time limits,
// and the allocations of an evaluation.

#include <benchmark/benchmark.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace proletnik::bench {

struct Figure {
    double nanoseconds = 0;                 // real time of one iteration
    std::map<std::string, double> counters; // as reported, per iteration
};

// The console table, one line per benchmark in the order of their definition (even when the
// repetitions were interleaved), showing only the fastest repetition when they are repeated,
// and a record of the same figures by benchmark name.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    RecordingReporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override;
    void Finalize() override;
    const std::map<std::string, Figure>& figures() const { return figures_; }

private:
    std::vector<Run> shown_;
    std::map<std::string, Figure> figures_;
};

// Prints each target with its measured value; returns whether every target that could be
// measured was met.
bool printTargets(const std::map<std::string, Figure>& figures, std::ostream& out);

} // namespace proletnik::bench
