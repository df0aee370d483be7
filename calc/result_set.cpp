#include "calc/result_set.h"

namespace proletnik {

namespace {

constexpr bool tableIsInOrder() {
    for (std::size_t i = 0; i < SpanFormulaTable.size(); ++i) {
        if (static_cast<std::size_t>(SpanFormulaTable[i].id) != i) return false;
    }
    return true;
}
static_assert(tableIsInOrder(), "results are stored and found by their place in the table");

} // namespace

std::optional<double> ResultSet::value(int index) const {
    if (index < 0 || index >= ResultCount) return std::nullopt;
    return values_[static_cast<std::size_t>(index)];
}

std::optional<Result> ResultSet::resultWithCaption(std::string_view caption) noexcept {
    for (const auto& formula : SpanFormulaTable) {
        if (formula.caption == caption) return formula.id;
    }
    return std::nullopt;
}

std::optional<double> ResultSet::findByCaption(std::string_view caption) const {
    const auto result = resultWithCaption(caption);
    return result ? value(*result) : std::nullopt;
}

} // namespace proletnik
