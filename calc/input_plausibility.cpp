#include "calc/input_plausibility.h"

#include "calc/real_to_text.h"
#include "eval/text_to_real.h"

namespace proletnik {

namespace {

double limitValue(std::string_view text) {
    return TextToReal(text).value;
}

std::string_view shownCaption(std::string_view caption) {
    while (!caption.empty() && caption.back() == ' ')
        caption.remove_suffix(1);
    return caption;
}

const std::optional<double>&
valueOf(const std::array<std::optional<double>, ParameterCount>& values, Parameter parameter) {
    return values[static_cast<std::size_t>(parameter)];
}

std::string rangeMessage(const MetreRangeRule& rule, double value) {
    const ParameterInfo& info = parameterInfo(rule.parameter);
    const double low = limitValue(rule.low);
    const double high = limitValue(rule.high);
    std::string text(shownCaption(info.caption));
    text.append(" задаётся в метрах: ").append(numberWithComma(value)).append(" м вне ");
    text.append(numberWithComma(rule.low)).append("–").append(numberWithComma(rule.high));
    text.append(" м.");
    // Millimetres typed where metres are asked: the pipes are named in millimetres («89х3,2»).
    const double metres = value / 1000;
    if (metres >= low && metres <= high)
        text.append(" Возможно, ").append(numberWithComma(metres)).append(" м?");
    return text;
}

} // namespace

std::string numberWithComma(double value) {
    return numberWithComma(RealToText(value));
}

std::string numberWithComma(std::string_view pointText) {
    std::string text(pointText);
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

std::optional<RangeRefusal>
checkMetreRanges(const std::array<std::optional<double>, ParameterCount>& values) {
    for (const auto& rule : MetreRangeRules) {
        const auto& value = valueOf(values, rule.parameter);
        if (!value) continue;
        if (*value >= limitValue(rule.low) && *value <= limitValue(rule.high)) continue;
        return RangeRefusal{rule.parameter, rangeMessage(rule, *value)};
    }
    return std::nullopt;
}

std::vector<InputWarning>
inputWarnings(const std::array<std::optional<double>, ParameterCount>& values) {
    std::vector<InputWarning> warnings;
    for (const auto& rule : UpperLimitRules) {
        const auto& value = valueOf(values, rule.parameter);
        if (!value || !(*value > limitValue(rule.limit))) continue;
        const ParameterInfo& info = parameterInfo(rule.parameter);
        std::string unit = info.hasUnit() ? " " + std::string(info.unit) : std::string();
        std::string text = "Значение поля «" + std::string(shownCaption(info.caption)) + "» " +
                           numberWithComma(*value) + unit + " больше " +
                           numberWithComma(rule.limit) + unit + ": ";
        text.append(rule.reason).append(".");
        warnings.push_back({rule.parameter, std::move(text)});
    }
    return warnings;
}

std::string warningText(const InputWarning& warning) {
    return std::string(parameterInfo(warning.parameter).name) + ": " + warning.message;
}

} // namespace proletnik
