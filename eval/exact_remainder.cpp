#include "eval/exact_remainder.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace proletnik {

namespace {

// GCC and Clang have a 128-bit integer on every 64-bit target the program is built for.
__extension__ typedef unsigned __int128 Wide;

// |v| = significand * 2^exponent with the significand below 2^53.
struct Parts {
    std::uint64_t significand;
    int exponent;
};

Parts partsOf(double v) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    const int biased = static_cast<int>(bits >> 52 & 0x7ff);
    if (biased == 0) return {fraction, -1074};
    return {fraction | std::uint64_t{1} << 52, biased - 1075};
}

std::uint64_t productModulo(std::uint64_t a, std::uint64_t b, std::uint64_t m) {
    return static_cast<std::uint64_t>(static_cast<Wide>(a) * b % m);
}

// 2^k mod m, by squaring.
std::uint64_t powerOfTwoModulo(int k, std::uint64_t m) {
    std::uint64_t result = 1 % m;
    std::uint64_t base = 2 % m;
    for (auto bits = static_cast<unsigned>(k); bits != 0; bits >>= 1) {
        if (bits & 1) result = productModulo(result, base, m);
        base = productModulo(base, base, m);
    }
    return result;
}

} // namespace

double exactRemainder(double x, double y) {
    const double a = std::fabs(x);
    const double b = std::fabs(y);
    if (a < b) return x;
    const Parts p = partsOf(a);
    const Parts q = partsOf(b);
    std::uint64_t remainder;
    int exponent;
    if (p.exponent <= q.exponent) {
        // b = (its significand * 2^(difference)) * 2^p.exponent, and that integer is at most
        // p.significand because b <= a.
        remainder = p.significand % (q.significand << (q.exponent - p.exponent));
        exponent = p.exponent;
    } else {
        // a = p.significand * 2^(difference) * 2^q.exponent: the remainder of that integer.
        remainder =
            productModulo(p.significand % q.significand,
                          powerOfTwoModulo(p.exponent - q.exponent, q.significand), q.significand);
        exponent = q.exponent;
    }
    if (remainder == 0) return 0;
    // Below 2^53 and at an exponent the doubles have: exact.
    const double r = std::ldexp(static_cast<double>(remainder), exponent);
    return x < 0 ? -r : r;
}

} // namespace proletnik
