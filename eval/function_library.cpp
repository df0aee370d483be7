#include "eval/function_library.h"

#include "eval/exact_remainder.h"
#include "eval/extended_value.h"
#include "eval/trigonometry.h"

#include <cmath>

namespace proletnik::evaluation {

namespace {

// Trigonometric arguments of 2^63 and more radians are not reduced: the sine and cosine are 0
// there and the tangents fail, as the x87 instructions behave.
bool reducible(long double t) {
    return std::fabs(t) < twoToThe63;
}

enum class Circular { Sine, Cosine, Tangent, Cotangent };

// f(q pi/2 + t) from the functions of t.
long double ofQuarterTurns(Circular f, unsigned q, long double t, bool& fault) {
    const bool odd = (q & 1) != 0;
    const bool negated = f == Circular::Sine     ? q >= 2
                         : f == Circular::Cosine ? q == 1 || q == 2
                                                 : odd;
    long double v;
    switch (f) {
    case Circular::Sine:
        v = odd ? cosineOf(t) : sineOf(t);
        break;
    case Circular::Cosine:
        v = odd ? sineOf(t) : cosineOf(t);
        break;
    default:
        // The tangent of an odd quarter turn and the cotangent of an even one are infinite.
        if (t == 0 && odd == (f == Circular::Tangent)) {
            fault = true;
            return 0;
        }
        v = odd == (f == Circular::Tangent) ? cotangentOf(t) : tangentOf(t);
        break;
    }
    // A quarter turn met exactly gives +0, not -0.
    return q == 0 ? v : (negated ? -v : v) + 0.0L;
}

// A circular function of x. In degrees the angle is first reduced exactly: by whole turns (the
// remainder by 360 of a double is itself a double) and then to the nearest multiple of 90, so
// that only what is left, at most 45 degrees, is multiplied by the factor: sin(180) and
// cos(90) are exactly 0, tg(90) fails, and an angle of any size keeps every digit. In radians
// the argument goes to the kernels as it is.
long double circular(Circular f, long double x, long double k, bool& fault) {
    if (k == degreeFactor) {
        const double turn = exactRemainder(static_cast<double>(x), 360);
        const int quarters = static_cast<int>(turn / 90 + (turn < 0 ? -0.5 : 0.5));
        const double rest = turn - 90.0 * quarters; // exact: at most 45 in magnitude
        return ofQuarterTurns(f, static_cast<unsigned>(quarters) & 3, rest * k, fault);
    }
    const long double t = x * k;
    if (!reducible(t)) {
        if (f == Circular::Tangent || f == Circular::Cotangent) fault = true;
        return 0;
    }
    return ofQuarterTurns(f, 0, t, fault);
}

// sqrt(1 - x^2) for |x| <= 1. Near +-1 the square cancels all but the last digits of x * x,
// so there it is taken as (1 - x)(1 + x), whose factors are exact.
long double complementOfSquare(long double x) {
    constexpr long double cancelsFrom = 0.5;
    return std::sqrt(std::fabs(x) < cancelsFrom ? 1 - x * x : (1 - x) * (1 + x));
}

// Near 0 (arcch near 1, arccth far from 0) the plain forms of the hyperbolic functions subtract
// nearly equal numbers and lose the digits of a small result; there they are computed from
// e^x - 1 and ln(1 + x), which do not cancel. Elsewhere the plain forms are as accurate.
constexpr long double sinhNearZero = 1;
constexpr long double tanhNearZero = 0.5;
constexpr long double areaSinhNearZero = 0.5;
constexpr long double areaCoshNearOne = 1.5;
constexpr long double areaTanhNearZero = 0.5;
constexpr long double areaCothBeyond = 2;

// Rounding or truncation to a 64-bit integer; a magnitude of 2^63 or more does not convert.
long double toInt64(long double v, bool& fault) {
    if (!(std::fabs(v) < twoToThe63)) fault = true;
    return v;
}

} // namespace

constexpr std::array<Function, functionCount> functions = std::to_array<Function>({
    {"cos", Arity::One,
     [](long double x, long double, long double k, bool& fault) {
         return circular(Circular::Cosine, x, k, fault);
     }},
    {"sin", Arity::One,
     [](long double x, long double, long double k, bool& fault) {
         return circular(Circular::Sine, x, k, fault);
     }},
    {"tg", Arity::One,
     [](long double x, long double, long double k, bool& fault) {
         return circular(Circular::Tangent, x, k, fault);
     }},
    {"ctg", Arity::One,
     [](long double x, long double, long double k, bool& fault) {
         return circular(Circular::Cotangent, x, k, fault);
     }},
    {"arccos", Arity::One,
     [](long double x, long double, long double k, bool& fault) {
         if (!(x >= -1 && x <= 1)) {
             fault = true;
             return 0.0L;
         }
         return std::atan2(complementOfSquare(x), x) / k;
     }},
    {"arcsin", Arity::One,
     [](long double x, long double, long double k, bool& fault) {
         if (!(x >= -1 && x <= 1)) {
             fault = true;
             return 0.0L;
         }
         return std::atan2(x, complementOfSquare(x)) / k;
     }},
    {"arctg", Arity::One,
     [](long double x, long double, long double k, bool&) { return std::atan2(x, 1.0L) / k; }},
    {"arcctg", Arity::One,
     [](long double x, long double, long double k, bool&) { return std::atan2(1.0L, x) / k; }},
    {"atan", Arity::Two,
     [](long double y, long double x, long double k, bool&) { return std::atan2(y, x) / k; }},
    {"ch", Arity::One,
     [](long double x, long double, long double, bool&) {
         const double e = static_cast<double>(std::exp(x));
         // Beyond about 708 e^x or its inverse leaves the normal doubles although ch may not;
         // e^-|x| is then far below the last digit of e^|x|.
         if (!std::isnormal(e)) return std::exp(std::fabs(x)) / 2;
         return (1 / static_cast<long double>(e) + e) / 2;
     }},
    {"sh", Arity::One,
     [](long double x, long double, long double, bool&) {
         if (x == 0) return 0.0L; // +0 for -0 as well, as the plain form gives
         if (std::fabs(x) < sinhNearZero) {
             const long double m = std::expm1(x);
             return (m + m / (m + 1)) / 2;
         }
         const double e = static_cast<double>(std::exp(x));
         // Beyond about 709 e^x or its inverse leaves the double range although sh may not.
         if (!std::isnormal(e)) return (std::exp(x) - std::exp(-x)) / 2;
         return (e - 1 / static_cast<long double>(e)) / 2;
     }},
    {"th", Arity::One,
     [](long double x, long double, long double, bool&) {
         if (x == 0) return 0.0L;
         if (std::fabs(x) < tanhNearZero) {
             const long double m = std::expm1(2 * x);
             return m / (m + 2);
         }
         const long double f = static_cast<double>(std::exp(2 * x));
         // th rounds to 1 long before e^(2x) overflows.
         if (std::isinf(f)) return 1.0L;
         return (f - 1) / (f + 1);
     }},
    {"cth", Arity::One,
     [](long double x, long double, long double, bool& fault) {
         if (std::fabs(x) < tanhNearZero) {
             const long double m = std::expm1(2 * x);
             if (m == 0) {
                 fault = true;
                 return 0.0L;
             }
             return (m + 2) / m;
         }
         const long double f = static_cast<double>(std::exp(2 * x));
         if (std::isinf(f)) return 1.0L;
         return (f + 1) / (f - 1);
     }},
    {"arcch", Arity::One,
     [](long double x, long double, long double, bool& fault) {
         if (!(x >= 1)) {
             fault = true;
             return 0.0L;
         }
         if (x < areaCoshNearOne) {
             const long double d = x - 1; // exact
             return std::log1p(d + std::sqrt(d * (x + 1)));
         }
         return std::log(x + std::sqrt(x * x - 1));
     }},
    {"arcsh", Arity::One,
     [](long double x, long double, long double, bool&) {
         // Odd: a negative argument would otherwise take the logarithm of a difference.
         const long double a = std::fabs(x);
         const long double r = a < areaSinhNearZero
                                   ? std::log1p(a + a * a / (1 + std::sqrt(1 + a * a)))
                                   : std::log(a + std::sqrt(a * a + 1));
         return x < 0 ? -r : r;
     }},
    {"arcth", Arity::One,
     [](long double x, long double, long double, bool& fault) {
         if (!(x > -1 && x < 1)) {
             fault = true;
             return 0.0L;
         }
         if (x == 0) return 0.0L;
         if (std::fabs(x) < areaTanhNearZero) return std::log1p(2 * x / (1 - x)) / 2;
         return std::log((1 + x) / (1 - x)) / 2;
     }},
    {"arccth", Arity::One,
     [](long double x, long double, long double, bool& fault) {
         if (!(x < -1 || x > 1)) {
             fault = true;
             return 0.0L;
         }
         if (std::fabs(x) > areaCothBeyond) return std::log1p(2 / (x - 1)) / 2;
         return std::log((x + 1) / (x - 1)) / 2;
     }},
    {"log", Arity::Two,
     [](long double x, long double y, long double, bool& fault) {
         if (!(x > 0 && y > 0) || x == 1) {
             fault = true;
             return 0.0L;
         }
         return std::log2(y) / std::log2(x);
     }},
    {"lg", Arity::One,
     [](long double x, long double, long double, bool& fault) {
         if (!(x > 0)) {
             fault = true;
             return 0.0L;
         }
         return std::log10(x);
     }},
    {"ln", Arity::One,
     [](long double x, long double, long double, bool& fault) {
         if (!(x > 0)) {
             fault = true;
             return 0.0L;
         }
         return std::log(x);
     }},
    {"exp", Arity::One, [](long double x, long double, long double, bool&) { return std::exp(x); }},
    {"sqr", Arity::One, [](long double x, long double, long double, bool&) { return x * x; }},
    {"sqrt", Arity::One,
     [](long double x, long double, long double, bool& fault) {
         if (x < 0) {
             fault = true;
             return 0.0L;
         }
         return std::sqrt(x);
     }},
    {"abs", Arity::One,
     [](long double x, long double, long double, bool&) { return x >= 0 ? x : -x; }},
    {"sign", Arity::One,
     [](long double x, long double, long double, bool&) {
         return x < 0 ? -1.0L : x > 0 ? 1.0L : x;
     }},
    {"round", Arity::OneOrTwo,
     [](long double x, long double y, long double, bool& fault) {
         if (y == 0) {
             fault = true;
             return 0.0L;
         }
         return toInt64(std::rint(x / y), fault) * y;
     }},
    {"frac", Arity::OneOrTwo,
     [](long double x, long double y, long double, bool& fault) {
         if (y == 0) {
             fault = true;
             return 0.0L;
         }
         // (q - T(q)) * y with q = x / y is the remainder of x by y, which is exact; the
         // quotient rounded first would lose as many digits of it as the quotient has.
         const double r = exactRemainder(static_cast<double>(x), static_cast<double>(y));
         // An exact multiple gives 0 with the sign of y, as 0 * y does.
         return r == 0 ? 0 * y : r;
     }},
    {"trunc", Arity::OneOrTwo,
     [](long double x, long double y, long double, bool& fault) {
         if (y == 0) {
             fault = true;
             return 0.0L;
         }
         return toInt64(std::trunc(x / y), fault) * y;
     }},
    {"min", Arity::OneOrMore,
     [](long double x, long double y, long double, bool& fault) {
         if (std::isnan(x) || std::isnan(y)) fault = true;
         return y < x ? y : x;
     }},
    {"max", Arity::OneOrMore,
     [](long double x, long double y, long double, bool& fault) {
         if (std::isnan(x) || std::isnan(y)) fault = true;
         return y > x ? y : x;
     }},
});

static_assert(std::ranges::all_of(functions,
                                  [](const Function& f) { return fitsPackedKey(f.name); }),
              "a function name longer than the packed key never matches");

constexpr std::array<std::uint64_t, functionCount> functionKeys = [] {
    std::array<std::uint64_t, functionCount> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = packName(functions[i].name);
    return keys;
}();

} // namespace proletnik::evaluation
