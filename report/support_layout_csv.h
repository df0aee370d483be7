#pragma once

// The supports of a layout as CSV, the same for the command line and the desktop's
// «Сохранить…»: one line per support from the first fixed one, its position in metres, its
// kind and its two reactions in N, as RealToText writes them.

#include "support/support_layout.h"

#include <array>
#include <string>
#include <string_view>

namespace proletnik {

inline constexpr std::array<std::string_view, 5> SupportLayoutColumns{"Support", "Position", "Kind",
                                                                      "Vertical", "Horizontal"};

// The header and one line per support, each ended by LF. No cell can hold a separator or a
// quote (numbers and the words "fixed" and "sliding"); they go through the one cell writer all
// the same.
std::string supportLayoutCsv(const SupportLayout& layout, char separator = ',');

} // namespace proletnik
