#pragma once

// Names that people type (parameters, batch columns, shared values) are compared ignoring the
// case of the ASCII letters only: Cyrillic names are matched as written, since folding them would
// depend on the locale.

#include <cstddef>
#include <string_view>

namespace proletnik {

constexpr char foldAscii(char c) noexcept {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Equal after folding the ASCII capitals.
constexpr bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) noexcept {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] && foldAscii(a[i]) != foldAscii(b[i])) return false;
    return true;
}

} // namespace proletnik
