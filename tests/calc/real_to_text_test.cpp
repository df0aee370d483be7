// RealToText: fifteen significant digits, never an exponent.

#include "calc/real_to_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using proletnik::RealToText;

namespace {

TEST(RealToText, FifteenDigitsWithoutExponent) {
    const struct {
        double value;
        std::string expected;
    } cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {1, "1"},
        {100, "100"},
        {1234.5, "1234.5"},
        {-1234.5, "-1234.5"},
        {-2.5, "-2.5"},
        {0.1 + 0.2, "0.3"},
        {2.0 / 3, "0.666666666666667"},
        {-2.0 / 3, "-0.666666666666667"},
        {0.000015, "0.000015"},
        {-0.000015, "-0.000015"},
        {1e20, "1" + std::string(20, '0')},
        {-1e20, "-1" + std::string(20, '0')},
        {1e15 - 0.1, "1" + std::string(15, '0')},
        {1.2345678901234568e17, "123456789012346000"},
        {1e300, "1" + std::string(300, '0')},
        {123456789012345.6, "123456789012346"},
        {12345678901234.56, "12345678901234.6"},
        {0.1, "0.1"},
        {1e-20, "0." + std::string(19, '0') + "1"},
        {7850, "7850"},
        {0.7500000000000001, "0.75"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RealToText(c.value), c.expected) << c.expected;
}

TEST(RealToText, TheExtremesAreWrittenOutInFull) {
    const std::string largest = RealToText(1.7976931348623157e308);
    EXPECT_EQ(largest, "179769313486232" + std::string(294, '0'));
    const std::string smallest = RealToText(-5e-324);
    EXPECT_EQ(smallest, "-0." + std::string(323, '0') + "494065645841247");
}

TEST(RealToText, NonFiniteValuesEndWithAText) {
    EXPECT_EQ(RealToText(INFINITY), "INF");
    EXPECT_EQ(RealToText(-INFINITY), "-INF");
    EXPECT_EQ(RealToText(NAN), "NAN");
}

} // namespace
