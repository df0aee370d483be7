// The two exact helpers behind frac, the degrees and the large whole powers: the remainder of
// two doubles, exact at any quotient, and powering in pairs of extended numbers. Expected values
// from exact rational arithmetic and a 80-digit computation, rounded once to double.

#include "eval/exact_remainder.h"
#include "eval/integral_power.h"

#include "evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using namespace proletnik;
using namespace proletnik::testing;

namespace {

TEST(ExactRemainder, IsExactAtEveryQuotient) {
    const struct {
        double x, y, remainder;
    } cases[] = {
        {2.5, 1.0, 0.5},
        {-2.5, 1.0, -0.5},
        {7.0, -2.0, 1.0},
        {-7.0, 2.0, -1.0},
        {0.5, 0.75, 0.5},                 // below the divisor: x itself
        {0.3, 0.1, 0x1.9999999999998p-4}, // 0.3 is a little below three times 0.1
        {1.0, 0.1, 0x1.9999999999996p-4}, // and 1 a little below ten times
        {1e300, 7.0, 1.0},                // a quotient of 300 digits
        {1e300, 0.1, 0x1.d66e81bc37800p-14},
        {-1e300, 0.1, -0x1.d66e81bc37800p-14},
        {0x1p1023, 3.0, 2.0},
        {1.7976931348623157e308, 1e-300, 0x1.1c210546b28c0p-1002},
        {123456789.5, 360.0, 189.5},
        {-123456789.5, 360.0, -189.5},
        {1e22, 360.0, 280.0},
        {3.5e-323, 1e-323, 5e-324}, // subnormals
        {1e-310, 3e-312, 0x0.0002f201d49f9p-1022},
        {786954.204767525, -0.223408900866289, 0x1.3201b77376832p-3},
        {9007199254740992.0, 10.0, 2.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bits(exactRemainder(c.x, c.y)), bits(c.remainder))
            << exact(c.x) << " by " << exact(c.y) << " gives " << exact(exactRemainder(c.x, c.y));
    // An exact multiple leaves +0 whatever the signs.
    for (const auto& [x, y] :
         {std::pair{6.0, 3.0}, {-6.0, 3.0}, {6.0, -3.0}, {4000000000000000.5, 0.25}})
        EXPECT_EQ(bits(exactRemainder(x, y)), bits(0.0)) << x << " by " << y;
}

TEST(PairedPower, RoundsToTheNearestDoubleAtAnyExponent) {
    const struct {
        double x;
        std::uint32_t n;
        bool reciprocal;
        double expected;
    } cases[] = {
        {1.0000000321147748, 2147483647u, false, 0x1.693efbfae7c05p+99},
        {1.0000000321147748, 2147483648u, true, 0x1.6ad5420c5d2c4p-100},
        {0.9999999998746879, 4096u, false, 0x1.ffffeec6f94a2p-1},
        {1.5, 1000u, false, 0x1.f2dd011353699p+584},
        {-1.0000001, 3000000001u, false, -0x1.c05a59c6ab53ap+432},
        {1.0000000001, 4294967295u, false, 0x1.895705e6c3f7dp+0},
        {0.99999999, 123456789u, true, 0x1.b7ec1d2cfdbc2p+1},
        {3.0, 4095u, true, 0}, // below the double range: 0 once rounded
        {2.0, 1023u, false, 0x1p1023},
        {2.0, 1074u, true, 0x1p-1074},
    };
    for (const auto& c : cases) {
        const double result = static_cast<double>(pairedPower(c.x, c.n, c.reciprocal));
        EXPECT_EQ(bits(result), bits(c.expected))
            << exact(c.x) << (c.reciprocal ? "^-" : "^") << c.n << " gives " << exact(result);
    }
    // Beyond the extended range the result is not finite, so the evaluator reports it.
    EXPECT_FALSE(std::isfinite(static_cast<double>(pairedPower(10, 1u << 20, false))));
    EXPECT_EQ(static_cast<double>(pairedPower(10, 1u << 20, true)), 0);
}

} // namespace
