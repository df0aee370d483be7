#include "eval/function_library.h"

#include "eval/extended_value.h"
#include "eval/trigonometry.h"

#include <cmath>

namespace proletnik::evaluation {

namespace {

// Trigonometric arguments of 2^63 and more are not reduced: the sine and cosine are 0 there
// and the tangents fail, as the x87 instructions behave.
bool reducible(long double t) {
    return std::fabs(t) < twoToThe63;
}

// e^x rounded to double, as the hyperbolic functions keep it; an overflow there is a fault
// even when the final value would be in range.
long double doubleExp(long double x, bool& fault) {
    const double v = static_cast<double>(std::exp(x));
    if (std::isinf(v)) fault = true;
    return v;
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
     [](long double x, long double, long double k, bool&) {
         const long double t = x * k;
         return reducible(t) ? cosineOf(t) : 0.0L;
     }},
    {"sin", Arity::One,
     [](long double x, long double, long double k, bool&) {
         const long double t = x * k;
         return reducible(t) ? sineOf(t) : 0.0L;
     }},
    {"tg", Arity::One,
     [](long double x, long double, long double k, bool& fault) {
         const long double t = x * k;
         if (!reducible(t)) {
             fault = true;
             return 0.0L;
         }
         return tangentOf(t);
     }},
    {"ctg", Arity::One,
     [](long double x, long double, long double k, bool& fault) {
         const long double t = x * k;
         // The tangent is 0 only at 0 itself.
         if (t == 0 || !reducible(t)) {
             fault = true;
             return 0.0L;
         }
         return cotangentOf(t);
     }},
    {"arccos", Arity::One,
     [](long double x, long double, long double k, bool& fault) {
         if (!(x >= -1 && x <= 1)) {
             fault = true;
             return 0.0L;
         }
         return std::atan2(std::sqrt(1 - x * x), x) / k;
     }},
    {"arcsin", Arity::One,
     [](long double x, long double, long double k, bool& fault) {
         if (!(x >= -1 && x <= 1)) {
             fault = true;
             return 0.0L;
         }
         return std::atan2(x, std::sqrt(1 - x * x)) / k;
     }},
    {"arctg", Arity::One,
     [](long double x, long double, long double k, bool&) { return std::atan2(x, 1.0L) / k; }},
    {"arcctg", Arity::One,
     [](long double x, long double, long double k, bool&) { return std::atan2(1.0L, x) / k; }},
    {"atan", Arity::Two,
     [](long double y, long double x, long double k, bool&) { return std::atan2(y, x) / k; }},
    {"ch", Arity::One,
     [](long double x, long double, long double, bool& fault) {
         const long double e = doubleExp(x, fault);
         return (1 / e + e) / 2;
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
         const long double q = x / y;
         return (q - std::trunc(q)) * y;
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
