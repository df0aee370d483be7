// RealToText: fifteen significant digits, never an exponent.

#include "calc/real_to_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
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

// Just below a power of ten the scaling reaches 10^14 by rounding up a value that has only
// fourteen digits before the point; the fifteenth digit must still count.
TEST(RealToText, JustBelowAPowerOfTenKeepsTheFifteenthDigit) {
    const struct {
        double value;
        std::string expected;
    } cases[] = {
        {0.999999999999996, "0.999999999999996"},
        {99999.9999999996, "99999.9999999996"},
        {1 - 4.1e-15, "0.999999999999996"},
        {-0.999999999999996, "-0.999999999999996"},
        {0.999999999999999, "0.999999999999999"},
        {0.9999999999999996, "1"}, // fifteen digits round up too
        {0.9999999999999994, "0.999999999999999"},
        {9999999999999.96, "9999999999999.96"},
        {99999999999999.96, "100000000000000"},
        {99999999999999.6, "99999999999999.6"},
        {999999999999999.4, "999999999999999"},
        {999999999999999.6, "1000000000000000"},
        {1e15 - 0.1, "1000000000000000"},
        {9.99999999999996e20, "999999999999996000000"},
        {9.99999999999996e-20, "0.0000000000000000000999999999999996"},
        {0.0999999999999996, "0.0999999999999996"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RealToText(c.value), c.expected) << std::hexfloat << c.value;
    // The same fifteen nines and a six at every scale a double reaches.
    for (int e = -300; e <= 300; ++e) {
        char text[32];
        std::snprintf(text, sizeof text, "9.99999999999996e%d", e);
        const std::string shown = RealToText(std::strtod(text, nullptr));
        std::string digits;
        for (const char c : shown)
            if (c != '.') digits += c;
        EXPECT_NE(digits.find("999999999999996"), std::string::npos) << text << " gives " << shown;
    }
}

TEST(RealToText, NonFiniteValuesEndWithAText) {
    EXPECT_EQ(RealToText(INFINITY), "INF");
    EXPECT_EQ(RealToText(-INFINITY), "-INF");
    EXPECT_EQ(RealToText(NAN), "NAN");
}

// The digits are those of scaling by ten in extended precision, one step at a time. This is
// that scaling done with the x87 format itself, as the model for the integer arithmetic the
// program uses instead.
std::string modelDigits(double value, int& pointAfter) {
    long double x = std::fabs(static_cast<long double>(value));
    int n = 15;
    bool scaledUp = false;
    while (x < 5e12L) {
        x *= 10;
        --n;
        scaledUp = true;
    }
    if (!scaledUp)
        while (x >= 1e13L) {
            x /= 10;
            ++n;
        }
    long double d = std::rint(x);
    while (d < 1e14L) {
        x *= 10;
        --n;
        d = std::rint(x);
    }
    // Rounded up to 10^14 from below: fourteen digits only, so one step more.
    if (d == 1e14L && x < 1e14L) {
        x *= 10;
        --n;
        d = std::rint(x);
        if (d == 1e15L) {
            d = 1e14L;
            ++n;
        }
    }
    pointAfter = n;
    return std::to_string(static_cast<std::uint64_t>(d));
}

// The text without its point, sign, leading zeros of a small value and trailing zeros.
std::string significantOf(const std::string& text) {
    std::string digits;
    for (const char c : text)
        if (c >= '0' && c <= '9') digits += c;
    const auto first = digits.find_first_not_of('0');
    const auto last = digits.find_last_not_of('0');
    return first == std::string::npos ? std::string() : digits.substr(first, last - first + 1);
}

TEST(RealToText, DigitsAreThoseOfTheExtendedScaling) {
    if (std::numeric_limits<long double>::digits != 64)
        GTEST_SKIP() << "the model needs the 64-bit extended format";
    std::mt19937_64 random(20261230);
    std::uniform_int_distribution<int> exponents(-330, 310);
    std::uniform_real_distribution<double> mantissas(1, 10);
    const auto check = [](double value) {
        int pointAfter = 0;
        std::string expected = modelDigits(value, pointAfter);
        const std::string text = RealToText(value);
        ASSERT_EQ(significantOf(text), significantOf(expected)) << std::hexfloat << value;
        // Where the point stands: the number of digits before it, or the zeros after "0.".
        const auto point = text.find('.');
        const std::size_t sign = text[0] == '-' ? 1 : 0;
        if (pointAfter > 0) {
            const std::size_t before = point == std::string::npos ? text.size() : point;
            ASSERT_EQ(before - sign, static_cast<std::size_t>(pointAfter)) << text;
        } else {
            ASSERT_EQ(text.compare(sign, 2, "0."), 0) << text;
            ASSERT_EQ(text.find_first_not_of('0', sign + 2) - (sign + 2),
                      static_cast<std::size_t>(-pointAfter))
                << text;
        }
    };
    for (int i = 0; i < 300000; ++i) {
        const double value = mantissas(random) * std::pow(10.0, exponents(random));
        if (value == 0 || !std::isfinite(value)) continue;
        check(i % 2 ? value : -value);
    }
    // Raw bit patterns reach every exponent and the subnormals; values near powers of ten and
    // halfway cases of the last digit stress the rounding of each step.
    for (int i = 0; i < 300000; ++i) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        if (value == 0 || !std::isfinite(value)) continue;
        check(value);
    }
    // Values whose scaled value lies so near halfway that the steps' rounding decides the last
    // digit: the exact product value * 10^K would round the other way.
    for (const double v :
         {0x1.5af92d9816507p+9, 0x1.9e6118fc8c40dp-14, 0x1.71a707c73843p+2, 0x1.e42ef272bf2b2p-8,
          0x1.365db8b90e076p+3, 0x1.2a66d79a46a5p+23, 0x1.a45ada2a28df4p-2, 0x1.436fc9e4d861cp-7,
          0x1.e84c6b80c7b1cp+28, 0x1.c72567e31833p-11, 0x1.58c655d70501ap+16, 0x1.46d16a94ba07p+18})
        check(v);
    EXPECT_EQ(RealToText(0x1.5af92d9816507p+9), "693.946703921219");
    // The bounds the scaling steps test against, and their neighbours, at every scale.
    for (int j = -30; j <= 30; ++j)
        for (const double bound : {5e12, 1e13, 1e14 - 0.5, 1e14, 5e14, 1e15 - 5, 1e15}) {
            double v = bound * std::pow(10.0, j);
            for (int step = 0; step < 4; ++step)
                v = std::nextafter(v, 0.0);
            for (int step = 0; step < 8; ++step, v = std::nextafter(v, INFINITY))
                if (v != 0 && std::isfinite(v)) check(v);
        }
    for (int e = -323; e <= 308; ++e) {
        const double p = std::pow(10.0, e);
        for (const double v : {p, std::nextafter(p, 0.0), std::nextafter(p, INFINITY), 5 * p,
                               1.5 * p, 0.5 * p + 0.5 * p * 1e-15})
            if (v != 0 && std::isfinite(v)) check(v);
    }
}

} // namespace
