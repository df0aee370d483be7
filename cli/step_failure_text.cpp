#include "cli/step_failure_text.h"

namespace proletnik::cli {

namespace {

template <typename Table> std::string namesOf(const Table& table, std::uint32_t marked) {
    std::string names;
    for (const auto& entry : table) {
        if (!(marked >> static_cast<unsigned>(entry.id) & 1)) continue;
        if (!names.empty()) names.append(", ");
        names.append(entry.name);
    }
    return names;
}

} // namespace

std::string failureReason(const StepFailure& failure) {
    switch (failure.cause) {
    case FailureCause::Formula:
        return std::string(failure.kind == ErrorKind::Syntax ? "Syntax" : "Calculation") +
               " error at position " + std::to_string(failure.position);
    case FailureCause::SpanNotPositive:
        return "the span is not positive";
    case FailureCause::PressureTooHigh:
        return "the pressure alone reaches the design resistance";
    case FailureCause::MissingParameter:
        return "no value for " + namesOf(ParameterTable, failure.missing);
    case FailureCause::MissingResult:
        return "needs " + namesOf(SpanFormulaTable, failure.missing) + ", not calculated";
    case FailureCause::RefusedInput:
        return "the input was refused";
    }
    return {};
}

std::string failureLine(const StepFailure& failure) {
    return "step " + std::to_string(static_cast<int>(failure.step)) + " " +
           std::string(spanFormula(failure.step).name) + ": " + failureReason(failure) + ": " +
           failure.message;
}

} // namespace proletnik::cli
