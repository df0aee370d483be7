#include "eval/integral_power.h"

#include <limits>

namespace proletnik {

namespace {

static_assert(std::numeric_limits<long double>::digits == 64,
              "the splitting below is for the 64-bit significand of the x87 format");

// A value as the sum of two extended numbers, the second below half a step of the first.
struct Pair {
    long double high;
    long double low;
};

// a + b exactly, when |a| >= |b| or a is 0.
Pair quickSum(long double a, long double b) {
    const long double s = a + b;
    return {s, b - (s - a)};
}

// Splits a into two halves of 32 bits each, so that products of halves are exact.
Pair split(long double a) {
    constexpr long double splitter = 4294967297.0L; // 2^32 + 1
    const long double c = splitter * a;
    const long double high = c - (c - a);
    return {high, a - high};
}

// a * b exactly, as a rounded product and its error.
Pair exactProduct(long double a, long double b) {
    const long double p = a * b;
    const Pair x = split(a);
    const Pair y = split(b);
    const long double error =
        ((x.high * y.high - p) + x.high * y.low + x.low * y.high) + x.low * y.low;
    return {p, error};
}

Pair times(const Pair& a, const Pair& b) {
    const Pair p = exactProduct(a.high, b.high);
    return quickSum(p.high, p.low + (a.high * b.low + a.low * b.high));
}

// 1 / x as a pair: the quotient and what its rounding left, found from the exact remainder.
Pair reciprocalOf(long double x) {
    const long double q = 1 / x;
    const Pair p = exactProduct(q, x);
    const long double remainder = (1 - p.high) - p.low; // 1 - p.high is exact: p.high is near 1
    return quickSum(q, remainder / x);
}

} // namespace

long double pairedPower(double x, std::uint32_t n, bool reciprocal) {
    Pair base = reciprocal ? reciprocalOf(x) : Pair{x, 0};
    Pair result{1, 0};
    for (;;) {
        if (n & 1) result = times(result, base);
        n >>= 1;
        if (n == 0) break;
        base = times(base, base);
    }
    return result.high;
}

} // namespace proletnik
