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
        return std::string(failure.kind == ErrorKind::Syntax ? "синтаксическая ошибка"
                                                             : "ошибка вычисления") +
               " в позиции " + std::to_string(failure.position);
    case FailureCause::SpanNotPositive:
        return "пролёт не больше нуля";
    case FailureCause::PressureTooHigh:
        return "одно давление газа достигает расчётного сопротивления";
    case FailureCause::MissingParameter:
        return "нет значения " + namesOf(ParameterTable, failure.missing);
    case FailureCause::MissingResult:
        return "нужен результат " + namesOf(SpanFormulaTable, failure.missing) +
               ", он не рассчитан";
    case FailureCause::RefusedInput:
        return "исходные данные отклонены";
    }
    return {};
}

std::string failureLine(const StepFailure& failure) {
    return "шаг " + std::to_string(static_cast<int>(failure.step)) + " " +
           std::string(spanFormula(failure.step).name) + ": " + failureReason(failure) + ": " +
           failure.message;
}

} // namespace proletnik::cli
