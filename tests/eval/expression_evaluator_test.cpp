// The formula language: tokens, grammar, operators, functions and their failures, each as a
// table of formulas with the expected value (bit for bit) or error kind and position.

#include "evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <span>
#include <string>

using namespace proletnik;
using namespace proletnik::testing;
using namespace std::string_view_literals;

namespace {

constexpr double pi = 0x1.921fb54442d18p+1;
constexpr double e = 0x1.5bf0a8b145769p+1;
constexpr auto Syntax = ErrorKind::Syntax;
constexpr auto Calculation = ErrorKind::Calculation;

struct ValueCase {
    std::string_view formula;
    double expected;
};

struct ErrorCase {
    std::string_view formula;
    ErrorKind kind;
    std::int64_t position;
};

void expectValues(std::span<const ValueCase> cases, Settings settings = {}) {
    for (const ValueCase& c : cases) {
        const Outcome o = evaluateOnce(c.formula, settings);
        EXPECT_TRUE(o.ok) << '"' << c.formula << "\" failed: " << toString(o.kind) << " at "
                          << o.position;
        EXPECT_EQ(bits(o.value), bits(c.expected))
            << '"' << c.formula << "\" gives " << exact(o.value) << ", expected "
            << exact(c.expected);
    }
}

// For values that only the platform's mathematical library determines in the last bit.
void expectNearValues(std::span<const ValueCase> cases, Settings settings = {}) {
    for (const ValueCase& c : cases) {
        const Outcome o = evaluateOnce(c.formula, settings);
        EXPECT_TRUE(o.ok) << '"' << c.formula << "\" failed";
        EXPECT_GE(o.value, std::nextafter(c.expected, -INFINITY)) << '"' << c.formula << '"';
        EXPECT_LE(o.value, std::nextafter(c.expected, INFINITY)) << '"' << c.formula << '"';
    }
}

void expectErrors(std::span<const ErrorCase> cases, Settings settings = {}) {
    for (const ErrorCase& c : cases) {
        const Outcome o = evaluateOnce(c.formula, settings);
        EXPECT_FALSE(o.ok) << '"' << c.formula << "\" gives " << exact(o.value);
        EXPECT_STREQ(toString(o.kind), toString(c.kind)) << '"' << c.formula << '"';
        EXPECT_EQ(o.position, c.position) << '"' << c.formula << '"';
    }
}

TEST(Scanner, NumbersBlanksAndNames) {
    const ValueCase cases[] = {
        {"2 e3", 2000},
        {"1.e1", 10},
        {".5", 0.5},
        {"1.", 1},
        {"1 E + 5", 100000},
        {"2e-1", 0.2},
        {"\t2\t+ 3 ", 5},
        {"$1F", 31},
        {"0x1f", 31},
        {"$ff", 255},
        {"$7FFFFFFF", 2147483647},
        {"$FFFFFFFF", -1},
        {"$123456789", 0x23456789},
        {"SIN(0)+PI", pi},
        {"Pi", pi},
        {"E", e},
        {"5div 2", 2},
        {"7 MOD 2", 1},
        {"1+2\x01"
         "garbage",
         3},
        {"007", 7},
    };
    expectValues(cases);
}

TEST(Scanner, RefusedTokens) {
    const ErrorCase cases[] = {
        {"", Syntax, 0},
        {"   ", Syntax, 3},
        {"2e", Syntax, 2},
        {"2 e", Syntax, 3},
        {".", Syntax, 1},
        {"$", Syntax, 1},
        {"0x", Syntax, 2},
        {"0X1F", Syntax, 4},  // only a lower-case x makes a prefix
        {"1\r\n", Syntax, 1}, // line breaks are not blanks
        {"2 ; 3", Syntax, 2},
        {"2 + ?", Syntax, 4},
        {"1\0"sv, Syntax, 1},
        {"{1}", Syntax, 0},
        {"\xA8\xEB\xEA\xE0", Syntax, 0}, // "Ёлка": Ё is no letter of a name
        {"\xEF\xE8", Syntax, 2},         // "пи" is a name, but an unknown one
        {"5 div2", Syntax, 6},           // a keyword ends where a name cannot go on
        {"1==1", Syntax, 3},
        {"1<>2", Syntax, 3},
    };
    expectErrors(cases);
}

TEST(Literals, DigitByDigitValues) {
    // Accumulating one digit at a time lands one step above the nearest double for some texts.
    const ValueCase cases[] = {
        {"0.75", 0.7500000000000001},
        {"1.9", 1.9000000000000001},
        {"0.7", 0.7000000000000001},
        {"0.3", 0.30000000000000004},
        {"0.25", 0.25},
        {"0.0001", 0.0001}, // the weights 0.1, 0.01, ... are rounded from extended products
        {"0.4", 0.4},
        {"1.3", 1.3},
        {"0.1+0.2=0.3", 1},
        {"1e-400", 0}, // underflow is no error
    };
    expectValues(cases);
    const std::string digits310 = "1" + std::string(309, '0');
    const ErrorCase errors[] = {
        {"1e309", Calculation, 5},
        {"2*1e400", Calculation, 7},
        {digits310, Calculation, 310},
    };
    expectErrors(errors);
}

TEST(Grammar, PrecedenceAndAssociativity) {
    const ValueCase cases[] = {
        {"2*3+4*5", 26},  {"10-2-3", 5},      {"2/4/2", 0.25},    {"(1+2)*3", 9},
        {"-2^2", 4}, // the sign binds looser than "^"
        {"2^3^2", 64},    {"1<2<3", 1},       {"3>2>1", 0},       {"2<=2", 1},
        {"3>=4", 0},      {"1=1", 1},         {"1 and 0 + 1", 1}, // logical operators bind tightest
        {"-1 and 1", -1}, {"1<0 and 1<2", 1},                     // 1 < (0 and 1) < 2
        {"2 xor 3", 0},   {"2 xor 0", 1},     {"0 or (-0.5)", 1}, {"2 AND 3", 1},
        {"2*(-3)", -6},   {"2^(-1)", 0.5},    {"-(-1)", 1},       {"+2", 2},
        {"- 3", -3},
    };
    expectValues(cases);
}

TEST(Grammar, Violations) {
    const ErrorCase cases[] = {
        {"2+", Syntax, 2},
        {"1)", Syntax, 2},
        {"1 2", Syntax, 3},
        {"1,2", Syntax, 2},
        {"(1+2", Syntax, 4},
        {"((1)", Syntax, 4},
        {"2*-3", Syntax, 2}, // an operator directly followed by a sign
        {"2^-1", Syntax, 2},
        {"--1", Syntax, 1},
        {"2 * - 3", Syntax, 4},
        {"0 or -0.5", Syntax, 6}, // the operands of a logical operator are primaries
        {"div 2", Syntax, 3},
        {"and", Syntax, 3},
        {"pi(1)", Syntax, 3},
        {"foo(1)", Syntax, 3},
        {"arccosh(1)", Syntax, 7}, // names match whole, not by their beginning
        {"sinsinsinsin(1)", Syntax, 12},
    };
    expectErrors(cases);
}

TEST(Operators, IntegerDivisionAndPowers) {
    const ValueCase cases[] = {
        {"7 div 2", 3},
        {"-7 div 2", -3},
        {"-7 mod 2", -1},
        {"7 mod -2", 1},
        {"6.5 div 2", 3}, // operands are rounded, ties to even
        {"7.5 div 2", 4},
        {"7 div 2.5", 3},
        {"0^0.5", 0},
        {"(-2)^3", -8},
        {"(-2)^(-2)", 0.25},
        {"2^10", 1024},
        {"10^(-2)", 0.01},
        {"2^0.5", 1.4142135623730951},
        {"4^0.5", 2},
        {"10^308", 1e308},
        // Integral exponents beyond 32 bits keep the sign their parity gives.
        {"(-1)^2147483648", 1},
        {"(-1)^4294967297", -1},
        {"(-1)^(-4294967297)", -1},
        {"(-1)^9007199254740991", -1},
        {"(-1)^9223372036854774784", 1}, // the last below 2^63
        {"(-0.5)^4294967296", 0},
    };
    expectValues(cases);
    // Near 1 a base keeps its digits under exponents beyond 32 bits, which repeated squaring
    // would lose one by one.
    const ValueCase near[] = {
        {"(1+1e-10)^8589934592", 2.3607834404245378},
        {"(-1-1e-10)^8589934593", -2.3607834406606161},
    };
    expectNearValues(near);
}

TEST(Operators, ArithmeticFaults) {
    const ErrorCase cases[] = {
        {"1/0", Calculation, 3},
        {"0/0", Calculation, 3},
        {"1/0 + foo", Calculation, 6}, // detected once the divisor's token is done
        {"5 div 0.4", Calculation, 9}, // the divisor rounds to 0
        {"5 mod 0", Calculation, 7},
        {"1e19 div 1", Calculation, 10},
        {"0^0", Calculation, 3},
        {"0^(-1)", Calculation, 6},
        {"0^(-0.5)", Calculation, 8},
        {"(-8)^(1/3)", Calculation, 10},
        {"2^1e19", Calculation, 6},
        {"10^309", Calculation, 6},
        {"(-1)^9223372036854775808", Calculation, 24}, // 2^63 does not convert
        {"(-2)^4294967296", Calculation, 15},
        {"1e308*10", Calculation, 8},
        {"-1e308-1e308", Calculation, 12},
    };
    expectErrors(cases);
}

// Operands whose exact result lies next to the tie between two doubles: rounding it to the
// extended format and then to double gives another double than rounding it once, and the
// evaluator must give the twice rounded one however it computes.
TEST(Operators, ResultsAreRoundedToExtendedFirst) {
    const struct {
        std::string_view formula;
        double a, b;
        double once;  // the double operation
        double twice; // the extended one, rounded to double
    } cases[] = {
        {"%1*%2", 0x1.7d521e9146f66p+0, 0x1.c49f176c21677p+0, 0x1.5118fb6e7755dp+1,
         0x1.5118fb6e7755ep+1},
        {"%1/%2", 0x1.4e74ea48615cdp+0, 0x1.d5647e42556d4p+0, 0x1.6cd0d9d257357p-1,
         0x1.6cd0d9d257356p-1},
        {"%1+%2", 0x1.d44e02711f884p+0, 0x1.d451ea000ef36p-30, 0x1.d44e027870cffp+0,
         0x1.d44e027870cfep+0},
        {"%1-%2", 0x1.d44e02711f884p+0, -0x1.d451ea000ef36p-30, 0x1.d44e027870cffp+0,
         0x1.d44e027870cfep+0},
        {"%1^0.5", 0x1.d4d5754cb96bdp+0, 0, 0x1.5a70ee0d28281p+0, 0x1.5a70ee0d2828p+0},
        {"%1^0.25", 0x1.8f0b49b38c72fp+0, 0, 0x1.1e0ba9283a2a6p+0, 0x1.1e0ba9283a2a7p+0},
        {"%1^2", 0x1.2a93328bb6b23p+0, 0, 0x1.5c3b06505bc59p+0, 0x1.5c3b06505bc58p+0},
        {"%1*%1*%2/%2", 0x1.7d521e9146f66p+0, 0x1.c49f176c21677p+0, 0, 0},
    };
    for (const auto& c : cases) {
        ExpressionEvaluator evaluator;
        evaluator.setErrorHandler([](ErrorKind) {});
        evaluator.setFormula(c.formula);
        const ArgumentValue incoming[] = {ArgumentValue::fromReal(c.a),
                                          ArgumentValue::fromReal(c.b)};
        ASSERT_TRUE(evaluator.evaluate(incoming)) << c.formula;
        if (c.once == 0) {
            // A chain of them: every step rounded twice.
            const double square = static_cast<double>(static_cast<long double>(c.a) * c.a);
            const double product = static_cast<double>(static_cast<long double>(square) * c.b);
            const double expected = static_cast<double>(static_cast<long double>(product) / c.b);
            EXPECT_EQ(bits(evaluator.result()), bits(expected)) << c.formula;
            continue;
        }
        EXPECT_NE(bits(c.once), bits(c.twice)) << c.formula;
        EXPECT_EQ(bits(evaluator.result()), bits(c.twice))
            << c.formula << " gives " << exact(evaluator.result()) << ", expected "
            << exact(c.twice);
    }
}

TEST(Functions, ExactValues) {
    const ValueCase cases[] = {
        {"atan(1, 0)", pi / 2},
        {"atan(0, -1)", pi},
        {"arcctg(-1)", 3 * pi / 4},
        {"arccos(-1)", pi},
        {"arccos(1)", 0},
        {"arcsin(1)", pi / 2},
        {"arctg(1)", pi / 4},
        {"log(2, 8)", 3},
        {"lg(1000)", 3},
        {"ln(e)", 1},
        {"exp(0)", 1},
        {"exp(-800)", 0},
        {"ch(0)", 1},
        {"sh(0)", 0},
        {"th(0)", 0},
        {"th(-400)", -1},
        {"arcch(1)", 0},
        {"arcsh(0)", 0},
        {"arcth(0)", 0},
        {"th(400)", 1}, // e^800 leaves the double range, th does not
        {"cth(400)", 1},
        {"cth(-400)", -1},
        {"th(1e6)", 1},
        {"sh(-0)", 0.0}, // 0 of either sign gives +0
        {"th(-0)", 0.0},
        {"arcth(-0)", 0.0},
        {"arcsh(-0)", 0.0},
        {"cos(0)", 1},
        {"sin(0)", 0},
        {"tg(0)", 0},
        {"cos(1e19)", 0},
        {"sin(1e19)", 0},
        {"sqr(-3)", 9},
        {"sqrt(16)", 4},
        {"abs(-3)", 3},
        {"abs(2)", 2},
        {"sign(-0.1)", -1},
        {"sign(0)", 0},
        {"sign(5)", 1},
        {"round(2.5)", 2},
        {"round(3.5)", 4},
        {"round(-2.5)", -2},
        {"round(1234, 100)", 1200},
        {"frac(2.75)", 0.75},
        {"frac(-2.5)", -0.5},
        {"frac(7, 2)", 1},
        {"trunc(-2.7)", -2},
        {"trunc(7, 2)", 6},
        {"min(3)", 3},
        {"min(4, 2, 8)", 2},
        {"max(1, 5, 2)", 5},
        {"max(1, 2, 3, 4, 5, 6)", 6},
        {"MAX(2, 1)", 2},
        {"min(0, -0)", 0.0}, // of equal values the earlier one stays
        {"max(-0, 0)", -0.0},
        {"sqrt(sqr(3) + sqr(4))", 5},
    };
    expectValues(cases);

    // Near 0 these are x to the last bit, and the area functions odd.
    const ValueCase identities[] = {
        {"sh(1e-10) = 1e-10", 1},           {"sh(-1e-10) = -1e-10", 1},
        {"sh(1e-20) = 1e-20", 1},           {"th(1e-10) = 1e-10", 1},
        {"th(-1e-20) = -1e-20", 1},         {"arcsh(1e-10) = 1e-10", 1},
        {"arcsh(1e-20) = 1e-20", 1},        {"arcth(1e-10) = 1e-10", 1},
        {"arcth(-1e-20) = -1e-20", 1},      {"arccth(1e300) = 1/1e300", 1},
        {"arccth(-1e20) = -1/1e20", 1},     {"cth(1e-17) = 1/1e-17", 1},
        {"arcsh(-1e10) = -arcsh(1e10)", 1}, {"arcsh(-1000) = -arcsh(1000)", 1},
        {"arcsh(-0.3) = -arcsh(0.3)", 1},   {"arcsh(-1e300) = -arcsh(1e300)", 1},
    };
    expectValues(identities);
}

TEST(Functions, ValuesWithinOneStep) {
    const ValueCase cases[] = {
        {"ch(1)", std::cosh(1.0)},
        {"sh(1)", std::sinh(1.0)},
        {"th(1)", std::tanh(1.0)},
        {"cth(1)", 1 / std::tanh(1.0)},
        {"arcch(2)", std::acosh(2.0)},
        {"arcsh(1)", std::asinh(1.0)},
        {"arcsh(-1000)", -std::asinh(1000.0)},
        {"arcch(1+2^(-30))", 4.315837287180596e-05}, // x*x - 1 would cancel
        {"arcch(1+2^(-52))", 2.1073424255447014e-08},
        {"arcch(1.25)", std::acosh(1.25)},
        {"arcsh(-1e10)", -std::asinh(1e10)},
        {"sh(710)", 1.1169973830808555e308}, // e^710 leaves the double range, sh does not
        {"sh(-710)", -1.1169973830808555e308},
        {"sh(0.5)", std::sinh(0.5)},
        {"th(0.25)", std::tanh(0.25)},
        {"cth(1e-5)", 1 / std::tanh(1e-5)},
        {"arcth(1e-3)", std::atanh(1e-3)},
        {"arccth(1e3)", std::atanh(1e-3)},
        {"arcth(0.5)", std::atanh(0.5)},
        {"arccth(2)", std::atanh(0.5)},
        {"ln(10)", std::log(10.0)},
        {"lg(2)", std::log10(2.0)},
        {"exp(1)", e},
        {"log(10, 100)", 2},
        {"sin(1)", std::sin(1.0)},
        {"cos(1)", std::cos(1.0)},
        {"tg(1)", std::tan(1.0)},
        {"ctg(1)", 1 / std::tan(1.0)},
        {"arcsin(0.5)", pi / 6},
        {"arccos(0.5)", pi / 3},
        {"3^0.5", std::sqrt(3.0)},
        {"2^(1/3)", std::cbrt(2.0)},
    };
    expectNearValues(cases);
}

TEST(Functions, CallErrors) {
    const ErrorCase cases[] = {
        {"atan(1)", Syntax, 7},  {"log(2)", Syntax, 6},          {"min()", Syntax, 5},
        {"sin(1,2)", Syntax, 6}, {"round(1, 2, 3)", Syntax, 11}, {"sin 1", Syntax, 5},
        {"sin", Syntax, 3},      {"sin(1", Syntax, 5},           {"max(1 2)", Syntax, 7},
    };
    expectErrors(cases);
}

TEST(Functions, Faults) {
    const ErrorCase cases[] = {
        {"sqrt(-1)", Calculation, 8},
        {"sqrt(-1", Calculation, 7}, // the value is computed before ")" is required
        {"ln(0)", Calculation, 5},
        {"ln(-1)", Calculation, 6},
        {"lg(0)", Calculation, 5},
        {"log(1, 5)", Calculation, 9},
        {"log(2, 0)", Calculation, 9},
        {"log(-2, 8)", Calculation, 10},
        {"ctg(0)", Calculation, 6},
        {"cth(0)", Calculation, 6},
        {"arccos(2)", Calculation, 9},
        {"arcsin(-1.5)", Calculation, 12},
        {"arcch(0.5)", Calculation, 10},
        {"arcth(1)", Calculation, 8},
        {"arcth(-1)", Calculation, 9},
        {"arccth(0.5)", Calculation, 11},
        {"arccth(1)", Calculation, 9},
        {"tg(1e19)", Calculation, 8},
        {"ctg(1e19)", Calculation, 9},
        {"exp(710)", Calculation, 8},
        {"ch(711)", Calculation, 7}, // e^711 / 2 is beyond the double range
        {"ch(-710.5)", Calculation, 10},
        {"sh(711)", Calculation, 7},      // beyond the double range itself
        {"cth(1e-320)", Calculation, 11}, // 1e320
        {"ch(-800)", Calculation, 8},     // e^-800 underflows to 0, then 1/0
        {"sh(-800)", Calculation, 8},
        {"round(2.5, 0)", Calculation, 13},
        {"round(1e19)", Calculation, 11},
        {"trunc(1e19)", Calculation, 11},
        {"trunc(1, 0)", Calculation, 11},
        {"frac(1, 0)", Calculation, 10},
        {"sqr(1e200)", Calculation, 10},
    };
    expectErrors(cases);
}

TEST(Settings, DegreesTurnTheTrigonometricFunctions) {
    const Settings degrees{AngleUnit::Degrees};
    const ValueCase cases[] = {
        {"sin(90)", 1},
        {"arctg(1)", 45},
        {"atan(1, 1)", 45},
        {"arcctg(0)", 90},
        {"sh(1)", evaluateOnce("sh(1)").value}, // hyperbolic functions ignore the unit
        {"exp(1)", e},
    };
    expectValues(cases, degrees);
    const ValueCase near[] = {
        {"arcsin(1)", 90}, {"arccos(0)", 90}, {"tg(45)", 1}, {"cos(60)", 0.5}, {"sin(30)", 0.5},
    };
    expectNearValues(near, degrees);

    // The angle is reduced by whole and quarter turns exactly before it is converted, so the
    // axes are met exactly (with +0), and no turn of a large angle is lost.
    const ValueCase axes[] = {
        {"cos(90)", 0},
        {"sin(180)", 0},
        {"cos(-90)", 0},
        {"sin(-180)", 0},
        {"cos(270)", 0},
        {"sin(360)", 0},
        {"ctg(90)", 0},
        {"ctg(-270)", 0},
        {"tg(180)", 0},
        {"tg(-180)", 0},
        {"sin(-0)", -0.0},
        {"cos(180)", -1},
        {"sin(270)", -1},
        {"sin(450)", 1},
        {"cos(720)", 1},
        {"sin(-90)", -1},
        {"sin(1e6) = sin(280)", 1},
        {"cos(1e6) = cos(280)", 1},
        {"sin(1e22) = sin(280)", 1}, // 10^22 is 280 degrees past a whole turn
        {"tg(-1e6) = -tg(280)", 1},
        {"sin(123456789.5) = sin(189.5)", 1},
        {"cos(-0.000001) = cos(0.000001)", 1},
    };
    expectValues(axes, degrees);
    const ErrorCase poles[] = {
        {"tg(90)", Calculation, 6},    {"tg(-270)", Calculation, 8}, {"ctg(180)", Calculation, 8},
        {"ctg(-360)", Calculation, 9}, {"ctg(0)", Calculation, 6},
    };
    expectErrors(poles, degrees);
}

TEST(Settings, IntegerResultIsRoundedToEvenAndCutTo32Bits) {
    struct Case {
        std::string_view formula;
        std::int32_t expected;
        std::int64_t whole; // all 64 bits of the rounding
    };
    const Case cases[] = {
        {"2.5", 2, 2},
        {"3.5", 4, 4},
        {"-2.5", -2, -2},
        {"-2.6", -3, -3},
        {"2^31", -2147483647 - 1, 2147483648},
        {"2^32 + 5", 5, 4294967301},
        {"$FFFFFFFF", -1, -1},
        {"1024 - 2^63", 1024, -9223372036854774784}, // the last double above -2^63
    };
    for (const Case& c : cases) {
        ExpressionEvaluator evaluator;
        evaluator.setResultKind(ResultKind::Integer);
        evaluator.setFormula(c.formula);
        ASSERT_TRUE(evaluator.evaluate()) << c.formula;
        EXPECT_EQ(evaluator.integerResult(), c.expected) << c.formula;
        EXPECT_EQ(evaluator.roundedResult(), c.whole) << c.formula;
    }
    const ErrorCase errors[] = {{"1e19", Calculation, 4}, {"-1e19 ", Calculation, 6}};
    expectErrors(errors, Settings{AngleUnit::Radians, ResultKind::Integer});
}

TEST(Cycle, PercentZeroIsThePreviousResultUntilAFailure) {
    ExpressionEvaluator evaluator;
    evaluator.setErrorHandler([](ErrorKind) {});
    evaluator.setDefaultResult(7);
    const struct {
        std::string_view formula;
        bool ok;
        double result; // of this step when ok
    } steps[] = {
        {"%0", true, 7},   {"5", true, 5},  {"%0 + 1", true, 6}, {"%0*%0", true, 36},
        {"1/0", false, 0}, {"%0", true, 7}, {"2+", false, 0},    {"%00 + 1", true, 8},
    };
    for (const auto& step : steps) {
        evaluator.setFormula(step.formula);
        EXPECT_EQ(evaluator.evaluate(), step.ok) << step.formula;
        if (step.ok) {
            EXPECT_EQ(evaluator.result(), step.result) << step.formula;
            EXPECT_EQ(evaluator.previousResult(), step.result) << step.formula;
            EXPECT_FALSE(evaluator.errorKind()) << step.formula;
            EXPECT_EQ(evaluator.errorPosition(), -1) << step.formula;
        }
    }
    // Setting DefaultResult clears the error state at once.
    evaluator.setFormula("1/0");
    EXPECT_FALSE(evaluator.evaluate());
    evaluator.setDefaultResult(3);
    EXPECT_FALSE(evaluator.errorKind());
    EXPECT_EQ(evaluator.errorPosition(), -1);
    EXPECT_EQ(evaluator.previousResult(), 3);
    evaluator.setFormula("%0");
    ASSERT_TRUE(evaluator.evaluate());
    EXPECT_EQ(evaluator.result(), 3);
}

TEST(Cycle, AFailureDeliversNothingAndTheNextEvaluationWorks) {
    ExpressionEvaluator evaluator;
    evaluator.setErrorHandler([](ErrorKind) {});
    evaluator.setFormula("2*21");
    ASSERT_TRUE(evaluator.evaluate());
    evaluator.setFormula("2*sqrt(-1)");
    EXPECT_FALSE(evaluator.evaluate());
    EXPECT_EQ(evaluator.result(), 42); // still the last success
    EXPECT_EQ(evaluator.errorKind(), Calculation);
    EXPECT_EQ(evaluator.errorPosition(), 10);
    evaluator.setFormula("1+1");
    ASSERT_TRUE(evaluator.evaluate());
    EXPECT_EQ(evaluator.result(), 2);
}

TEST(Constants, HaveTheirExactBits) {
    EXPECT_EQ(bits(evaluateOnce("pi").value), 0x400921FB54442D18u);
    EXPECT_EQ(bits(evaluateOnce("e").value), 0x4005BF0A8B145769u);
}

TEST(Limits, NestingDeeperThanAThousandLevelsIsASyntaxError) {
    const auto nested = [](std::string_view open, int depth, std::string_view close) {
        std::string f;
        for (int i = 0; i < depth; ++i)
            f += open;
        f += "1";
        for (int i = 0; i < depth; ++i)
            f += close;
        return f;
    };
    const Settings one{AngleUnit::Radians, ResultKind::Real, 1};
    for (const auto& [open, close] :
         {std::pair{"("sv, ")"sv}, {"abs("sv, ")"sv}, {"%1("sv, ")"sv}}) {
        SCOPED_TRACE(std::string(open));
        const Outcome deepest =
            evaluateOnce(nested(open, ExpressionEvaluator::maximumNesting, close), one);
        EXPECT_TRUE(deepest.ok);
        const Outcome tooDeep =
            evaluateOnce(nested(open, ExpressionEvaluator::maximumNesting + 1, close), one);
        EXPECT_EQ(tooDeep.kind, Syntax);
        EXPECT_EQ(tooDeep.position, static_cast<std::int64_t>(open.size()) *
                                        (ExpressionEvaluator::maximumNesting + 1));
        // Far deeper than any stack would take without the limit.
        EXPECT_EQ(evaluateOnce(nested(open, 1000000, close), one).kind, Syntax);
    }
    EXPECT_EQ(evaluateOnce(nested("(", ExpressionEvaluator::maximumNesting, ")") + "+(1)").value,
              2);
}

TEST(Limits, PositionsAreNotLimitedTo16Bits) {
    std::string sum = "1";
    for (int i = 0; i < 40000; ++i)
        sum += "+1";
    const Outcome whole = evaluateOnce(sum);
    EXPECT_TRUE(whole.ok);
    EXPECT_EQ(whole.value, 40001);
    const Outcome broken = evaluateOnce(sum + "+?");
    EXPECT_EQ(broken.kind, Syntax);
    EXPECT_EQ(broken.position, 80002);
}

} // namespace
