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

std::optional<std::string> typeParameterText(ParameterSet& parameters, Parameter parameter,
                                             std::string_view text) {
    // Only a refusal needs the name as a string; a batch types every cell through here.
    const auto name = [parameter] { return std::string(parameterInfo(parameter).name); };
    if (text.empty()) return name() + ": the value text is empty";
    NumericField& field = parameters.field(parameter);
    switch (field.change(std::string(text), static_cast<int>(text.size()))) {
    case ChangeOutcome::Accepted:
        return std::nullopt;
    case ChangeOutcome::Unfinished:
        return name() + ": " + inQuotes(text) + " is an unfinished number";
    case ChangeOutcome::EmptyReplaced:
        return name() + ": the value text is empty";
    case ChangeOutcome::OutOfRange:
        return name() + ": " + inQuotes(text) + " is too large for a number";
    case ChangeOutcome::Undone:
        break;
    }
    return name() + ": " + inQuotes(text) + " is not a number";
}

} // namespace proletnik
