// The program's own sine, cosine and tangents: the nearest long double to the exact value
// for arguments of every size below 2^63, including those that lie very close to a multiple
// of pi/2, where a reduction with a short pi loses every digit.

#include "eval/trigonometry.h"

#include "evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

using namespace proletnik;
using namespace proletnik::testing;

namespace {

std::string hex(long double v) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%La", v);
    return buffer;
}

} // namespace

TEST(Trigonometry, AnswersTheNearestLongDouble) {
    // Expected values from a 400-bit computation, rounded to the nearest long double.
    struct Case {
        long double t, sine, cosine, tangent, cotangent;
    };
    const Case cases[] = {
        {0.5L, 0xF57743A2582F7F44p-65L, 0xE0A94032DBEA7CEEp-64L, 0x8BDA7ADF9A3A5219p-64L,
         0xEA4D6BF23E051527p-63L},
        {0x1.921fb54442d18p+0L, 0x8000000000000000p-63L, 0x8D313198A2E03707p-117L,
         0xE814B3E18E6DA706p-10L, 0x8D313198A2E03707p-117L},
        {0x1.921fb54442d18p+1L, 0x8D313198A2E03707p-116L, -0x8000000000000000p-63L,
         -0x8D313198A2E03707p-116L, -0xE814B3E18E6DA706p-11L},
        {-0x1.2d97c7f3321d2p+1L, -0xB504F333F9DE6932p-64L, -0xB504F333F9DE5FD6p-64L,
         0x800000000000069Ep-63L, 0xFFFFFFFFFFFFF2C3p-64L},
        {1000.0L, 0xD3AE60A851035AC9p-64L, 0x8FF8133C9F8DDBB8p-64L, 0xBC3394F9A188CF7Ap-63L,
         0xAE1C7BEBA9FF2D9Ap-64L},
        {1e9L, 0x8BBC65741E34D872p-64L, 0xD67FC639B2119C0Fp-64L, 0xA6C5924F1EDD357Ap-64L,
         0xC47BEE03C170F4B4p-63L},
        {1e18L, -0xFE333CC682E96D39p-64L, 0xF26D039603ACD38Cp-67L, -0x86377FDEB0569285p-60L,
         -0xF4246F3C7878719Fp-67L},
        {-123456789012.5L, 0x8CA3C4F638EC6A49p-64L, -0xD5E8597E2BAD938Fp-64L,
         -0xA85087FB3CD3F8E9p-64L, -0xC2AEDE63647FEC3Dp-63L},
        {1538352035865186794.0L, -0x8000000000000000p-63L, 0xAD212FC67F531D31p-124L,
         -0xBD44C1937C802479p-3L, -0xAD212FC67F531D31p-124L},
        {1108341089274117551.0L, -0x8000000000000000p-63L, -0xB0A32EE67419EA43p-124L,
         0xB9828B7B400FBBAEp-3L, 0xB0A32EE67419EA43p-124L},
        {9223372036854775807.0L, 0x87C40D5054D10B26p-64L, 0xD908A28580310B71p-64L,
         0xA02428B8D256D305p-64L, 0xCC9E8EA580901C65p-63L},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hex(sineOf(c.t)), hex(c.sine)) << "sin " << hex(c.t);
        EXPECT_EQ(hex(cosineOf(c.t)), hex(c.cosine)) << "cos " << hex(c.t);
        EXPECT_EQ(hex(tangentOf(c.t)), hex(c.tangent)) << "tg " << hex(c.t);
        EXPECT_EQ(hex(cotangentOf(c.t)), hex(c.cotangent)) << "ctg " << hex(c.t);
        // Odd and even functions, exactly.
        EXPECT_EQ(sineOf(-c.t), -sineOf(c.t)) << hex(c.t);
        EXPECT_EQ(cosineOf(-c.t), cosineOf(c.t)) << hex(c.t);
        EXPECT_EQ(tangentOf(-c.t), -tangentOf(c.t)) << hex(c.t);
    }
}

TEST(Trigonometry, SmallArgumentsAgreeWithTheLibraryWithinALongDoubleBit) {
    // Below 1 every C library's functions are accurate; a wrong coefficient or quadrant
    // would be far off.
    for (int i = -4000; i <= 4000; ++i) {
        const long double t = i / 4000.0L + i * 1e-7L;
        const auto close = [&](long double ours, long double theirs) {
            return std::fabs(ours - theirs) <= std::ldexp(std::fabs(theirs), -62);
        };
        EXPECT_TRUE(close(sineOf(t), std::sin(t))) << hex(t);
        EXPECT_TRUE(close(cosineOf(t), std::cos(t))) << hex(t);
        EXPECT_TRUE(close(tangentOf(t), std::tan(t))) << hex(t);
    }
    EXPECT_EQ(sineOf(0.0L), 0.0L);
    EXPECT_TRUE(std::signbit(sineOf(-0.0L)));
    EXPECT_EQ(cosineOf(0.0L), 1.0L);
    EXPECT_EQ(sineOf(1e-4000L), 1e-4000L);
}

TEST(Trigonometry, TheEvaluatorPrintsTheSameDigitsEverywhere) {
    struct Case {
        const char* formula;
        AngleUnit unit;
        double expected;
    };
    const Case cases[] = {
        {"cos(pi/2)", AngleUnit::Radians, 6.123233995736766e-17},
        {"sin(pi)", AngleUnit::Radians, 1.2246467991473532e-16},
        {"tg(pi/4)", AngleUnit::Radians, 0.9999999999999999},
        {"sin(1e18)", AngleUnit::Radians, -0.9929693207404051},
        {"cos(90)", AngleUnit::Degrees, 0}, // a quarter turn is met exactly in degrees
        {"sin(90)", AngleUnit::Degrees, 1},
        {"sin(30)", AngleUnit::Degrees, 0.5},
        {"ctg(45)", AngleUnit::Degrees, 1},
    };
    for (const Case& c : cases) {
        const Outcome o = evaluateOnce(c.formula, {.angleUnit = c.unit});
        ASSERT_TRUE(o.ok) << c.formula;
        EXPECT_EQ(exact(o.value), exact(c.expected)) << c.formula;
    }
}

TEST(Trigonometry, LongDoubleCarriesSixtyFourBits) {
    // The kernels and the whole evaluator rely on the x87 format at full precision, which the
    // C runtime must not have lowered to 53 bits.
    volatile long double one = 1;
    volatile long double tiny = std::ldexp(1.0L, -63);
    EXPECT_NE(one + tiny, one);
}
