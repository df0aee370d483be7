#pragma once

// The one rule by which a text becomes a number: number literals in formulas, argument texts
// and every parameter field.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace proletnik {

struct RealConversion {
    double value = 0;
    bool overflow = false; // the value is beyond the double range; `value` is then 0
};

// Reads the text left to right, digit by digit, in extended precision with the value rounded to
// double after each digit: an optional leading "-", digits with "." as the only decimal point
// (a second "." ends the reading), an optional "E"/"e" exponent ending the mantissa; every other
// character is skipped ("0,5" reads as 5, "12abc" as 12, a text without digits as 0).
RealConversion TextToReal(std::string_view text) noexcept;

// The hexadecimal digits after a "$" or "0x" prefix, accumulated in 32 bits and read as a signed
// integer ("FFFFFFFF" is -1; digits beyond the eighth push the leading ones out). Characters that
// are not hexadecimal digits are skipped.
std::int32_t HexToInteger(std::string_view hexDigits) noexcept;

// The exponent step of TextToReal: value * 10^exponent, the power formed by binary powering in
// extended precision (inverted for a negative exponent), rounded to double.
RealConversion scaleByPowerOfTen(double value, std::int64_t exponent) noexcept;

// The weights of the first fraction digits as TextToReal forms them: 0.1, then each the one
// before times 0.1 in extended precision, rounded to double. Formed once, by the same rule as
// the weights of further digits.
constexpr std::size_t tabulatedFractionWeights = 24;
const double* fractionWeights() noexcept;

// What TextToReal makes of "W.F" with a whole part W below 10 and one or two fraction digits F
// (fractionDigits 1 or 2): the literals that formulas mostly hold, from a table formed once by
// the very same steps.
double shortFractionValue(unsigned whole, unsigned fraction, unsigned fractionDigits) noexcept;

} // namespace proletnik
