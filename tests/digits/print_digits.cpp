// Prints the results of a fixed set of random formulas, one line each, for comparing builds:
// the same program built for another platform must print the very same text.
//
//   print_digits [COUNT [SEED]]
//
// Every function of the evaluator's table is called with arguments drawn over small, ordinary and
// large magnitudes, in radians and in degrees, alone and inside a small expression, and one
// formula in eight is an edge case of a function's own way of computing. The generator uses
// only integer arithmetic, so the formulas are the same everywhere.

#include "calc/real_to_text.h"
#include "eval/expression_evaluator.h"
#include "eval/function_library.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace proletnik;

namespace {

// The functions are the evaluator's own table, so that a new one is compared as soon as it is
// there.
using evaluation::Arity;
using evaluation::Function;
using evaluation::functions;

// SplitMix64: small, fully specified, the same on every platform.
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
        return z ^ (z >> 31);
    }
    std::uint64_t below(std::uint64_t n) { return next() % n; }
};

// A double of random digits whose decimal exponent is drawn from the magnitude class: small
// (below 1), ordinary (1 to 1000), large (up to 1e18, where the trigonometric functions still
// reduce their argument) and huge (beyond 2^63).
std::string argument(Random& r) {
    static constexpr int lowest[] = {-12, 0, 3, 19};
    static constexpr int highest[] = {0, 3, 18, 300};
    const std::uint64_t magnitude = r.below(4);
    const int span = highest[magnitude] - lowest[magnitude] + 1;
    const int exponent =
        lowest[magnitude] + static_cast<int>(r.below(static_cast<std::uint64_t>(span)));
    const std::uint64_t digits = 1000000000000000 + r.below(9000000000000000); // 16 digits
    std::string text = (r.below(4) == 0 ? "-" : "") + std::string("0.") + std::to_string(digits);
    if (exponent != 0) text += "e" + std::to_string(exponent);
    return text;
}

std::string call(Random& r, const Function& f) {
    int count = 1;
    switch (f.arity) {
    case Arity::One:
        break;
    case Arity::Two:
        count = 2;
        break;
    case Arity::OneOrTwo:
        count = 1 + static_cast<int>(r.below(2));
        break;
    case Arity::OneOrMore:
        count = 1 + static_cast<int>(r.below(4));
        break;
    }
    std::string text = std::string(f.name) + "(";
    for (int i = 0; i < count; ++i)
        text += (i ? "," : "") + argument(r);
    return text + ")";
}

// Sixteen random digits after "0." and an exponent from lowest to highest.
std::string digits(Random& r, int lowest, int highest) {
    const int exponent =
        lowest + static_cast<int>(r.below(static_cast<std::uint64_t>(highest - lowest + 1)));
    return "0." + std::to_string(1000000000000000 + r.below(9000000000000000)) + "e" +
           std::to_string(exponent);
}

// The arguments where the functions are computed by a way of their own: whole powers with
// exponents up to 2^31, angles near a multiple of 90 degrees and of any size, arccos and arcsin
// next to +-1, frac with a large quotient, ch where e^x leaves the double range. Each random
// part is drawn in a statement of its own, so that the order of the draws is fixed.
std::string edgeCase(Random& r) {
    const std::uint64_t shape = r.below(6);
    const bool negative = r.below(2) == 0;
    const std::uint64_t choice = r.below(4);
    if (shape == 0) {
        const std::string base = digits(r, -15, -4);
        const std::string exponent = std::to_string(r.below(std::uint64_t{1} << 31));
        return "(1+" + base + ")^(" + (negative ? "-" : "") + exponent + ")";
    }
    if (shape == 1) {
        const std::string base = digits(r, -12, -5);
        const std::string exponent = std::to_string(r.below(std::uint64_t{1} << 22));
        return "(1-" + base + ")^" + exponent;
    }
    if (shape == 2) {
        static constexpr const char* names[] = {"sin", "cos", "tg", "ctg"};
        const std::string quarters = std::to_string(r.below(choice < 2 ? 10 : 1000000000000000));
        const std::string rest = digits(r, -12, 0);
        return std::string(names[choice]) + "(90*" + quarters + (negative ? "-" : "+") + rest + ")";
    }
    if (shape == 3) {
        const std::string distance = digits(r, -16, -1);
        return std::string(choice < 2 ? "arccos" : "arcsin") + "(" + (negative ? "-" : "") + "(1-" +
               distance + "))";
    }
    if (shape == 4) {
        const std::string x = digits(r, 3, 300);
        const std::string y = digits(r, -10, 2);
        return "frac(" + x + "," + (negative ? "-" : "") + y + ")";
    }
    const std::string fraction = std::to_string(r.below(10000));
    return std::string("ch(") + (negative ? "-" : "") + "709." + fraction + ")";
}

// A call alone, or combined with another so that results pass through the operators too; now
// and then one of the edge cases instead.
std::string formula(Random& r) {
    static constexpr const char* operators[] = {"+", "-", "*", "/", "^"};
    if (r.below(8) == 0) return edgeCase(r);
    std::string text = call(r, functions[r.below(std::size(functions))]);
    if (r.below(3) == 0)
        text += std::string(operators[r.below(std::size(operators))]) +
                call(r, functions[r.below(std::size(functions))]);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const long count = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 100000;
    Random r{argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 1};
    ExpressionEvaluator evaluator;
    evaluator.setErrorHandler([](ErrorKind) {});
    for (long i = 0; i < count; ++i) {
        const bool degrees = r.below(2) == 0;
        const std::string text = formula(r);
        evaluator.setAngleUnit(degrees ? AngleUnit::Degrees : AngleUnit::Radians);
        evaluator.setFormula(text);
        std::string shown;
        if (evaluator.evaluate()) {
            shown = RealToText(evaluator.result());
        } else {
            shown = (*evaluator.errorKind() == ErrorKind::Syntax ? "syntax error at "
                                                                 : "calculation error at ") +
                    std::to_string(evaluator.errorPosition());
        }
        std::printf("%s %s = %s\n", degrees ? "deg" : "rad", text.c_str(), shown.c_str());
    }
    return 0;
}
