// Prints the results of a fixed set of random formulas, one line each, for comparing builds:
// the same program built for another platform must print the very same text.
//
//   print_digits [COUNT [SEED]]
//
// Every function of the evaluator's table is called with arguments drawn over small, ordinary and
// large magnitudes, in radians and in degrees, alone and inside a small expression. The
// generator uses only integer arithmetic, so the formulas are the same everywhere.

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

// A call alone, or combined with another so that results pass through the operators too.
std::string formula(Random& r) {
    static constexpr const char* operators[] = {"+", "-", "*", "/", "^"};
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
