#pragma once

#include <array>
#include <optional>
#include <string>

namespace proletnik {

// The report reads value inputs 0 to 29; placeholder "[i+1]" shows input i.
inline constexpr int ReportValueCount = 30;

// Entry i is the UTF-8 text of value input i, or no value, which the report
// shows as the input's own index.
using ReportValues = std::array<std::optional<std::string>, ReportValueCount>;

} // namespace proletnik
