// The whole span run and each of its formulas through the evaluator, and the same run in
// muparser: once re-parsing every formula before its evaluation, as our evaluator always works,
// and once with the ten formulas parsed beforehand.

#include "allocation_counter.h"
#include "registration.h"
#include "span_fixture.h"

#include <benchmark/benchmark.h>

#include <cmath>

#ifdef PROLETNIK_BENCH_MUPARSER
#include <muParser.h>
#endif

namespace proletnik::bench {
namespace {

// The results of the default parameters to four significant digits, so a benchmark never
// times a run that computes something else.
constexpr std::array<double, ResultCount> expectedResults{66.42, 0.0002047, 24.92, 13.04, 24.75,
                                                          137.7, 173.9,     12.22, 6.495, 5.196};

bool agreesWith(double value, double expected, double relative) {
    return std::fabs(value - expected) <= relative * std::fabs(expected);
}

bool resultsAreExpected(const std::array<std::optional<double>, ResultCount>& results) {
    for (std::size_t i = 0; i < results.size(); ++i)
        if (!results[i] || !agreesWith(*results[i], expectedResults[i], 5e-4)) return false;
    return true;
}

void BM_SpanRun(benchmark::State& state) {
    SpanRunFixture fixture;
    fixture.run(); // the formula buffer reaches its final size here, as after a first click
    const AllocationCounter allocations;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fixture.run());
        benchmark::ClobberMemory();
    }
    allocations.finish(state);
    if (!resultsAreExpected(fixture.results())) state.SkipWithError("wrong results");
}
PROLETNIK_BENCHMARK(BM_SpanRun);

void BM_Evaluate(benchmark::State& state) {
    const auto step = static_cast<std::size_t>(state.range(0));
    SpanRunFixture fixture;
    for (std::size_t i = 0; i < ResultCount; ++i)
        fixture.setResult(static_cast<Result>(i), defaultResults()[i]);
    ExpressionEvaluator& evaluator = fixture.evaluator();
    evaluator.setFormula(SpanFormulaTable[step].formula);
    bool ok = true;
    const AllocationCounter allocations;
    for (auto _ : state) {
        ok &= evaluator.evaluate();
        benchmark::DoNotOptimize(evaluator.result());
    }
    allocations.finish(state);
    state.SetLabel(std::string(SpanFormulaTable[step].name));
    if (!ok || evaluator.result() != defaultResults()[step]) state.SkipWithError("wrong result");
}
PROLETNIK_BENCHMARK(BM_Evaluate)->DenseRange(0, ResultCount - 1);

#ifdef PROLETNIK_BENCH_MUPARSER

constexpr double piValue = 0x1.921fb54442d18p+1;

// The argument slot each result is bound to, 0 for none.
constexpr std::array<int, ResultCount> resultSlots = [] {
    std::array<int, ResultCount> slots{};
    for (std::size_t i = 0; i < ResultArguments.size(); ++i)
        if (ResultArguments[i])
            slots[static_cast<std::size_t>(*ResultArguments[i])] =
                FirstResultArgument + static_cast<int>(i);
    return slots;
}();

// The 32 arguments as muparser variables a1 to a32, the parameters at their defaults.
struct MuparserArguments {
    MuparserArguments() {
        const auto parameters = defaultParameterValues();
        for (std::size_t i = 0; i < parameters.size(); ++i)
            values[i + 1] = parameters[i];
    }
    void define(mu::Parser& parser) {
        for (int slot = 1; slot <= CalculationArgumentCount; ++slot) {
            std::string name = "a";
            name += std::to_string(slot);
            parser.DefineVar(name, &values[static_cast<std::size_t>(slot)]);
        }
        parser.DefineConst("pi", piValue);
    }
    void store(std::size_t step, double value) {
        results[step] = value;
        if (resultSlots[step] != 0) values[static_cast<std::size_t>(resultSlots[step])] = value;
    }
    std::array<double, CalculationArgumentCount + 1> values{};
    std::array<std::optional<double>, ResultCount> results{};
};

std::array<std::string, ResultCount> namedFormulas() {
    std::array<std::string, ResultCount> formulas;
    for (std::size_t i = 0; i < formulas.size(); ++i)
        formulas[i] = withNamedArguments(SpanFormulaTable[i].formula);
    return formulas;
}

// Times `run` once `prepare` has set the parsers up and one untimed run has gone by; a muparser
// error or a wrong result marks the benchmark as failed.
template <typename Prepare, typename Run>
void timeMuparserRun(benchmark::State& state, MuparserArguments& arguments, Prepare prepare,
                     Run run) {
    try {
        prepare();
        run();
        const AllocationCounter allocations;
        for (auto _ : state) {
            run();
            benchmark::ClobberMemory();
        }
        allocations.finish(state);
    } catch (const mu::Parser::exception_type& e) {
        state.SkipWithError(e.GetMsg().c_str());
        return;
    }
    if (!resultsAreExpected(arguments.results)) state.SkipWithError("wrong results");
}

void BM_SpanRun_MuparserParseEval(benchmark::State& state) {
    MuparserArguments arguments;
    mu::Parser parser;
    arguments.define(parser);
    const auto formulas = namedFormulas();
    const auto run = [&] {
        for (std::size_t step = 0; step < ResultCount; ++step) {
            parser.SetExpr(formulas[step]);
            arguments.store(step, parser.Eval());
        }
    };
    timeMuparserRun(
        state, arguments, [] {}, run);
}
PROLETNIK_BENCHMARK(BM_SpanRun_MuparserParseEval);

void BM_SpanRun_MuparserEvalOnly(benchmark::State& state) {
    MuparserArguments arguments;
    std::array<mu::Parser, ResultCount> parsers;
    const auto formulas = namedFormulas();
    const auto run = [&] {
        for (std::size_t step = 0; step < ResultCount; ++step)
            arguments.store(step, parsers[step].Eval());
    };
    const auto prepare = [&] {
        for (std::size_t step = 0; step < ResultCount; ++step) {
            arguments.define(parsers[step]);
            parsers[step].SetExpr(formulas[step]);
        }
    };
    timeMuparserRun(state, arguments, prepare, run); // its first, untimed run parses
}
PROLETNIK_BENCHMARK(BM_SpanRun_MuparserEvalOnly);

#endif

} // namespace
} // namespace proletnik::bench
