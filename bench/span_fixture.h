#pragma once

// The span calculation as the benchmarks run it: one evaluator with the calculation's settings,
// arguments 1-24 answering the default parameters and 25-32 the results of earlier steps, and
// the ten formula texts handed over one after the other. No fields and no widgets are involved,
// so the figure is the evaluator's own.

#include "calc/parameter_set.h"
#include "calc/span_formula.h"
#include "eval/argument_source.h"
#include "eval/expression_evaluator.h"

#include <array>
#include <optional>
#include <string>

namespace proletnik::bench {

// The default value of each parameter, by TextToReal of its default text.
std::array<double, ParameterCount> defaultParameterValues();

// The ten results of the default parameters, from one run of the fixture below.
const std::array<double, ResultCount>& defaultResults();

// A formula with "%N" written as the variable "aN", as muparser takes it.
std::string withNamedArguments(std::string_view formula);

class SpanRunFixture {
public:
    SpanRunFixture();
    SpanRunFixture(const SpanRunFixture&) = delete;
    SpanRunFixture& operator=(const SpanRunFixture&) = delete;

    // The ten steps: the formula set, evaluated, a success stored for the later steps.
    // Returns the number of steps that failed.
    int run() {
        int failures = 0;
        for (const SpanFormula& step : SpanFormulaTable) {
            evaluator_.setFormula(step.formula);
            if (evaluator_.evaluate())
                results_[static_cast<std::size_t>(step.id)] = evaluator_.result();
            else
                ++failures;
        }
        return failures;
    }

    ExpressionEvaluator& evaluator() { return evaluator_; }
    const std::array<std::optional<double>, ResultCount>& results() const { return results_; }
    void setResult(Result r, double v) { results_[static_cast<std::size_t>(r)] = v; }

private:
    class ValueArgument final : public ArgumentSource {
    public:
        ArgumentValue read() override { return ArgumentValue::fromReal(value); }
        double value = 0;
    };
    class ResultArgument final : public ArgumentSource {
    public:
        ArgumentValue read() override {
            return *entry ? ArgumentValue::fromReal(**entry) : ArgumentValue::nothing();
        }
        const std::optional<double>* entry = nullptr;
    };

    ExpressionEvaluator evaluator_;
    std::array<ValueArgument, ParameterCount> parameters_;
    std::array<ResultArgument, ResultArguments.size()> resultArguments_;
    std::array<std::optional<double>, ResultCount> results_{};
};

} // namespace proletnik::bench
