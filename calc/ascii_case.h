#pragma once

// Names that people type (parameters, batch columns, shared values) are compared ignoring the
// case of the ASCII letters only: Cyrillic names are matched as written, since folding them would
// depend on the locale.

#include <algorithm>
#include <string_view>

namespace proletnik {

constexpr char foldAscii(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Equal after folding the ASCII capitals.
constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    return std::ranges::equal(a, b, [](char x, char y) { return foldAscii(x) == foldAscii(y); });
}

} // namespace proletnik
