#pragma once

// Whole powers whose exponent is too large for binary powering in the extended format: each
// squaring there doubles the relative error of the base, so that x^(2^31) keeps no more than
// about ten correct digits. Powering in pairs of extended numbers (value and its rounding error,
// about 128 bits together) keeps the error below 2^-90 for every 32-bit exponent.

#include <cstdint>

namespace proletnik {

// x^n, or (1/x)^n when `reciprocal` is set (x other than 0), rounded to the extended format.
// A result beyond the extended range is infinite or not a number, one below it 0.
long double pairedPower(double x, std::uint32_t n, bool reciprocal);

} // namespace proletnik
