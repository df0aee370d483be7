#include "target_report.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

namespace proletnik::bench {

void RecordingReporter::ReportRuns(const std::vector<Run>& runs) {
    // Of repeated runs only one aggregate is kept: the fastest when it is there (see
    // registration.h), otherwise the median. A single run is kept as it is.
    const auto hasAggregate = [&runs](std::string_view name) {
        return std::any_of(runs.begin(), runs.end(), [name](const Run& run) {
            return run.run_type == Run::RT_Aggregate && run.aggregate_name == name;
        });
    };
    const bool repeated = std::any_of(
        runs.begin(), runs.end(), [](const Run& run) { return run.run_type == Run::RT_Aggregate; });
    const std::string_view kept = hasAggregate("min") ? "min" : "median";
    for (const Run& run : runs) {
        if (repeated && (run.run_type != Run::RT_Aggregate || run.aggregate_name != kept)) continue;
        shown_.push_back(run);
        if (run.iterations == 0) continue; // the benchmark skipped itself with an error
        Figure figure;
        figure.nanoseconds =
            run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
        for (const auto& [name, counter] : run.counters)
            figure.counters[name] = counter.value;
        figures_[run.run_name.str()] = figure;
    }
}

void RecordingReporter::Finalize() {
    std::stable_sort(shown_.begin(), shown_.end(), [](const Run& a, const Run& b) {
        if (a.family_index != b.family_index) return a.family_index < b.family_index;
        return a.per_family_instance_index < b.per_family_instance_index;
    });
    // One run at a time, as the console reporter prints them as they come.
    for (const Run& run : shown_)
        ConsoleReporter::ReportRuns({run});
    ConsoleReporter::Finalize();
}

namespace {

enum class Bound { AtMost, AtLeast };

struct Target {
    std::string_view what;
    std::string_view numerator;   // benchmark whose time is measured
    std::string_view denominator; // divides it; empty: the time itself, in microseconds
    Bound bound;
    double limit;
};

// clang-format off
constexpr Target targets[] = {
    {"span run / muparser evaluating parsed formulas", "BM_SpanRun", "BM_SpanRun_MuparserEvalOnly", Bound::AtMost, 1.5},
    {"muparser parsing and evaluating / span run", "BM_SpanRun_MuparserParseEval", "BM_SpanRun", Bound::AtLeast, 100},
    {"calculate click, microseconds", "BM_CalculateClick", {}, Bound::AtMost, 50},
    {"batch row, microseconds", "BM_BatchRow", {}, Bound::AtMost, 5},
    // 1.3 times the growth's nominal 190 ticks of 1 ms.
    {"window growth after a calculation, microseconds", "BM_WindowGrowth", {}, Bound::AtMost, 1.3 * 190'000},
};
// clang-format on

std::optional<double> timeOf(const std::map<std::string, Figure>& figures, std::string_view name) {
    const auto it = figures.find(std::string(name));
    if (it == figures.end()) return std::nullopt;
    return it->second.nanoseconds;
}

void printLine(std::ostream& out, std::string_view what, const std::optional<double>& value,
               std::string_view limit, bool met) {
    char number[32] = "-";
    if (value) std::snprintf(number, sizeof number, "%.3g", *value);
    char line[160];
    std::snprintf(line, sizeof line, "  %-50.*s %10s   %-14.*s %s\n", static_cast<int>(what.size()),
                  what.data(), number, static_cast<int>(limit.size()), limit.data(),
                  !value ? "not run"
                  : met  ? "met"
                         : "MISSED");
    out << line;
}

} // namespace

bool printTargets(const std::map<std::string, Figure>& figures, std::ostream& out) {
    bool allMet = true;
    out << "\nTargets\n";
    for (const Target& t : targets) {
        std::optional<double> value = timeOf(figures, t.numerator);
        if (value && !t.denominator.empty()) {
            const auto below = timeOf(figures, t.denominator);
            value = below && *below > 0 ? std::optional(*value / *below) : std::nullopt;
        } else if (value) {
            *value /= 1000;
        }
        const bool met =
            value && (t.bound == Bound::AtMost ? *value <= t.limit : *value >= t.limit);
        if (value && !met) allMet = false;
        char limit[32];
        std::snprintf(limit, sizeof limit, "%s %g",
                      t.bound == Bound::AtMost ? "at most" : "at least", t.limit);
        printLine(out, t.what, value, limit, met);
    }

    // The span run against its floor, the arithmetic and a scan of the texts: one character at
    // a time, and 16 at a time with SSE2. Figures to read beside the targets, not targets.
    const auto arithmetic = timeOf(figures, "BM_SpanArithmeticFloor");
    const auto run = timeOf(figures, "BM_SpanRun");
    for (const auto& [what, scan] :
         {std::pair{"span run / floor (arithmetic + scalar scan)", "BM_SpanScanFloor"},
          std::pair{"span run / floor (arithmetic + SSE2 scan)", "BM_SpanScanFloorSse2"}}) {
        const auto scanned = timeOf(figures, scan);
        std::optional<double> ratio;
        if (run && arithmetic && scanned) ratio = *run / (*arithmetic + *scanned);
        char number[32] = "-";
        if (ratio) std::snprintf(number, sizeof number, "%.3g", *ratio);
        char line[160];
        std::snprintf(line, sizeof line, "  %-50s %10s   %s\n", what, number,
                      ratio ? "(a figure)" : "not run");
        out << line;
    }

    // Allocations in the evaluator: the span run and every single formula.
    std::optional<double> allocations;
    for (const auto& [name, figure] : figures) {
        if (name != "BM_SpanRun" && name.rfind("BM_Evaluate/", 0) != 0) continue;
        const auto it = figure.counters.find("allocs");
        if (it == figure.counters.end()) continue;
        allocations = std::max(allocations.value_or(0), it->second);
    }
    const bool none = allocations && *allocations == 0;
    if (allocations && !none) allMet = false;
    printLine(out, "allocations per span run or evaluation", allocations, "none", none);

    // Memory of a whole batch of a million rows, in each output format.
    for (const char* name : {"BM_BatchStream/csv", "BM_BatchStream/json"}) {
        std::optional<double> peak;
        for (const auto& [run, figure] : figures) // the name goes on with the run's settings
            if (run.rfind(name, 0) == 0)
                if (const auto counter = figure.counters.find("peak_MiB");
                    counter != figure.counters.end())
                    peak = counter->second;
        const bool met = peak && *peak <= 64;
        if (peak && !met) allMet = false;
        printLine(out, std::string("1,000,000 batch rows (") + (name + 15) + "), peak MiB", peak,
                  "at most 64", met);
    }
    return allMet;
}

} // namespace proletnik::bench
