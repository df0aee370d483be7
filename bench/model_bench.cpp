// The calculation core around the evaluator: the number conversions both ways, a field taking
// a keystroke, and the span run over the real parameter set.

#include "allocation_counter.h"
#include "registration.h"
#include "span_fixture.h"

#include "calc/calculation_model.h"
#include "calc/numeric_field.h"
#include "calc/real_to_text.h"
#include "calc/shared_values.h"
#include "eval/text_to_real.h"

#include <benchmark/benchmark.h>

namespace proletnik::bench {
namespace {

// One iteration converts one of the 24 default parameter texts, in turn.
void BM_TextToReal(benchmark::State& state) {
    std::size_t i = 0;
    const AllocationCounter allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(TextToReal(ParameterTable[i].defaultText));
        i = i + 1 == ParameterTable.size() ? 0 : i + 1;
    }
    allocations.finish(state);
}
PROLETNIK_BENCHMARK(BM_TextToReal);

// One iteration writes one of the ten default results as display text, in turn.
void BM_RealToText(benchmark::State& state) {
    const auto& results = defaultResults();
    std::size_t i = 0;
    const AllocationCounter allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(RealToText(results[i]));
        i = i + 1 == results.size() ? 0 : i + 1;
    }
    allocations.finish(state);
}
PROLETNIK_BENCHMARK(BM_RealToText);

// The same values appended to a line buffer that is kept, as the command line writes its rows:
// the conversion without the allocation of a string per value.
void BM_AppendRealText(benchmark::State& state) {
    const auto& results = defaultResults();
    std::size_t i = 0;
    std::string line;
    line.reserve(64);
    const AllocationCounter allocations;
    for (auto _ : state) {
        line.clear();
        appendRealText(line, results[i]);
        benchmark::DoNotOptimize(line.data());
        i = i + 1 == results.size() ? 0 : i + 1;
    }
    allocations.finish(state);
}
PROLETNIK_BENCHMARK(BM_AppendRealText);

// One iteration is one keystroke in the outer-diameter field: a digit typed at the end, or
// taken away again, with the validation and the publishing of the accepted diameter.
void BM_NumericFieldChange(benchmark::State& state) {
    NumericField field(ParameterTable[0].defaultText);
    double published = 0;
    field.setAcceptedHandler([&published](double value) { published = value; });
    bool longer = true;
    const AllocationCounter allocations;
    for (auto _ : state) {
        if (longer)
            field.change("0.0891", 6);
        else
            field.change("0.089", 5);
        longer = !longer;
        benchmark::DoNotOptimize(published);
    }
    allocations.finish(state);
    if (field.value() != published) state.SkipWithError("the change was not accepted");
}
PROLETNIK_BENCHMARK(BM_NumericFieldChange);

// The program's own span run: the ten steps over the parameter set at its defaults, each
// argument read from its field when the evaluator asks, the results stored in the result set.
void BM_SpanCalculationRun(benchmark::State& state) {
    SharedValues shared;
    CalculationModel model(shared, nullptr);
    SpanCalculation& calculation = model.calculation();
    calculation.run();
    const AllocationCounter allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(calculation.run().size());
    }
    allocations.finish(state);
    for (std::size_t i = 0; i < ResultCount; ++i)
        if (model.results().value(static_cast<int>(i)) != defaultResults()[i])
            state.SkipWithError("wrong results");
}
PROLETNIK_BENCHMARK(BM_SpanCalculationRun);

} // namespace
} // namespace proletnik::bench
