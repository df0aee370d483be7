#include "calc/parameter_set.h"

#include "calc/ascii_case.h"
#include "calc/quoted_text.h"
#include "calc/shared_values.h"

#include <utility>

namespace proletnik {

namespace {

// Code addresses a parameter by its Parameter value, the calculation by page and position: the
// table must keep the three in step.
constexpr bool tableIsInOrder() {
    for (std::size_t i = 0; i < ParameterTable.size(); ++i) {
        const auto& info = ParameterTable[i];
        if (static_cast<std::size_t>(info.id) != i) return false;
        if (static_cast<std::size_t>(parameterIndex(info.page, info.position)) != i) return false;
        if (info.position < 0 || info.position >= ParametersPerPage) return false;
    }
    return true;
}
static_assert(tableIsInOrder());

template <std::size_t... Index>
std::array<NumericField, ParameterCount> defaultFields(std::index_sequence<Index...>) {
    return {NumericField(ParameterTable[Index].defaultText)...};
}

} // namespace

std::optional<Parameter> findParameter(std::string_view name) noexcept {
    for (const auto& info : ParameterTable) {
        if (equalsIgnoringAsciiCase(info.name, name)) return info.id;
    }
    return std::nullopt;
}

ParameterSet::ParameterSet(SharedValues& shared)
    : fields_(defaultFields(std::make_index_sequence<ParameterCount>{})) {
    for (const auto& info : ParameterTable) {
        if (info.publishedAs.empty()) continue;
        field(info.id).setAcceptedHandler(
            [&shared, name = info.publishedAs](double value) { shared.setReal(name, value); });
    }
}

std::string fieldLabel(Parameter parameter) {
    const ParameterInfo& info = parameterInfo(parameter);
    std::string_view caption = info.caption;
    while (!caption.empty() && caption.back() == ' ')
        caption.remove_suffix(1);
    std::string label(info.name);
    label.append(" («").append(caption).append("»)");
    return label;
}

std::optional<std::string> typeParameterText(ParameterSet& parameters, Parameter parameter,
                                             std::string_view text) {
    // Only a refusal needs the name as a string; a batch types every cell through here.
    const auto name = [parameter] { return fieldLabel(parameter); };
    if (text.empty()) return name() + ": пустой текст — не число";
    NumericField& field = parameters.field(parameter);
    switch (field.change(std::string(text), static_cast<int>(text.size()))) {
    case ChangeOutcome::Accepted:
        return std::nullopt;
    case ChangeOutcome::Unfinished:
        return name() + ": " + inQuotes(text) + " — незаконченное число";
    case ChangeOutcome::EmptyReplaced:
        return name() + ": пустой текст — не число";
    case ChangeOutcome::OutOfRange:
        return name() + ": " + inQuotes(text) + " — слишком большое число";
    case ChangeOutcome::Undone:
        break;
    }
    if (text.find(',') != std::string_view::npos)
        return name() + ": " + inQuotes(text) + " — не число: десятичный разделитель — точка";
    return name() + ": " + inQuotes(text) + " — не число";
}

} // namespace proletnik
