#include "support/continuous_beam.h"

#include <gtest/gtest.h>

#include <numeric>

namespace proletnik {
namespace {

constexpr double q = 137.7; // N/m
constexpr double l = 6.495; // m

void expectRelativelyNear(double actual, double expected, const std::string& what) {
    EXPECT_NEAR(actual, expected, 1e-12 * std::max(1.0, std::fabs(expected))) << what;
}

// Reactions and moments in units of q·l and q·l², against the closed forms of beams of equal
// spans.
TEST(ContinuousBeam, EqualSpansGiveTheClosedForms) {
    const struct {
        int spans;
        std::vector<double> reactions; // × q·l
        std::vector<double> moments;   // × q·l², over the supports
    } cases[] = {
        {1, {0.5, 0.5}, {0, 0}},
        {2, {0.375, 1.25, 0.375}, {0, -0.125, 0}},
        {3, {0.4, 1.1, 1.1, 0.4}, {0, -0.1, -0.1, 0}},
        {4,
         {11.0 / 28, 32.0 / 28, 26.0 / 28, 32.0 / 28, 11.0 / 28},
         {0, -3.0 / 28, -2.0 / 28, -3.0 / 28, 0}},
    };
    for (const auto& c : cases) {
        const std::vector<double> spans(static_cast<std::size_t>(c.spans), l);
        const ContinuousBeam beam(spans);
        const auto reactions = beam.reactions(q);
        const auto moments = beam.supportMoments(q);
        ASSERT_EQ(reactions.size(), c.reactions.size());
        ASSERT_EQ(moments.size(), c.moments.size());
        for (std::size_t i = 0; i < reactions.size(); ++i) {
            const std::string what =
                std::to_string(c.spans) + " spans, support " + std::to_string(i);
            expectRelativelyNear(reactions[i], c.reactions[i] * q * l, what);
            expectRelativelyNear(moments[i], c.moments[i] * q * l * l, what);
        }
    }
}

TEST(ContinuousBeam, TheLargestMomentIsOverTheInnerSupportOrInTheSimpleSpan) {
    {
        const std::vector<double> spans{l};
        const BendingMoment m = ContinuousBeam(spans).largestMoment(q);
        expectRelativelyNear(m.value, q * l * l / 8, "simple beam");
        expectRelativelyNear(m.position, l / 2, "simple beam");
    }
    {
        const std::vector<double> spans{l, l};
        const BendingMoment m = ContinuousBeam(spans).largestMoment(q);
        expectRelativelyNear(m.value, -q * l * l / 8, "two spans");
        expectRelativelyNear(m.position, l, "two spans");
    }
    {
        // Both inner supports carry -q·l²/10; the first is named.
        const std::vector<double> spans{l, l, l};
        const BendingMoment m = ContinuousBeam(spans).largestMoment(q);
        expectRelativelyNear(m.value, -q * l * l / 10, "three spans");
        expectRelativelyNear(m.position, l, "three spans");
    }
    {
        // A long middle span between two short ones: the support moments from
        // 2·(1 + 10)·M + 10·M = -(1³ + 10³)/4, larger than the sag of 10²/8 + M in the middle.
        const std::vector<double> spans{1, 10, 1};
        const ContinuousBeam beam(spans);
        const auto moments = beam.supportMoments(1);
        const double support = -1001.0 / 4 / 32;
        expectRelativelyNear(moments[1], support, "support");
        expectRelativelyNear(moments[2], support, "support");
        const BendingMoment m = beam.largestMoment(1);
        expectRelativelyNear(m.value, support, "long middle span");
        expectRelativelyNear(m.position, 1, "long middle span");
    }
    {
        // Unequal spans: the moment over the first inner support is the largest.
        const std::vector<double> spans{8, 8, 1};
        const ContinuousBeam beam(spans);
        const auto moments = beam.supportMoments(2);
        // Support 1: 32·M1 + 8·M2 = -(512 + 512)/4·2; support 2: 8·M1 + 18·M2 = -(512 + 1)/4·2.
        const double m1 = (-512.0 * 18 + 256.5 * 8) / (32.0 * 18 - 64);
        const double m2 = (-256.5 - 8 * m1) / 18;
        expectRelativelyNear(moments[1], m1, "support 1");
        expectRelativelyNear(moments[2], m2, "support 2");
        const BendingMoment m = beam.largestMoment(2);
        expectRelativelyNear(m.value, m1, "largest");
        expectRelativelyNear(m.position, 8, "largest");
    }
}

TEST(ContinuousBeam, AnyListOfSpansCarriesItsWholeLoadAndMirroredSpansMirrorTheReactions) {
    const std::vector<std::vector<double>> cases{
        {3.2, 4.1},       {5.196, 6.495, 6.495, 5.196},  {1, 2, 3, 4, 5, 6, 7},
        {12.5, 0.3, 7.7}, std::vector<double>(200, 2.5),
    };
    for (const auto& spans : cases) {
        const ContinuousBeam beam(spans);
        const double length = std::accumulate(spans.begin(), spans.end(), 0.0);
        const auto reactions = beam.reactions(q);
        const double carried = std::accumulate(reactions.begin(), reactions.end(), 0.0);
        EXPECT_NEAR(carried, q * length, 1e-9 * q * length) << spans.size() << " spans";
        EXPECT_DOUBLE_EQ(beam.positions().back(), length);

        const std::vector<double> mirrored(spans.rbegin(), spans.rend());
        const auto back = ContinuousBeam(mirrored).reactions(q);
        for (std::size_t i = 0; i < reactions.size(); ++i)
            EXPECT_NEAR(reactions[i], back[back.size() - 1 - i], 1e-9 * q * length)
                << spans.size() << " spans, support " << i;
    }
}

TEST(ContinuousBeam, NoLoadNoForces) {
    const std::vector<double> spans{4, 5, 4};
    const ContinuousBeam beam(spans);
    for (const double r : beam.reactions(0))
        EXPECT_EQ(r, 0);
    EXPECT_EQ(beam.largestMoment(0).value, 0);
}

} // namespace
} // namespace proletnik
