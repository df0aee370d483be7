#include "calc/worked_steps.h"

#include "calc/accepted_spans.h"
#include "calc/result_set.h"
#include "calc/rounded_text.h"

#include <algorithm>

namespace proletnik {

namespace {

constexpr std::string_view NotCalculated = "не рассчитано";

std::string_view withoutPrefix(std::string_view text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) == prefix) text.remove_prefix(prefix.size());
    return text;
}

std::string_view withoutFinalPoint(std::string_view text) {
    if (!text.empty() && (text.back() == '.' || text.back() == '!')) text.remove_suffix(1);
    return text;
}

const StepFailure* failureOf(const std::vector<StepFailure>& failures, Result step) {
    const auto found = std::find_if(failures.begin(), failures.end(),
                                    [step](const StepFailure& f) { return f.step == step; });
    return found == failures.end() ? nullptr : &*found;
}

std::string symbolOf(int argument) {
    const QuantitySymbol* symbol = argumentSymbol(argument);
    return symbol ? std::string(symbol->symbol) : "%" + std::to_string(argument);
}

// The value of argument %N in this run: a parameter as read, or a result of an earlier step.
std::optional<double> argumentValue(const WorkedCalculation& calculation, int argument) {
    if (argument >= 1 && argument <= ParameterCount)
        return calculation.inputs.values[static_cast<std::size_t>(argument - 1)];
    const int slot = argument - FirstResultArgument;
    if (slot < 0 || static_cast<std::size_t>(slot) >= ResultArguments.size()) return std::nullopt;
    const auto& result = ResultArguments[static_cast<std::size_t>(slot)];
    if (!result) return std::nullopt;
    return calculation.results.value(*result);
}

std::string shareText() {
    std::string share(EndSpanShareText);
    std::replace(share.begin(), share.end(), '.', ',');
    return share;
}

void setValue(WorkedStep& step, std::optional<double> value, bool span) {
    if (!value) return;
    step.value = RoundedText(*value);
    if (span) step.limit = SpanLimitText(*value);
}

} // namespace

std::string notCalculatedText(const StepFailure& failure) {
    std::string text(NotCalculated);
    switch (failure.cause) {
    case FailureCause::Formula:
        return text + ": при этих исходных данных формула не вычисляется (деление на нуль, "
                      "отрицательное число под корнем или переполнение)";
    case FailureCause::SpanNotPositive:
        return text + ": пролёт получился не больше нуля";
    case FailureCause::PressureTooHigh:
        return text + ": прочность трубы при рабочем давлении не обеспечена";
    case FailureCause::MissingParameter:
    case FailureCause::MissingResult:
        return text.append(": ").append(
            withoutFinalPoint(withoutPrefix(failure.message, "Не рассчитано: ")));
    case FailureCause::RefusedInput:
        // Said in full once, at the first step; the others only point to it.
        if (failure.step != SpanFormulaTable.front().id)
            return text + ": исходные данные отклонены (см. первый шаг)";
        return text.append(". ").append(failure.message);
    }
    return text;
}

std::vector<Parameter> parametersInUse() {
    std::uint64_t read = 0;
    for (const auto& step : SpanFormulaTable)
        read |= argumentsOf(step.formula);
    std::vector<Parameter> used;
    for (const auto& info : ParameterTable)
        if (read >> (static_cast<unsigned>(info.id) + 1) & 1) used.push_back(info.id);
    return used;
}

std::vector<WorkedStep> workedSteps(const WorkedCalculation& calculation) {
    std::vector<WorkedStep> steps;
    steps.reserve(ResultCount + 2);
    for (const auto& formula : SpanFormulaTable) {
        const QuantitySymbol& symbol = ResultSymbols[static_cast<std::size_t>(formula.id)];
        WorkedStep step;
        step.caption = std::string(formula.caption);
        step.symbol = std::string(symbol.symbol);
        step.unit = std::string(symbol.unit);
        step.notation = formulaNotation(formula.formula).value_or(std::string(formula.formula));
        const auto value = calculation.results.value(formula.id);
        if (!calculation.calculated) {
            step.failure = std::string(NotCalculated) + ": расчёт не выполнялся";
        } else if (const StepFailure* failure = failureOf(calculation.failures, formula.id)) {
            step.failure = notCalculatedText(*failure);
        } else if (!value) {
            step.failure = std::string(NotCalculated);
        } else {
            step.substituted = formulaNotation(formula.formula, [&calculation](int argument) {
                                   const auto v = argumentValue(calculation, argument);
                                   return v ? RoundedText(*v) : symbolOf(argument);
                               }).value_or(std::string());
            setValue(step, value, isSpan(formula.id));
        }
        steps.push_back(std::move(step));
    }

    const AcceptedSpans accepted = acceptedSpans(calculation.results);
    const auto strength = calculation.results.value(Result::SpanStrength);
    const auto condensate = calculation.results.value(Result::SpanCondensate);
    const std::string& strengthSymbol =
        steps[static_cast<std::size_t>(Result::SpanStrength)].symbol;
    const std::string& condensateSymbol =
        steps[static_cast<std::size_t>(Result::SpanCondensate)].symbol;

    WorkedStep span;
    span.caption = std::string(AcceptedSpanEntry.caption);
    span.symbol = std::string(AcceptedSpanSymbol.symbol);
    span.unit = std::string(AcceptedSpanSymbol.unit);
    span.notation = "min(" + strengthSymbol + "; " + condensateSymbol + ")";
    WorkedStep end;
    end.caption = std::string(AcceptedEndSpanEntry.caption);
    end.symbol = std::string(AcceptedEndSpanSymbol.symbol);
    end.unit = std::string(AcceptedEndSpanSymbol.unit);
    end.notation = shareText() + "·" + span.symbol;
    if (!calculation.calculated) {
        span.failure = end.failure = std::string(NotCalculated) + ": расчёт не выполнялся";
    } else if (!accepted.span) {
        span.failure = std::string(NotCalculated) + ": нет пролёта " + strengthSymbol + " или " +
                       condensateSymbol;
        end.failure = std::string(NotCalculated) + ": нет пролёта " + span.symbol;
    } else {
        span.substituted = "min(" + RoundedText(*strength) + "; " + RoundedText(*condensate) + ")";
        setValue(span, accepted.span, true);
        end.substituted = shareText() + "·" + RoundedText(*accepted.span);
        setValue(end, accepted.endSpan, true);
    }
    steps.push_back(std::move(span));
    steps.push_back(std::move(end));
    return steps;
}

} // namespace proletnik
