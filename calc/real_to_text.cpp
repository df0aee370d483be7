#include "calc/real_to_text.h"

#include <array>
#include <cmath>
#include <cstdint>

namespace proletnik {

namespace {

constexpr int significantDigits = 15;

// "00" to "99", two characters each.
constexpr auto digitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

} // namespace

std::string RealToText(double value) {
    if (value == 0) return "0";
    // Never produced by a calculation, but the scaling below would not end on them.
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // The digits are found by scaling in extended precision, one step of ten at a time, so that
    // the text shows exactly what the extended scaling gives.
    long double x = std::fabs(static_cast<long double>(value));
    int n = significantDigits; // digits before the decimal point
    bool scaledUp = false;
    while (x < 5e12L) {
        x *= 10;
        --n;
        scaledUp = true;
    }
    if (!scaledUp)
        while (x >= 1e13L) {
            x /= 10;
            ++n;
        }
    // rint rounds to nearest, ties to even, in the program's unchanged rounding mode.
    long double d = std::rint(x);
    while (d < 1e14L) {
        x *= 10;
        --n;
        d = std::rint(x);
    }
    // Fifteen digits: the last alone, then seven pairs, which halves the divisions.
    char digits[significantDigits];
    auto whole = static_cast<std::uint64_t>(d);
    digits[significantDigits - 1] = static_cast<char>('0' + whole % 10);
    whole /= 10;
    for (int i = significantDigits - 1; i > 0; i -= 2) {
        const auto pair = static_cast<std::size_t>(whole % 100) * 2;
        whole /= 100;
        digits[i - 2] = digitPairs[pair];
        digits[i - 1] = digitPairs[pair + 1];
    }

    std::string text;
    const bool negative = std::signbit(value);
    if (n >= significantDigits) {
        text.reserve((negative ? 1 : 0) + static_cast<std::size_t>(n));
        if (negative) text += '-';
        text.append(digits, significantDigits);
        text.append(static_cast<std::size_t>(n - significantDigits), '0');
        return text;
    }
    // Only zeros after the point are dropped, so the last kept digit can be found up front.
    int kept = significantDigits;
    while (kept > 0 && kept > n && digits[kept - 1] == '0')
        --kept;
    if (n > 0) {
        text.reserve((negative ? 1 : 0) + static_cast<std::size_t>(kept) + 1);
        if (negative) text += '-';
        text.append(digits, static_cast<std::size_t>(n));
        if (kept > n) {
            text += '.';
            text.append(digits + n, static_cast<std::size_t>(kept - n));
        }
    } else {
        text.reserve((negative ? 1 : 0) + 2 + static_cast<std::size_t>(-n + kept));
        if (negative) text += '-';
        text += "0.";
        text.append(static_cast<std::size_t>(-n), '0');
        text.append(digits, static_cast<std::size_t>(kept));
    }
    return text;
}

} // namespace proletnik
