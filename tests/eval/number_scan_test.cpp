// Numbers at the edges of the scan's short digit runs: a run of up to 15 digits standing right
// before an operator, a delimiter or the end carries its value from the scan, and anything
// else (a longer run, a point, a blank or a letter after the digits) is read the long way.
// Both ways must give the same numbers, argument numbers and errors.

#include "eval/text_to_real.h"
#include "evaluation.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

using namespace proletnik;
using namespace proletnik::testing;

namespace {

// Slot N answers N * 1.5.
class SlotValue : public ArgumentSource {
public:
    explicit SlotValue(int slot) : value_(slot * 1.5) {}
    ArgumentValue read() override { return ArgumentValue::fromReal(value_); }

private:
    double value_;
};

struct Case {
    std::string_view formula;
    double value;                  // when it succeeds
    std::optional<ErrorKind> kind; // when it fails
    std::int64_t position = -1;
};

Outcome evaluateWithSlots(std::string_view formula) {
    static SlotValue slots[] = {SlotValue(1), SlotValue(2), SlotValue(3)};
    ExpressionEvaluator evaluator;
    evaluator.setErrorHandler([](ErrorKind) {});
    for (int i = 0; i < 3; ++i)
        evaluator.bind(i + 1, &slots[i]);
    evaluator.setFormula(formula);
    return outcomeOf(evaluator);
}

TEST(NumberScan, RunsOnBothSidesOfTheShortLength) {
    const Case cases[] = {
        {"999999999999999", 999999999999999.0, {}},   // 15 digits
        {"1000000000000000", 1e15, {}},               // 16 digits
        {"9007199254740993", 9007199254740992.0, {}}, // 2^53 + 1 rounds to even
        // Digit by digit, rounded at each step: one step below the double nearest to it.
        {"2326406840904628101", 0x1.024875915945bp+61, {}},
        {"2*10", 20, {}},
        {"10.5*2", 21, {}},
        {"12 e3", 12000, {}},
        {"12e3", 12000, {}},
        {"7*0x1f", 217, {}},
        {"0x", 0, ErrorKind::Syntax, 2},
        {"%2*10", 30, {}},
        {"%2*10.5", 31.5, {}},
        {"%1+%2", 4.5, {}},
        {"%1 + %2", 4.5, {}},
        {"%1<2", 1, {}},
        {"%1", 1.5, {}},
        {"%000000000000001", 1.5, {}},  // 15 digits
        {"%0000000000000001", 1.5, {}}, // 16 digits, still slot 1
        {"%99999999999999999999", 0, ErrorKind::Syntax, 21},
        {"%33", 0, ErrorKind::Syntax, 3},
        {"%1e5", 0, ErrorKind::Syntax, 4},
        {"%1 e5", 0, ErrorKind::Syntax, 5},
        {"%1e+5", 0, ErrorKind::Syntax, 5},
        {"%1 e+5", 0, ErrorKind::Syntax, 6},
        {"%1.", 0, ErrorKind::Syntax, 3},
        {"%1.5", 0, ErrorKind::Syntax, 4},
        {"%1?", 0, ErrorKind::Syntax, 2},
        {"%1)", 0, ErrorKind::Syntax, 3},
        {"%3*%03*%003", 91.125, {}}, // one, two and three digits
        {"%3(2)*%23", 0, {}},        // unbound slot 23 counts as 0
        {"pi", 0x1.921fb54442d18p+1, {}},
        {"PI*2", 0x1.921fb54442d18p+2, {}},
        {"pI+0", 0x1.921fb54442d18p+1, {}},
        {"pix", 0, ErrorKind::Syntax, 3},
        {"pi1", 0, ErrorKind::Syntax, 3},
        {"p", 0, ErrorKind::Syntax, 1},
        {"pi pi", 0, ErrorKind::Syntax, 5},
    };
    for (const Case& c : cases) {
        const Outcome o = evaluateWithSlots(c.formula);
        if (c.kind) {
            EXPECT_FALSE(o.ok) << c.formula;
            EXPECT_EQ(toString(o.kind), toString(c.kind)) << c.formula;
            EXPECT_EQ(o.position, c.position) << c.formula;
        } else {
            EXPECT_TRUE(o.ok) << c.formula << ": " << toString(o.kind) << " at " << o.position;
            EXPECT_EQ(bits(o.value), bits(c.value))
                << c.formula << ": " << exact(o.value) << " instead of " << exact(c.value);
        }
    }
}

// Fractions with a digit before the point and one or two after it are read straight from the
// text (from a table), longer ones digit by digit, and those with a blank or an exponent after
// them by the scanner: every way must give what TextToReal gives their text.
TEST(NumberScan, FractionsHaveTheValueOfTheirText) {
    std::vector<std::string> texts;
    for (char whole = '0'; whole <= '9'; ++whole)
        for (char first = '0'; first <= '9'; ++first) {
            texts.push_back({whole, '.', first});
            for (char second = '0'; second <= '9'; ++second)
                texts.push_back({whole, '.', first, second});
        }
    for (const char* text : {"3.", "12.5", "0.125", "99.99", "0.0000000000000000000000017",
                             "0.000000000000000000000000017", "123456789012345.6"})
        texts.emplace_back(text);
    for (const std::string& text : texts) {
        const double expected = TextToReal(text).value;
        for (const char* context : {"@", "@*1", "(@)", "@ ", "1*@+0", "@<1", "@ +0", "@e0"}) {
            std::string formula = context;
            formula.replace(formula.find('@'), 1, text);
            const Outcome o = evaluateWithSlots(formula);
            ASSERT_TRUE(o.ok) << formula << ": " << toString(o.kind) << " at " << o.position;
            if (formula.find('<') != std::string::npos)
                EXPECT_EQ(o.value, expected < 1 ? 1 : 0) << formula;
            else
                EXPECT_EQ(bits(o.value), bits(expected))
                    << formula << ": " << exact(o.value) << " instead of " << exact(expected);
        }
    }
}

} // namespace
