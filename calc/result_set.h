#pragma once

#include "calc/span_formula.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace proletnik {

// The ten results of the span calculation, each absent until its formula first succeeds and
// then kept from run to run until a later success overwrites it. The calculation is the only
// writer; readers find an entry by its index, its Result or its caption.
class ResultSet {
public:
    std::optional<double> value(Result result) const {
        return values_[static_cast<std::size_t>(result)];
    }
    std::optional<double> value(int index) const; // 0 to 9; none outside
    // The entry with exactly this caption (SpanFormulaTable); none for an unknown caption.
    std::optional<double> findByCaption(std::string_view caption) const;
    static std::optional<Result> resultWithCaption(std::string_view caption) noexcept;

    void store(Result result, double value) { values_[static_cast<std::size_t>(result)] = value; }

private:
    std::array<std::optional<double>, ResultCount> values_{};
};

} // namespace proletnik
