// What a formula prints, to the last of its fifteen digits: rows found where the language once
// printed wrong digits, each naming how it was found, with the text a 60-digit computation on
// the doubles the program reads rounds to. Every row must stay as it is.

#include "calc/real_to_text.h"
#include "eval/expression_evaluator.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace proletnik;

namespace {

// How a row was found.
constexpr std::string_view model = "an independent 60-digit model of the language";
constexpr std::string_view sweep = "random calls of every function against a 60-digit model";
constexpr std::string_view reading = "the documented digit-by-digit reading of a number";

constexpr auto radians = AngleUnit::Radians;
constexpr auto degrees = AngleUnit::Degrees;

struct Row {
    std::string_view origin;
    AngleUnit unit;
    std::string_view formula;
    std::string expected; // empty: a calculation error
};

std::string printed(AngleUnit unit, std::string_view formula) {
    ExpressionEvaluator evaluator;
    evaluator.setErrorHandler([](ErrorKind) {});
    evaluator.setAngleUnit(unit);
    evaluator.setFormula(formula);
    if (!evaluator.evaluate()) return std::string();
    return RealToText(evaluator.result());
}

TEST(PrintedDigits, FoundRowsKeepTheirDigits) {
    const Row rows[] = {
        // Whole powers: repeated squaring in the extended format had lost ten digits at 2^31.
        {model, radians, "1.0000000321147748^2147483647", "894401855109555000000000000000"},
        {model, radians, "1.0000000321147748^(-2147483648)",
         "0.00000000000000000000000000000111806562360354"},
        {sweep, radians, "(1-2.40966601231323e-9)^(-1864328636)", "89.3364316538811"},
        {sweep, radians, "(1+7.3497317072489e-8)^(-2073068850)",
         "0." + std::string(66, '0') + "674099909198991"},
        // Degrees: the angle was multiplied by pi/180 before any reduction.
        {model, degrees, "sin(1e6)", "-0.984807753012208"},
        {model, degrees, "sin(10000)", "-0.984807753012208"},
        {model, degrees, "tg(90)", ""},
        {model, degrees, "sin(180)", "0"},
        {model, degrees, "cos(90)", "0"},
        {sweep, degrees, "cos(6.31993340041722e18)", "0.559192903470747"},
        {sweep, degrees, "ctg(-2.82778689790148e18)", "-0.90040404429784"},
        // 1 - x^2 cancelled near +-1.
        {model, radians, "arccos(0.9999999998746879)", "0.0000158311145556708"},
        {model, radians, "arcsin(-0.9999999998746879)", "-1.57078049568034"},
        {sweep, degrees, "arccos(1-9.59312252125104e-11)", "0.00079362933303579"},
        // frac rounded a large quotient before taking its fraction.
        {model, radians, "frac(786954.204767525, -0.223408900866289)", "0.149417336567527"},
        {sweep, radians, "frac(8.24887763046511e15, -7.85020296358572e-4)",
         "0.0000998853440515404"},
        // ch failed where e^x leaves the double range although ch does not.
        {model, radians, "ch(709.9)", "101070102805978" + std::string(294, '0')},
        {model, radians, "ch(-709.9)", "101070102805978" + std::string(294, '0')},
        {model, radians, "sh(709.9)", "101070102805978" + std::string(294, '0')},
        {sweep, radians, "ch(710.4)", "166636428328065" + std::string(294, '0')},
        // The text rounded to fourteen digits just below a power of ten.
        {model, radians, "0.999999999999996", "0.999999999999996"},
        {model, radians, "99999.9999999996", "99999.9999999996"},
        {model, radians, "1-4.1e-15", "0.999999999999996"},
        {sweep, radians, "th(-16.872813734880)", "-0.999999999999996"},
        // Kept as the numbers have always been read.
        {reading, radians, "0.00000000096128", "0.000000000961280000000001"},
        {reading, radians, "9.6128e-10", "0.00000000096128"},
        {reading, radians, "0.0000000000000000000000001234567",
         "0.0000000000000000000000001234567"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(printed(row.unit, row.formula), row.expected)
            << (row.unit == degrees ? "in degrees: " : "") << row.formula << " (found by "
            << row.origin << ")";
}

} // namespace
