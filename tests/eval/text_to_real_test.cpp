// TextToReal and HexToInteger, the rules behind number literals and every argument text.

#include "eval/text_to_real.h"

#include "evaluation.h"

#include <gtest/gtest.h>

using namespace proletnik;
using namespace proletnik::testing;

namespace {

TEST(TextToReal, ReadsDigitByDigit) {
    const struct {
        std::string_view text;
        double expected;
    } cases[] = {
        {"0", 0},
        {"42", 42},
        {"-2.5", -2.5},
        {"0.7", 0.7000000000000001}, // one step above the nearest double
        {"0.75", 0.7500000000000001},
        {"1.9", 1.9000000000000001},
        {"0.25", 0.25},
        {"0.0001", 0.0001},
        {"0.0007", 0.0007},
        {"0,5", 5}, // only the point is a decimal separator; others are skipped
        {"1 000", 1000},
        {"12abc", 12},
        {"abc", 0},
        {"", 0},
        {"1.2.3", 1.2}, // a second point ends the reading
        {"1e3", 1000},
        {"1E+3", 1000},
        {"25e-2", 0.25},
        {"1e", 1},       // no exponent digits count as 0
        {"2e3x7", 2000}, // the exponent ends at its first non-digit
        {"-0", -0.0},
        {"+5", 5},
        {"1e-400", 0},
        {"0e99999", 0},
        {"1e-99999", 0},
    };
    for (const auto& c : cases) {
        const RealConversion r = TextToReal(c.text);
        EXPECT_FALSE(r.overflow) << c.text;
        EXPECT_EQ(bits(r.value), bits(c.expected))
            << '"' << c.text << "\" gives " << exact(r.value) << ", expected " << exact(c.expected);
    }
}

TEST(TextToReal, ValuesBeyondTheDoubleRangeOverflow) {
    for (std::string_view text : {"1e309", "-1e309", "2e308", "1e99999", "0.1e310"})
        EXPECT_TRUE(TextToReal(text).overflow) << text;
    const std::string manyDigits(400, '9');
    EXPECT_TRUE(TextToReal(manyDigits).overflow);
    EXPECT_FALSE(TextToReal("1.7976931348623157e308").overflow);
}

TEST(HexToInteger, KeepsTheLow32BitsAsASignedInteger) {
    const struct {
        std::string_view digits;
        std::int32_t expected;
    } cases[] = {
        {"FF", 255},
        {"ff", 255},
        {"7FFFFFFF", 2147483647},
        {"FFFFFFFF", -1},
        {"80000000", -2147483647 - 1},
        {"123456789", 0x23456789}, // the leading digit is pushed out
        {"0", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HexToInteger(c.digits), c.expected) << c.digits;
}

} // namespace
