#pragma once

// The operators, applied to the value so far and the next operand, by binding level.

#include "eval/evaluation_state.h"
#include "eval/integral_power.h"
#include "eval/token.h"

#include <cmath>
#include <cstdint>

namespace proletnik::evaluation {

// x^y for an exponent that is not an integer: through the base-2 logarithm in extended
// precision, the way the x87 forms it. The square and fourth roots that the span formulas take
// are drawn as square roots instead: as close as the logarithm gets or closer, and many times
// faster.
inline Extended fractionalPower(double x, double y) {
    const Extended base = x;
    if (y == 0.5) return std::sqrt(base);
    if (y == 0.25) return std::sqrt(std::sqrt(base));
    return std::exp2(y * std::log2(base));
}

// Below this magnitude of the exponent binary powering in the extended format keeps the result
// within 2^-52 of its value (each squaring doubles the error of the base), so that the fifteen
// digits printed are right; from it on the powering is done in pairs of extended numbers.
constexpr std::uint32_t pairedPowersFrom = 1 << 12;

// x^n by binary powering, the reciprocal first for n <= 0, so 0^0 fails like 0 to a negative
// power.
inline Value integralPower(State& s, Value x, std::int32_t n) {
    Extended base = x;
    auto bits = static_cast<std::uint32_t>(n);
    if (n <= 0) {
        if (x == 0) {
            fail(s, ErrorKind::Calculation);
            return 0;
        }
        bits = static_cast<std::uint32_t>(-static_cast<std::int64_t>(n));
        if (bits >= pairedPowersFrom) [[unlikely]]
            return rounded(s, pairedPower(x, bits, true), x, static_cast<double>(n));
        base = 1 / base;
    } else if (bits >= pairedPowersFrom) [[unlikely]] {
        return rounded(s, pairedPower(x, bits, false), x, static_cast<double>(n));
    }
    Extended r = 1;
    for (;;) {
        if (bits & 1) r *= base;
        bits >>= 1;
        if (bits == 0) break;
        base *= base;
    }
    return rounded(s, r, x, static_cast<double>(n));
}

// x^y: exponents that are 32-bit integers by binary powering, others through the logarithm.
inline Value raise(State& s, Value x, Value y) {
    // The square root of a positive base, which the span formulas take most, as below but
    // with the double operation alongside. (The same for the square and the fourth root
    // measured slower.)
    if (y == 0.5 && x > 0) return roundedAlongside(s, std::sqrt(x), std::sqrt(Extended{x}), x, y);
    // An exponent within the 32-bit range that its truncation leaves unchanged is one of them;
    // so is no other exponent, which is what the rounding below finds out the long way.
    if (y >= -0x1p31 && y < 0x1p31 && static_cast<double>(static_cast<std::int32_t>(y)) == y)
        return integralPower(s, x, static_cast<std::int32_t>(y));
    const std::int64_t rounded64 = roundedInteger(s, y);
    if (s.failed) return 0;
    if (x < 0 && y == static_cast<double>(rounded64)) {
        // An integral exponent beyond 32 bits. Squaring doubles the relative error of the base
        // each time, so the magnitude comes through the logarithm, as it does for a positive
        // base, and the exponent's parity gives the sign: (-1)^4294967297 is -1.
        const Extended magnitude = fractionalPower(-x, y);
        return rounded(s, rounded64 % 2 != 0 ? -magnitude : magnitude, x, y);
    }
    if (x == 0 && y > 0) return 0;
    if (!(x > 0)) {
        // The logarithm of a negative base or of 0 (with a negative exponent).
        fail(s, ErrorKind::Calculation);
        return 0;
    }
    return rounded(s, fractionalPower(x, y), x, y);
}

inline Value relate(State& s, Tag relation, Value x, Value y) {
    if (std::isnan(x) || std::isnan(y)) {
        fail(s, ErrorKind::Calculation);
        return 0;
    }
    switch (relation) {
    case delimiter('<'):
        return x < y;
    case delimiter('>'):
        return x > y;
    case delimiter('='):
        return x == y;
    case lessOrEqual:
        return x <= y;
    default:
        return x >= y;
    }
}

inline Value add(State& s, Tag op, Value x, Value y) {
    const Extended wide = x;
    if (op == operatorTag('+')) return roundedAlongside(s, x + y, wide + y, x, y);
    return roundedAlongside(s, x - y, wide - y, x, y);
}

inline Value multiply(State& s, Tag op, Value x, Value y) {
    if (op == operatorTag('*')) return roundedAlongside(s, x * y, Extended{x} * y, x, y);
    if (op == operatorTag('/')) return roundedAlongside(s, x / y, Extended{x} / y, x, y);
    const std::int64_t a = roundedInteger(s, x);
    const std::int64_t b = roundedInteger(s, y);
    if (s.failed) return 0;
    if (b == 0) {
        fail(s, ErrorKind::Calculation);
        return 0;
    }
    // Both lie strictly inside the 64-bit range, so a / b cannot overflow.
    return static_cast<double>(op == word(Word::Div) ? a / b : a % b);
}

inline Value logical(State& s, Tag op, Value x, Value y) {
    if (std::isnan(x) || std::isnan(y)) {
        fail(s, ErrorKind::Calculation);
        return 0;
    }
    const bool a = x != 0;
    const bool b = y != 0;
    return op == word(Word::And) ? a && b : op == word(Word::Or) ? a || b : a != b;
}

inline Value combine(State& s, Level level, Tag op, Value x, Value y) {
    // The product first: the span formulas are mostly products.
    if (op == operatorTag('*')) return roundedAlongside(s, x * y, Extended{x} * y, x, y);
    switch (level) {
    case RelationLevel:
        return relate(s, op, x, y);
    case SumLevel:
        return add(s, op, x, y);
    case ProductLevel:
        return multiply(s, op, x, y);
    default:
        return raise(s, x, y);
    }
}

} // namespace proletnik::evaluation
