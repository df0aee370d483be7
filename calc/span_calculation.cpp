#include "calc/span_calculation.h"

#include "calc/input_selectors.h"
#include "eval/message_sink.h"

#include <bit>

namespace proletnik {

namespace {

constexpr std::uint64_t parameterArguments(std::uint64_t arguments) {
    // %1-%24 are the parameters in table order.
    return (arguments >> 1) & ((std::uint64_t{1} << ParameterCount) - 1);
}

constexpr std::uint32_t resultArguments(std::uint64_t arguments) {
    std::uint32_t results = 0;
    for (std::size_t i = 0; i < ResultArguments.size(); ++i) {
        const auto slot = static_cast<unsigned>(FirstResultArgument) + i;
        if (ResultArguments[i] && (arguments >> slot & 1))
            results |= std::uint32_t{1} << static_cast<unsigned>(*ResultArguments[i]);
    }
    return results;
}

struct StepNeeds {
    std::uint32_t parameters; // bit i for Parameter i
    std::uint32_t results;    // bit i for Result i
};

constexpr std::array<StepNeeds, ResultCount> stepNeeds() {
    std::array<StepNeeds, ResultCount> needs{};
    for (const auto& step : SpanFormulaTable) {
        const auto arguments = argumentsOf(step.formula);
        needs[static_cast<std::size_t>(step.id)] = {
            static_cast<std::uint32_t>(parameterArguments(arguments)), resultArguments(arguments)};
    }
    return needs;
}

constexpr auto StepNeedsTable = stepNeeds();

constexpr std::uint32_t parametersReadByAFormula() {
    std::uint32_t read = 0;
    for (const auto& needs : StepNeedsTable)
        read |= needs.parameters;
    return read;
}

constexpr std::uint32_t ParametersReadByAFormula = parametersReadByAFormula();
static_assert(!(ParametersReadByAFormula >> static_cast<unsigned>(Parameter::IceLoadFactor) & 1),
              "no formula reads the ice load factor");

static_assert(StepNeedsTable[static_cast<std::size_t>(Result::SpanEnd)].results ==
                  1u << static_cast<unsigned>(Result::SpanCondensate),
              "the end span needs the condensate span alone");
static_assert(StepNeedsTable[static_cast<std::size_t>(Result::TotalDesignLoad)].parameters ==
                  (1u << static_cast<unsigned>(Parameter::PipeWeightLoadFactor) |
                   1u << static_cast<unsigned>(Parameter::GasWeightLoadFactor) |
                   1u << static_cast<unsigned>(Parameter::SnowLoadFactor) |
                   1u << static_cast<unsigned>(Parameter::WindLoadFactor)),
              "the total load reads the four load factors");

// A caption as the user reads it in a message: without the blank some captions end with.
std::string_view shownCaption(std::string_view caption) {
    while (!caption.empty() && caption.back() == ' ')
        caption.remove_suffix(1);
    return caption;
}

std::string quoted(std::string_view caption) {
    std::string text = "«";
    text.append(shownCaption(caption)).append("»");
    return text;
}

// The captions of the marked entries, each once, in table order.
template <typename Table>
std::string captionList(const Table& table, std::uint32_t marked, int& count) {
    std::string list;
    count = 0;
    std::string_view previous;
    for (const auto& entry : table) {
        if (!(marked >> static_cast<unsigned>(entry.id) & 1)) continue;
        if (entry.caption == previous) continue; // the two terrain factors share one caption
        previous = entry.caption;
        if (count++) list.append(", ");
        list.append(quoted(entry.caption));
    }
    return list;
}

std::string refusalMessage(const ParameterInfo& info, InputRefusal::Reason reason) {
    std::string text;
    switch (reason) {
    case InputRefusal::Reason::Negative:
        text = "Значение поля " + quoted(info.caption) + " не может быть отрицательным.";
        break;
    case InputRefusal::Reason::Zero:
        text = "Значение поля " + quoted(info.caption) + " не может быть равно нулю.";
        break;
    case InputRefusal::Reason::OutOfRange: // its message is the rule's own
        break;
    case InputRefusal::Reason::WallTooThick:
        text = "Значение поля " + quoted(info.caption) +
               " должно быть меньше половины наружного диаметра газопровода.";
        break;
    }
    return text + " Расчет не выполнен.";
}

} // namespace

std::optional<InputRefusal>
checkPipe(const std::array<std::optional<double>, ParameterCount>& values) {
    const auto refuse = [](Parameter parameter, InputRefusal::Reason reason) {
        return InputRefusal{parameter, reason, refusalMessage(parameterInfo(parameter), reason)};
    };
    // The values are in table order.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] && *values[i] < 0)
            return refuse(static_cast<Parameter>(i), InputRefusal::Reason::Negative);
    const auto& diameter = values[static_cast<std::size_t>(Parameter::OuterDiameter)];
    const auto& wall = values[static_cast<std::size_t>(Parameter::WallThickness)];
    if (diameter && *diameter == 0)
        return refuse(Parameter::OuterDiameter, InputRefusal::Reason::Zero);
    if (wall && *wall == 0) return refuse(Parameter::WallThickness, InputRefusal::Reason::Zero);
    if (auto outside = checkMetreRanges(values))
        return InputRefusal{outside->parameter, InputRefusal::Reason::OutOfRange,
                            std::move(outside->message)};
    // 2t ≥ D rather than t ≥ D/2: no rounding in the comparison.
    if (diameter && wall && 2 * *wall >= *diameter)
        return refuse(Parameter::WallThickness, InputRefusal::Reason::WallTooThick);
    return std::nullopt;
}

std::string missingFieldsMessage(std::uint32_t parameters) {
    int count = 0;
    const std::string list = captionList(ParameterTable, parameters, count);
    if (count == 1)
        return "В поле " + list +
               " нет законченного числа. Результаты, которым нужно это значение, не рассчитаны.";
    return "В полях " + list +
           " нет законченного числа. Результаты, которым нужны эти значения, не рассчитаны.";
}

std::string failureText(const StepFailure& failure) {
    std::string text;
    appendFailureText(text, failure);
    return text;
}

void appendFailureText(std::string& out, const StepFailure& failure) {
    out.append(spanFormula(failure.step).name).append(": ").append(failure.message);
}

std::string refusalText(const InputRefusal& refusal) {
    return std::string(parameterInfo(refusal.parameter).name) + ": " + refusal.message;
}

SpanCalculation::SpanCalculation(ParameterSet& parameters, const InputSelectors& selectors,
                                 ResultSet& results, MessageSink* sink)
    : parameters_(parameters), selectors_(selectors), results_(results), sink_(sink) {
    evaluator_.setArgumentCount(CalculationArgumentCount);
    evaluator_.setResultKind(ResultKind::Real);
    evaluator_.setAngleUnit(AngleUnit::Radians);
    evaluator_.setDefaultResult(0);
    // With a handler attached the evaluator shows no box of its own; the run shows ours once
    // it knows why the step failed.
    evaluator_.setErrorHandler([](ErrorKind) {});

    for (int i = 0; i < ParameterCount; ++i) {
        auto& argument = fieldArguments_[static_cast<std::size_t>(i)];
        argument.owner = this;
        argument.index = i;
        evaluator_.bind(i + 1, &argument);
    }
    for (std::size_t i = 0; i < ResultArguments.size(); ++i) {
        const auto slot = FirstResultArgument + static_cast<int>(i);
        if (const auto result = ResultArguments[i]) {
            resultArguments_[i].results = &working_;
            resultArguments_[i].result = *result;
            evaluator_.bind(slot, &resultArguments_[i]);
        } else {
            evaluator_.bind(slot, nullptr);
        }
    }
    failures_.reserve(ResultCount);
}

ArgumentValue SpanCalculation::FieldArgument::read() {
    const auto& value = owner->runInputs_.values[static_cast<std::size_t>(index)];
    return value ? ArgumentValue::fromReal(*value) : ArgumentValue::nothing();
}

ArgumentValue SpanCalculation::ResultArgument::read() {
    const auto value = results->value(result);
    return value ? ArgumentValue::fromReal(*value) : ArgumentValue::nothing();
}

void SpanCalculation::tell(const std::string& text) {
    if (sink_) sink_->showMessage(text, CalculationErrorCaption, MessageIcon::None);
}

void SpanCalculation::fail(Result step, FailureCause cause, std::string message,
                           std::uint32_t missing) {
    StepFailure failure{step, ErrorKind::Calculation, -1, cause, missing, std::move(message)};
    if (cause == FailureCause::Formula) {
        failure.kind = evaluator_.errorKind().value_or(ErrorKind::Calculation);
        failure.position = evaluator_.errorPosition();
    }
    failures_.push_back(std::move(failure));
}

namespace {

// True when the pressure ratio is certainly below 1, worked out in double: the evaluator rounds
// each operation of the ratio to double as well, so on arguments that keep every intermediate
// value far from the ends of the double range the two differ by a few parts in 10^15, and a
// ratio below 0.999999 here is below 1 there. Elsewhere it says nothing, and the ratio's text
// is evaluated. Nearly every pipe is far below 1, and is spared that evaluation.
bool pressureRatioClearlyBelowOne(const RunInputs& inputs, double designResistance) {
    const auto argument = [&inputs](Parameter parameter) {
        return *inputs.values[static_cast<std::size_t>(parameter)];
    };
    const double diameter = argument(Parameter::OuterDiameter);
    const double wall = argument(Parameter::WallThickness);
    const double pressure = argument(Parameter::OperatingPressure);
    const double workingFactor = argument(Parameter::OperatingConditionFactor);
    const double reliability = argument(Parameter::PressureReliabilityFactor);
    const auto moderate = [](double x) { return x >= 1e-30 && x <= 1e30; };
    if (!moderate(diameter) || !moderate(wall) || !moderate(workingFactor) ||
        !moderate(reliability) || !moderate(designResistance) ||
        !(pressure == 0 || moderate(pressure)))
        return false;
    // The wall is less than half the diameter (the pipe was checked), so the bore is positive.
    const double bore = diameter - 2 * wall;
    const double ratio = reliability * pressure * 1000000 * bore /
                         (2 * wall * designResistance * 1000000 * workingFactor);
    return ratio < 0.999999;
}

} // namespace

void SpanCalculation::evaluateStep(const SpanFormula& step) {
    if (step.id == Result::SpanStrength &&
        !pressureRatioClearlyBelowOne(runInputs_, *working_.value(Result::DesignResistance))) {
        // Where the ratio itself cannot be evaluated the formula fails on the same operation
        // and says so below.
        evaluator_.setFormula(PressureRatioFormula);
        if (evaluator_.evaluate() && evaluator_.result() >= 1) {
            fail(step.id, FailureCause::PressureTooHigh, PressureStrengthText);
            tell(PressureStrengthText);
            return;
        }
    }
    evaluator_.setFormula(step.formula);
    if (!evaluator_.evaluate()) {
        fail(step.id, FailureCause::Formula, CalculationErrorText);
        tell(CalculationErrorText);
        return;
    }
    const double value = evaluator_.result();
    if (isSpan(step.id) && !(value > 0)) {
        fail(step.id, FailureCause::SpanNotPositive, CalculationErrorText);
        tell(CalculationErrorText);
        return;
    }
    working_.store(step.id, value);
}

const std::vector<StepFailure>& SpanCalculation::run() {
    failures_.clear();
    working_ = ResultSet{};
    // Only the parameters a formula reads are read as the calculation reads them; the others
    // belong in the record of what this run used, looked at without acting on the field.
    for (int i = 0; i < ParameterCount; ++i) {
        NumericField& field = parameters_.field(static_cast<Parameter>(i));
        runInputs_.values[static_cast<std::size_t>(i)] =
            (ParametersReadByAFormula >> i & 1) ? field.read() : field.value();
    }
    runInputs_.terrainIndex = selectors_.terrainIndex();
    runInputs_.slopeIndex = selectors_.slopeIndex();
    runInputs_.steelIndex = selectors_.steelIndex();
    runInputs_.route = selectors_.route();
    missing_ = 0;
    for (int i = 0; i < ParameterCount; ++i)
        if (!runInputs_.values[static_cast<std::size_t>(i)]) missing_ |= 1u << i;

    refusal_ = checkPipe(runInputs_.values);
    warnings_.clear();
    if (!refusal_) warnings_ = inputWarnings(runInputs_.values);
    if (refusal_) {
        for (const auto& step : SpanFormulaTable)
            fail(step.id, FailureCause::RefusedInput, refusal_->message);
        tell(refusal_->message);
    } else {
        if (missing_) tell(missingFieldsMessage(missing_));
        for (const auto& step : SpanFormulaTable) {
            const StepNeeds& needs = StepNeedsTable[static_cast<std::size_t>(step.id)];
            if (const auto absent = needs.parameters & missing_) {
                int count = 0;
                const std::string list = captionList(ParameterTable, absent, count);
                fail(step.id, FailureCause::MissingParameter,
                     std::string("Не рассчитано: нет числа в ") +
                         (count == 1 ? "поле " : "полях ") + list + ".",
                     absent);
                continue;
            }
            std::uint32_t absentResults = 0;
            for (std::uint32_t needed = needs.results; needed; needed &= needed - 1) {
                const int r = std::countr_zero(needed);
                if (!working_.value(static_cast<Result>(r))) absentResults |= 1u << r;
            }
            if (absentResults) {
                int count = 0;
                const std::string list = captionList(SpanFormulaTable, absentResults, count);
                fail(step.id, FailureCause::MissingResult,
                     "Не рассчитано: нет " +
                         std::string(count == 1 ? "результата " : "результатов ") + list + ".",
                     absentResults);
                continue;
            }
            evaluateStep(step);
        }
    }
    // Published only now, so a reader while a run is under way (a report on its timer while a
    // box is open) sees the last complete calculation.
    results_ = working_;
    lastInputs_ = runInputs_;
    hasRun_ = true;
    lastRunTime_ = std::chrono::system_clock::now();
    return failures_;
}

RunInputs SpanCalculation::lastRunInputs() const {
    if (hasRun_) return lastInputs_;
    RunInputs current;
    for (int i = 0; i < ParameterCount; ++i) {
        current.values[static_cast<std::size_t>(i)] =
            parameters_.field(static_cast<Parameter>(i)).value();
    }
    current.terrainIndex = selectors_.terrainIndex();
    current.slopeIndex = selectors_.slopeIndex();
    current.steelIndex = selectors_.steelIndex();
    current.route = selectors_.route();
    return current;
}

} // namespace proletnik
