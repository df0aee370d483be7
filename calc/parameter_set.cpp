#include "calc/parameter_set.h"

#include "calc/shared_values.h"

#include <utility>

namespace proletnik {

namespace {

// Code addresses a parameter by its Parameter value, the calculation by page and position: the
// table must keep the three in step.
constexpr bool tableIsInOrder() {
    for (std::size_t i = 0; i < ParameterTable.size(); ++i) {
        const auto& spec = ParameterTable[i];
        if (static_cast<std::size_t>(spec.id) != i) return false;
        if (static_cast<std::size_t>(parameterIndex(spec.page, spec.position)) != i) return false;
        if (spec.position < 0 || spec.position >= ParametersPerPage) return false;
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
    for (const auto& spec : ParameterTable) {
        if (SharedValues::sameName(spec.name, name)) return spec.id;
    }
    return std::nullopt;
}

ParameterSet::ParameterSet(SharedValues& shared)
    : fields_(defaultFields(std::make_index_sequence<ParameterCount>{})) {
    for (const auto& spec : ParameterTable) {
        if (spec.publishedAs.empty()) continue;
        field(spec.id).setAcceptedHandler(
            [&shared, name = spec.publishedAs](double value) { shared.setReal(name, value); });
    }
}

} // namespace proletnik
