#include "eval/text_to_real.h"

#include <array>
#include <cmath>

namespace proletnik {

namespace {

// Exponents beyond this overflow or vanish in extended precision anyway; capping keeps the
// accumulation of a long exponent text from wrapping round.
constexpr std::int64_t exponentCap = 100000;

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Below 2^53 every step value * 10 + digit is exact, in extended precision and in double alike,
// so a leading run of digits can be gathered as an integer with the very same result.
constexpr std::uint64_t exactLimit = ((std::uint64_t{1} << 53) - 9) / 10;

constexpr std::size_t tabulatedWeights = tabulatedFractionWeights;

} // namespace

const double* fractionWeights() noexcept {
    static const auto table = [] {
        std::array<double, tabulatedWeights> w{};
        double weight = 1;
        for (double& entry : w) {
            weight = static_cast<double>(weight * 0.1L);
            entry = weight;
        }
        return w;
    }();
    return table.data();
}

double shortFractionValue(unsigned whole, unsigned fraction, unsigned fractionDigits) noexcept {
    // Entry whole * 110 + fraction for one digit, whole * 110 + 10 + fraction for two.
    static const auto table = [] {
        const double* weights = fractionWeights();
        std::array<double, 10 * 110> values{};
        for (unsigned w = 0; w < 10; ++w)
            for (unsigned f = 0; f < 110; ++f) {
                double value = w;
                if (f < 10) {
                    value = static_cast<double>(value + static_cast<long double>(f) * weights[0]);
                } else {
                    const unsigned first = (f - 10) / 10;
                    const unsigned second = (f - 10) % 10;
                    value =
                        static_cast<double>(value + static_cast<long double>(first) * weights[0]);
                    value =
                        static_cast<double>(value + static_cast<long double>(second) * weights[1]);
                }
                values[w * 110 + f] = value;
            }
        return values;
    }();
    return table[whole * 110 + (fractionDigits == 1 ? fraction : 10 + fraction)];
}

RealConversion scaleByPowerOfTen(double value, std::int64_t exponent) noexcept {
    if (value == 0 || exponent == 0) return {value, false};
    std::uint64_t n =
        exponent < 0 ? static_cast<std::uint64_t>(-exponent) : static_cast<std::uint64_t>(exponent);
    long double base = 10;
    long double power = 1;
    for (;;) {
        if (n & 1) power *= base;
        n >>= 1;
        if (n == 0) break;
        base *= base;
    }
    // A power beyond the extended range means a result far outside the double range: with a
    // negative exponent it vanishes, which is an underflow and no error.
    const long double scaled = exponent < 0 ? value * (1 / power) : value * power;
    const double result = static_cast<double>(scaled);
    if (std::isinf(result)) return {0, true};
    return {result, false};
}

RealConversion TextToReal(std::string_view text) noexcept {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) i = 1;
    std::uint64_t whole = 0;
    for (; i < text.size() && isDigit(text[i]) && whole <= exactLimit; ++i)
        whole = whole * 10 + static_cast<std::uint64_t>(text[i] - '0');
    double value = static_cast<double>(whole);
    double weight = 1;
    std::size_t fractionDigits = 0;
    bool fraction = false;
    if (i < text.size() && text[i] == '.') {
        // The digits right after the point, as the loop below would take them, without its
        // tests for every other kind of character.
        fraction = true;
        const double* weights = fractionWeights();
        for (++i; i < text.size() && isDigit(text[i]) && fractionDigits < tabulatedWeights; ++i) {
            weight = weights[fractionDigits++];
            value = static_cast<double>(value + static_cast<long double>(text[i] - '0') * weight);
        }
    }
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            const int digit = c - '0';
            if (!fraction) {
                value = static_cast<double>(static_cast<long double>(value) * 10 + digit);
                if (std::isinf(value)) return {0, true};
            } else {
                weight = fractionDigits < tabulatedWeights ? fractionWeights()[fractionDigits]
                                                           : static_cast<double>(weight * 0.1L);
                ++fractionDigits;
                value = static_cast<double>(value + static_cast<long double>(digit) * weight);
            }
        } else if (c == '.') {
            if (fraction) break;
            fraction = true;
        } else if (c == 'E' || c == 'e') {
            std::size_t j = i + 1;
            bool negativeExponent = false;
            if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
                negativeExponent = text[j] == '-';
                ++j;
            }
            std::int64_t exponent = 0;
            for (; j < text.size() && isDigit(text[j]); ++j)
                if (exponent < exponentCap) exponent = exponent * 10 + (text[j] - '0');
            const RealConversion scaled =
                scaleByPowerOfTen(value, negativeExponent ? -exponent : exponent);
            if (scaled.overflow) return scaled;
            value = scaled.value;
            break;
        }
        // Every other character is skipped.
    }
    return {negative ? -value : value, false};
}

std::int32_t HexToInteger(std::string_view hexDigits) noexcept {
    std::uint32_t value = 0;
    for (const char c : hexDigits) {
        std::uint32_t digit;
        if (c >= '0' && c <= '9')
            digit = static_cast<std::uint32_t>(c - '0');
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<std::uint32_t>(c - 'A' + 10);
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<std::uint32_t>(c - 'a' + 10);
        else
            continue;
        value = value * 16 + digit;
    }
    return static_cast<std::int32_t>(value);
}

} // namespace proletnik
