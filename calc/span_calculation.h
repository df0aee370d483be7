#pragma once

#include "calc/parameter_set.h"
#include "calc/result_set.h"
#include "eval/argument_source.h"
#include "eval/expression_evaluator.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace proletnik {

class InputSelectors;
class MessageSink;

// A step of a run that failed: its formula gave an error and stored nothing.
struct StepFailure {
    Result step;
    ErrorKind kind;
    std::int64_t position; // the evaluator's ErrorPosition
};

// What a run read: the 24 parameter values (none for a field without a valid number, which the
// formulas count as 0) and the selected selector entries at that moment.
struct RunInputs {
    std::array<std::optional<double>, ParameterCount> values{};
    int terrainIndex = 0;
    int slopeIndex = 0;
    int steelIndex = 0;
};

inline constexpr const char* CalculationErrorText = "Проверьте правильность исходных данных!";
inline constexpr const char* CalculationErrorCaption = "ОШИБКА!!!";

// The span calculation: the ten formulas of SpanFormulaTable evaluated in order by one
// evaluator (32 arguments, real results, radians, default result 0). Every argument is read at
// the moment the evaluator asks: a parameter from its field, a result from the ResultSet.
class SpanCalculation {
public:
    // `sink` receives the error box of each failing step; nullptr shows none (the failures are
    // still recorded). Nothing here is owned.
    SpanCalculation(ParameterSet& parameters, const InputSelectors& selectors, ResultSet& results,
                    MessageSink* sink);
    SpanCalculation(const SpanCalculation&) = delete;
    SpanCalculation& operator=(const SpanCalculation&) = delete;

    // Evaluates the ten steps once. A success is stored at once, so later steps read it; a
    // failure shows "Проверьте правильность исходных данных!" once, stores nothing, and the
    // run goes on. Returns the failures of this run, in step order.
    const std::vector<StepFailure>& run();

    const std::vector<StepFailure>& lastFailures() const { return failures_; }
    // The inputs of the last run; before any run, the current values of the fields.
    RunInputs lastRunInputs() const;
    bool hasRun() const { return hasRun_; }

    const ResultSet& results() const { return results_; }

private:
    class FieldArgument final : public ArgumentSource {
    public:
        ArgumentValue read() override;
        SpanCalculation* owner = nullptr;
        int index = 0;
    };
    class ResultArgument final : public ArgumentSource {
    public:
        ArgumentValue read() override;
        const ResultSet* results = nullptr;
        Result result{};
    };

    ParameterSet& parameters_;
    const InputSelectors& selectors_;
    ResultSet& results_;
    MessageSink* sink_;
    ExpressionEvaluator evaluator_;
    std::array<FieldArgument, ParameterCount> fieldArguments_;
    std::array<ResultArgument, CalculationArgumentCount - ParameterCount> resultArguments_;
    std::vector<StepFailure> failures_;
    RunInputs runInputs_; // filled while a run reads its arguments
    RunInputs lastInputs_;
    std::array<bool, ParameterCount> readThisRun_{};
    bool hasRun_ = false;
};

} // namespace proletnik
