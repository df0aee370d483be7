// Tables that catch a slip anywhere on the way from text to value: every comparison over equal,
// smaller and larger pairs; the same value reached through every path of the grammar (the chain
// reads common operands straight from the text, everything else goes through the grammar's
// levels, and each has its own copy of pi, of the short numbers and of the argument read); and
// the bounds of the conversions to a 64-bit integer at 2^63 on either side.

#include "evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace proletnik;
using namespace proletnik::testing;

namespace {

constexpr double pi = 0x1.921fb54442d18p+1;
constexpr double e = 0x1.5bf0a8b145769p+1;
constexpr double largest = std::numeric_limits<double>::max();
constexpr double smallest = std::numeric_limits<double>::denorm_min();

struct Result {
    bool ok;
    double value;
    std::optional<ErrorKind> kind;
    std::int64_t position;
};

// Answers its value whenever it is asked.
class FixedSource : public ArgumentSource {
public:
    explicit FixedSource(ArgumentValue value) : value_(value) {}
    ArgumentValue read() override { return value_; }
    ArgumentValue read(double) override { return value_; }

private:
    ArgumentValue value_;
};

// Evaluates the formula with slot i + 1 bound to a source answering arguments[i].
Result evaluateWith(std::string_view formula, const std::vector<ArgumentValue>& arguments = {},
                    ResultKind kind = ResultKind::Real) {
    ExpressionEvaluator evaluator;
    evaluator.setErrorHandler([](ErrorKind) {});
    evaluator.setResultKind(kind);
    std::vector<FixedSource> sources(arguments.begin(), arguments.end());
    for (std::size_t i = 0; i < sources.size(); ++i)
        evaluator.bind(static_cast<std::int32_t>(i + 1), &sources[i]);
    evaluator.setFormula(formula);
    const bool ok = evaluator.evaluate();
    return {ok, evaluator.result(), evaluator.errorKind(), evaluator.errorPosition()};
}

// --- Comparisons -------------------------------------------------------------------------

enum Order { Smaller, Equal, Larger };

struct Relation {
    std::string_view op;
    bool holds[3]; // for a smaller, an equal and a larger left operand
};

// The truth table of every comparison, written out.
constexpr Relation relations[] = {
    {"<", {true, false, false}}, {"<=", {true, true, false}}, {"=", {false, true, false}},
    {">=", {false, true, true}}, {">", {false, false, true}},
};

struct Pair {
    double x, y;
    Order order;
};

// Pairs of every kind of edge: zeros of either sign, neighbours one step apart, the extremes of
// the range and the subnormals, and ordinary values of either sign.
const Pair pairs[] = {
    {1, 1, Equal},
    {-2.5, -2.5, Equal},
    {0.0, -0.0, Equal},
    {-0.0, 0.0, Equal},
    {largest, largest, Equal},
    {smallest, smallest, Equal},
    {0.1 + 0.2, 0.30000000000000004, Equal},
    {1, 2, Smaller},
    {-2, -1, Smaller},
    {-1, 0, Smaller},
    {0, smallest, Smaller},
    {-smallest, 0, Smaller},
    {1, 0x1.0000000000001p+0, Smaller},
    {0x1.fffffffffffffp-1, 1, Smaller},
    {-largest, largest, Smaller},
    {1e308, largest, Smaller},
    {-1e-300, 1e-300, Smaller},
    {2, 1, Larger},
    {-1, -2, Larger},
    {smallest, 0, Larger},
    {0, -smallest, Larger},
    {0x1.0000000000001p+0, 1, Larger},
    {largest, -largest, Larger},
    {-0.5, -0.75, Larger},
};

TEST(Comparisons, TruthTablesOverEdgePairs) {
    for (const Relation& r : relations)
        for (const Pair& p : pairs) {
            const std::string formula = "%1" + std::string(r.op) + "%2";
            const std::vector<ArgumentValue> operands = {ArgumentValue::fromReal(p.x),
                                                         ArgumentValue::fromReal(p.y)};
            const Result result = evaluateWith(formula, operands);
            ASSERT_TRUE(result.ok) << formula;
            EXPECT_EQ(result.value, r.holds[p.order] ? 1 : 0)
                << exact(p.x) << ' ' << r.op << ' ' << exact(p.y);
            // The same through the grammar's own levels: a sign and parentheses send both
            // operands through signedTerm and primary instead of the chain's direct reads.
            const std::string throughLevels = "+%1 " + std::string(r.op) + " (%2)";
            const Result levels = evaluateWith(throughLevels, operands);
            ASSERT_TRUE(levels.ok) << throughLevels;
            EXPECT_EQ(levels.value, result.value) << throughLevels;
        }
}

TEST(Comparisons, LiteralOperandsAndChains) {
    const struct {
        std::string_view formula;
        double expected;
    } cases[] = {
        {"1<2", 1},       {"2<2", 0},         {"3<2", 0},
        {"1<=2", 1},      {"2<=2", 1},        {"3<=2", 0},
        {"1=2", 0},       {"2=2", 1},         {"3=2", 0},
        {"1>=2", 0},      {"2>=2", 1},        {"3>=2", 1},
        {"1>2", 0},       {"2>2", 0},         {"3>2", 1},
        {"0.75=0.75", 1}, {"0.1+0.2=0.3", 1}, {"1 <= 1 <= 1", 1},
        {"2>=2>=2", 0},   {"1<2=1", 1},       {"pi>3.14", 1},
        {"pi<3.1416", 1}, {"-pi<-3.14", 1},   {"e = e", 1},
        {"2 >= 2.0", 1},  {"2 <= 1.9999", 0}, {"1e308 < 1.7e308", 1},
    };
    for (const auto& c : cases) {
        const Result r = evaluateWith(c.formula);
        ASSERT_TRUE(r.ok) << c.formula;
        EXPECT_EQ(r.value, c.expected) << c.formula;
    }
    // There are no "<>", "==", "=<" or "=>" operators: each pair reads as two tokens.
    for (const std::string_view formula : {"1<>2", "1==1", "1=<2", "2=>1", "1< =2"}) {
        const Result r = evaluateWith(formula);
        EXPECT_FALSE(r.ok) << formula;
        EXPECT_EQ(r.kind, ErrorKind::Syntax) << formula;
    }
}

// --- The same value through every path ---------------------------------------------------

struct Spelling {
    std::string_view formula;
    double expected;
};

void expectSpellings(std::span<const Spelling> spellings,
                     const std::vector<ArgumentValue>& arguments) {
    for (const Spelling& s : spellings) {
        const Result r = evaluateWith(s.formula, arguments);
        EXPECT_TRUE(r.ok) << '"' << s.formula << '"';
        EXPECT_EQ(bits(r.value), bits(s.expected))
            << '"' << s.formula << "\" gives " << exact(r.value) << ", expected "
            << exact(s.expected);
    }
}

TEST(GrammarPaths, PiAndEReachTheirBitsEveryWay) {
    // %1 holds pi, %2 holds e.
    const Spelling spellings[] = {
        {"pi", pi},
        {"PI", pi},
        {"Pi", pi},
        {" pi", pi},
        {"pi ", pi},
        {"\tpi", pi},
        {"(pi)", pi},
        {"( pi )", pi},
        {"((pi))", pi},
        {"+pi", pi},
        {"+ pi", pi},
        {"-(-pi)", pi},
        {"-(-(pi))", pi},
        {"0+pi", pi},
        {"0 + pi", pi},
        {"0+ pi", pi},
        {"1*pi", pi},
        {"pi*1", pi},
        {"pi/1", pi},
        {"pi^1", pi},
        {"(pi)^1", pi},
        {"max(pi)", pi},
        {"max(-1, pi)", pi},
        {"min(pi, 4)", pi},
        {"abs(-pi)", pi},
        {"abs( -pi)", pi},
        {"%1", pi},
        {"% 1", pi},
        {"(%1)", pi},
        {"+%1", pi},
        {" %1", pi},
        {"%01", pi},
        {"pi = %1", 1},
        {" pi = %1", 1},
        {"-pi", -pi},
        {"- pi", -pi},
        {"-PI", -pi},
        {"-(pi)", -pi},
        {"-( pi)", -pi},
        {"(-pi)", -pi},
        {"0-pi", -pi},
        {"0 - pi", -pi},
        {"-1*pi", -pi},
        {"-%1", -pi},
        {"-(%1)", -pi},
        {"-pi = -%1", 1},
        {"sin(-pi/2)", -1},
        {"sin( -pi/2)", -1},
        {"sin(-(pi)/2)", -1},
        {"sin(pi/2)", 1},
        {"sin(%1/2)", 1},
        {"cos(pi)", -1},
        {"cos(-pi)", -1},
        {"cos( pi)", -1},
        {"1 and pi", 1},
        {"pi and 0", 0},
        {"0 xor pi", 1},
        {"e", e},
        {"E", e},
        {" e", e},
        {"(e)", e},
        {"+e", e},
        {"-(-e)", e},
        {"1*e", e},
        {"e*1", e},
        {"%2", e},
        {"-e", -e},
        {"-(e)", -e},
        {"-%2", -e},
        {"ln(e)", 1},
        {"ln( e)", 1},
    };
    expectSpellings(spellings, {ArgumentValue::fromReal(pi), ArgumentValue::fromReal(e)});
}

TEST(GrammarPaths, ShortLiteralsAndTheirLongSpellings) {
    // Each group is one number written so that it is read by each of the ways a number is read:
    // the tables of one and two fraction digits, the chain's own loop over further digits, the
    // scanner (after a blank or a sign, before a blank or an exponent), the exponent step and
    // an argument text. All of them must give the same double as the digit-by-digit rule.
    struct Group {
        double expected;
        std::vector<std::string_view> spellings;
        std::string_view argumentText;
    };
    const Group groups[] = {
        {0x1.8000000000001p-1, // 0.75 read digit by digit: one step above the nearest
         {"0.75", "0.750", "0.7500000", "00.75", ".75", "0.75 ", " 0.75", "+0.75", "(0.75)",
          "0.75e0", "0.75e-0", "0.75 e +0", "0.75E0", "-(-0.75)", "0.75*1"},
         "0.75"},
        {0x1.e666666666667p+0, // 1.9
         {"1.9", "1.90", "01.9", "1.9 ", " 1.9", "+1.9", "(1.9)", "1.9e0", "1.900000000000"},
         "1.9"},
        {0x1.4p+1, // 2.5
         {"2.5", "2.50", "2.5 ", " 2.5", "(2.5)", "2.5e0", "+2.5", "2.5000"},
         "2.5"},
        {0x1.999999999999ap-4, // 0.1
         {"0.1", ".1", "0.10", "0.1 ", " 0.1", "(0.1)", "0.1e0", "0.1E+0", "0.1000000000000"},
         "0.1"},
        {0x1.8b0a3d70a3d71p+3, // 12.345: the chain's loop over fraction digits
         {"12.345", "12.3450", "012.345", "12.345 ", " 12.345", "(12.345)", "12.345e0"},
         "12.345"},
        {0x1.921fb54442d11p+1, // 3.14159265358979: fourteen fraction digits
         {"3.14159265358979", "3.141592653589790", "3.14159265358979 ", " 3.14159265358979",
          "(3.14159265358979)", "3.14159265358979e0"},
         "3.14159265358979"},
        {0x1.083c10ffcb3bep-30, // 0.00000000096128: the weights after many zeros
         {"0.00000000096128", "0.000000000961280", " 0.00000000096128", "(0.00000000096128)",
          "0.00000000096128e0", "0.000000000961280000000000000000"},
         "0.00000000096128"},
        {0x1.083c10ffcb3bbp-30, // 9.6128e-10: the exponent step
         {"9.6128e-10", "9.6128E-10", "9.6128 e-10", "9.6128e - 10", " 9.6128e-10", "(9.6128e-10)",
          "9.61280e-10"},
         "9.6128e-10"},
        {0x1.31a9fadc99c1dp-83, // digits past the tabulated weights
         {"0.0000000000000000000000001234567", " 0.0000000000000000000000001234567",
          "0.00000000000000000000000012345670", "0.0000000000000000000000001234567e0"},
         "0.0000000000000000000000001234567"},
        {7, {"7", "07", "7.", "7.0", "7 ", " 7", "(7)", "7e0", "+7", "7.000000000000000000"}, "7"},
        {123456789012345, // fifteen digits, the longest the chain reads as a whole
         {"123456789012345", "123456789012345.", "123456789012345 ", " 123456789012345",
          "(123456789012345)", "123456789012345e0", "0123456789012345"},
         "123456789012345"},
    };
    for (const Group& g : groups) {
        std::vector<Spelling> spellings;
        for (const std::string_view s : g.spellings)
            spellings.push_back({s, g.expected});
        spellings.push_back({"%1", g.expected});
        spellings.push_back({"(%1)", g.expected});
        spellings.push_back({"+%1", g.expected});
        expectSpellings(spellings, {ArgumentValue::fromText(std::string(g.argumentText))});
    }
}

// --- 2^63 --------------------------------------------------------------------------------

// Every conversion to a 64-bit integer takes the last double below 2^63 in magnitude,
// 9223372036854774784 = 2^63 - 1024, and refuses 2^63 itself.
TEST(IntegerBounds, TheLastDoubleBelow2To63ConvertsAnd2To63Fails) {
    const Spelling values[] = {
        {"round(2^63-1024)", 9223372036854774784.0},
        {"round(1024-2^63)", -9223372036854774784.0},
        {"round(2^62-512, 0.5)", 4611686018427387392.0},
        {"round(2^63-1024, 1)", 9223372036854774784.0},
        {"trunc(2^63-1024)", 9223372036854774784.0},
        {"trunc(1024-2^63)", -9223372036854774784.0},
        {"trunc(2^62-512, 0.5)", 4611686018427387392.0},
        {"(2^63-1024) div 1", 9223372036854774784.0},
        {"(1024-2^63) div 1", -9223372036854774784.0},
        {"(2^63-1024) mod 1000", 784},
        {"(1024-2^63) mod 1000", -784},
        {"1 div (2^63-1024)", 0},
        {"1 mod (2^63-1024)", 1},
        {"(-1)^(2^63-1024)", 1},
        {"1^(2^63-1024)", 1},
        {"(-1)^(1025-2^63)", 1},
    };
    expectSpellings(values, {});

    const char* const failing[] = {
        "round(2^63)", "round(-(2^63))",  "round(-2^63)",     "round(2^62, 0.5)", "round(2^64)",
        "trunc(2^63)", "trunc(-(2^63))",  "trunc(2^62, 0.5)", "2^63 div 1",       "-(2^63) div 1",
        "1 div 2^63",  "1 div (-(2^63))", "2^63 mod 3",       "3 mod 2^63",       "2^(2^63)",
        "(-1)^(2^63)", "(-1)^(-(2^63))",  "round(1e300)",     "trunc(-1e300)",
    };
    for (const char* formula : failing) {
        const Result r = evaluateWith(formula);
        EXPECT_FALSE(r.ok) << formula << " gives " << exact(r.value);
        EXPECT_EQ(r.kind, ErrorKind::Calculation) << formula;
    }

    // The integer result of a whole evaluation.
    const struct {
        std::string_view formula;
        bool ok;
    } results[] = {
        {"2^63-1024", true}, {"1024-2^63", true},  {"2^63", false},
        {"-(2^63)", false},  {"2^63+2048", false}, {"-2^63", false},
    };
    for (const auto& c : results) {
        const Result r = evaluateWith(c.formula, {}, ResultKind::Integer);
        EXPECT_EQ(r.ok, c.ok) << c.formula;
        if (!c.ok) {
            EXPECT_EQ(r.kind, ErrorKind::Calculation) << c.formula;
        }
    }
}

} // namespace
