#pragma once

#include "calc/input_plausibility.h"
#include "calc/parameter_set.h"
#include "calc/result_set.h"
#include "calc/route.h"
#include "eval/argument_source.h"
#include "eval/expression_evaluator.h"

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace proletnik {

class InputSelectors;
class MessageSink;

// Why a step of a run has no result. Only the first three are the step's own failure and show a
// box of their own; the others were told once for the whole run, or follow from an earlier step.
enum class FailureCause {
    Formula,          // its formula gave an evaluation error
    SpanNotPositive,  // a span came out zero or negative
    PressureTooHigh,  // the pressure alone reaches the design resistance (strength span)
    MissingParameter, // a parameter it needs holds no finished number
    MissingResult,    // a result it needs has no value in this run
    RefusedInput,     // the pipe is impossible: no step was calculated
};

// A step of a run that failed: it stored nothing.
struct StepFailure {
    Result step;
    ErrorKind kind;        // the evaluator's for FailureCause::Formula, otherwise Calculation
    std::int64_t position; // the evaluator's ErrorPosition for FailureCause::Formula, otherwise -1
    FailureCause cause = FailureCause::Formula;
    // MissingParameter: bit i for Parameter i; MissingResult: bit i for Result i.
    std::uint32_t missing = 0;
    std::string message; // why, in the user's words: the box text or what was missing
};

// A pipe that cannot exist, refused before the first step.
struct InputRefusal {
    enum class Reason { Negative, Zero, OutOfRange, WallTooThick };
    Parameter parameter;
    Reason reason;
    std::string message; // names the field and says why
};

// What a run read: the 24 parameter values (none for a field without a finished number) and
// the selected selector entries at that moment.
struct RunInputs {
    std::array<std::optional<double>, ParameterCount> values{};
    int terrainIndex = 0;
    int slopeIndex = 0;
    int steelIndex = 0;
    Route route = Route::Open;
};

inline constexpr const char* CalculationErrorText = "Проверьте правильность исходных данных!";
inline constexpr const char* CalculationErrorCaption = "ОШИБКА!!!";
inline constexpr const char* PressureStrengthText =
    "Прочность трубы при рабочем давлении не обеспечена!";

// The impossible pipe among these values, if any: a negative value in any parameter, a zero outer
// diameter or wall thickness, an outer diameter or wall outside the range of steel pipes made
// (MetreRangeRules), a wall of half the outer diameter or more. Values without a number are not
// judged here.
std::optional<InputRefusal> checkPipe(const std::array<std::optional<double>, ParameterCount>&);

// The one message of a run about the fields without a finished number, by their captions.
std::string missingFieldsMessage(std::uint32_t parameters);

// A failed step in short, as a cell of a table shows it: "SpanStrength: MESSAGE", the step by
// its result's name and the message being what the desktop says.
std::string failureText(const StepFailure& failure);
// The same appended to `out`, without a string of its own (a batch writes many).
void appendFailureText(std::string& out, const StepFailure& failure);

// A refused pipe in short: "WallThickness: MESSAGE", the parameter by its name.
std::string refusalText(const InputRefusal& refusal);

// The span calculation: the ten formulas of SpanFormulaTable evaluated in order by one
// evaluator (32 arguments, real results, radians, default result 0). A run starts from an empty
// ResultSet and reads every parameter once at its start, so every result of a run belongs to the
// inputs of that run; a value that is missing never counts as 0.
class SpanCalculation {
public:
    // `sink` receives the error box of each failing step; nullptr shows none (the failures are
    // still recorded). Nothing here is owned.
    SpanCalculation(ParameterSet& parameters, const InputSelectors& selectors, ResultSet& results,
                    MessageSink* sink);
    SpanCalculation(const SpanCalculation&) = delete;
    SpanCalculation& operator=(const SpanCalculation&) = delete;

    // One calculation. Every result is absent first. An impossible pipe shows one box and
    // fails every step. Otherwise fields without a finished number are named in one box, and
    // the ten steps run in order: a step that needs a missing value fails without a box of its
    // own; a formula error or a span that is not positive shows "Проверьте правильность
    // исходных данных!", a pressure ratio of 1 or more the strength message; a success is
    // stored at once for the later steps. Returns the failures of this run, in step order.
    const std::vector<StepFailure>& run();

    const std::vector<StepFailure>& lastFailures() const { return failures_; }
    // Why the last run calculated nothing, if it refused its inputs.
    const std::optional<InputRefusal>& lastRefusal() const { return refusal_; }
    // What the last run calculated but warns about (none when it refused its inputs).
    const std::vector<InputWarning>& lastWarnings() const { return warnings_; }
    // The parameters the last run found without a finished number: bit i for Parameter i.
    std::uint32_t lastMissingParameters() const { return missing_; }
    // The inputs of the last run; before any run, the current values of the fields.
    RunInputs lastRunInputs() const;
    bool hasRun() const { return hasRun_; }
    // When the last run was made (the system clock); meaningful once hasRun().
    std::chrono::system_clock::time_point lastRunTime() const { return lastRunTime_; }
    // Back to the state before the first run, so that the inputs read as the current ones.
    void forgetRuns() {
        failures_.clear();
        refusal_.reset();
        warnings_.clear();
        missing_ = 0;
        hasRun_ = false;
    }

    const ResultSet& results() const { return results_; }

private:
    class FieldArgument final : public ArgumentSource {
    public:
        ArgumentValue read() override;
        SpanCalculation* owner = nullptr;
        int index = 0;
    };
    void fail(Result step, FailureCause cause, std::string message, std::uint32_t missing = 0);
    void tell(const std::string& text);
    // The step's formula, with the pressure check before the strength span.
    void evaluateStep(const SpanFormula& step);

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
    ResultSet working_;   // the results of the run under way
    RunInputs runInputs_; // read at the start of a run
    RunInputs lastInputs_;
    std::optional<InputRefusal> refusal_;
    std::vector<InputWarning> warnings_;
    std::uint32_t missing_ = 0;
    bool hasRun_ = false;
    std::chrono::system_clock::time_point lastRunTime_{};
};

} // namespace proletnik
