#include "support/support_layout.h"

#include "calc/accepted_spans.h"
#include "calc/calculation_model.h"
#include "calc/shared_values.h"

#include <gtest/gtest.h>

#include <numeric>

namespace proletnik {
namespace {

double sumOf(const std::vector<double>& values) {
    return std::accumulate(values.begin(), values.end(), 0.0);
}

LayoutAnswer layout(double length, double accepted, double diameter = 0.089, double qv = 100,
                    double qh = 30) {
    return layOutSupports(LayoutRequest{length, std::nullopt}, accepted, diameter, qv, qh);
}

TEST(SupportLayout, TheSmallestNumberOfMiddleSpansWithinTheAcceptedSpan) {
    const double a = 6.495;
    const struct {
        double length;
        long long middleSpans;
    } cases[] = {
        {1, 0},
        {1.6 * a * 0.999, 0},
        {1.6 * a, 0},                      // exactly at the limit: l_m = a
        {std::nextafter(1.6 * a, 1e9), 1}, // just above it
        {2.6 * a, 1},
        {2.6 * a * 1.0001, 2},
        {100, 14},      // 100 / 15.6 = 6.41 <= 6.495, 100 / 14.6 = 6.85 > 6.495
        {15.6 * a, 14}, // n + 1.6 spans of exactly a
        {15.6 * a + 1e-9, 15},
        {300, 45},
    };
    for (const auto& c : cases) {
        const auto answer = layout(c.length, a);
        ASSERT_TRUE(answer.layout) << c.length << ": " << answer.refusal;
        const SupportLayout& run = *answer.layout;
        EXPECT_EQ(run.middleSpanCount, c.middleSpans) << c.length;
        EXPECT_EQ(middleSpanCount(c.length, a), c.middleSpans) << c.length;
        EXPECT_LE(run.middleSpan, a) << c.length;
        if (run.middleSpanCount > 0) {
            EXPECT_GT(c.length / (static_cast<double>(run.middleSpanCount) - 1 + 1.6), a)
                << c.length << ": one middle span fewer would do";
        }
        EXPECT_DOUBLE_EQ(run.endSpan, 0.8 * run.middleSpan) << c.length;
        ASSERT_EQ(run.spans.size(), static_cast<std::size_t>(run.middleSpanCount + 2));
        EXPECT_EQ(run.spans.front(), run.endSpan);
        EXPECT_EQ(run.spans.back(), run.endSpan);
        EXPECT_NEAR(sumOf(run.spans), c.length, 1e-12 * c.length) << c.length;
        EXPECT_NEAR(2 * run.endSpan + static_cast<double>(run.middleSpanCount) * run.middleSpan,
                    c.length, 1e-12 * c.length);
        ASSERT_EQ(run.supports.size(), run.spans.size() + 1);
        EXPECT_EQ(run.supports.front().position, 0);
        EXPECT_EQ(run.supports.back().position, c.length);
        for (std::size_t i = 0; i < run.supports.size(); ++i)
            EXPECT_EQ(run.supports[i].kind, i == 0 || i + 1 == run.supports.size()
                                                ? SupportKind::Fixed
                                                : SupportKind::Sliding);
    }
}

TEST(SupportLayout, EachSupportCarriesItsShareAndTheRunIsSymmetric) {
    for (const double length : {5.0, 10.0, 37.3, 100.0, 250.0}) {
        const auto answer = layout(length, 6.495, 0.089, 151.3, 29.7);
        ASSERT_TRUE(answer.layout);
        const SupportLayout& run = *answer.layout;
        double vertical = 0, horizontal = 0;
        for (const auto& s : run.supports) {
            vertical += s.vertical;
            horizontal += s.horizontal;
            EXPECT_GT(s.vertical, 0) << length;
        }
        EXPECT_NEAR(vertical, 151.3 * length, 1e-9 * 151.3 * length) << length;
        EXPECT_NEAR(horizontal, 29.7 * length, 1e-9 * 29.7 * length) << length;
        for (std::size_t i = 0; i < run.supports.size(); ++i) {
            const auto& s = run.supports[i];
            const auto& mirror = run.supports[run.supports.size() - 1 - i];
            EXPECT_NEAR(s.vertical, mirror.vertical, 1e-9 * s.vertical) << length << " " << i;
            EXPECT_NEAR(s.position, length - mirror.position, 1e-9 * length) << length << " " << i;
            // Both loads act on the same beam: the reactions are in the loads' proportion.
            EXPECT_NEAR(s.horizontal / s.vertical, 29.7 / 151.3, 1e-12) << length << " " << i;
        }
        // The largest moment of the design load, over the first inner support or its mirror.
        ContinuousBeam beam(run.spans);
        EXPECT_DOUBLE_EQ(run.maxMoment.value, beam.largestMoment(151.3 + 29.7).value);
        EXPECT_LE(run.maxMoment.position, length / 2 + 1e-9) << length;
    }
}

TEST(SupportLayout, TheShortestRunIsTwoEndSpansOnThreeSupports) {
    // L = 2·l_e: two end spans of 0.8·l_m each, like a two-span beam of equal spans.
    const auto answer = layout(8, 6.495, 0.089, 100, 0);
    ASSERT_TRUE(answer.layout);
    const SupportLayout& run = *answer.layout;
    EXPECT_EQ(run.middleSpanCount, 0);
    EXPECT_DOUBLE_EQ(run.endSpan, 4);
    EXPECT_DOUBLE_EQ(run.middleSpan, 5);
    ASSERT_EQ(run.supports.size(), 3u);
    EXPECT_NEAR(run.supports[1].vertical, 1.25 * 100 * 4, 1e-9);
    EXPECT_NEAR(run.supports[0].vertical, 0.375 * 100 * 4, 1e-9);
    EXPECT_EQ(run.supports[1].horizontal, 0);
    EXPECT_NEAR(run.maxMoment.value, -100.0 * 16 / 8, 1e-9);
    EXPECT_DOUBLE_EQ(run.maxMoment.position, 4);
}

TEST(SupportLayout, TheFixedSupportDistanceIsWarnedOfByDiameterBand) {
    const struct {
        double diameter;
        double length;
        int intermediate; // 0: no warning
        const char* band;
    } cases[] = {
        {0.089, 100, 0, "до 300 мм — не более 100 м"},
        {0.089, 100.001, 1, "до 300 мм — не более 100 м"},
        {0.219, 250, 2, "до 300 мм — не более 100 м"},
        {0.3, 300, 2, "до 300 мм — не более 100 м"},
        {0.325, 150, 1, "до 300 мм — не более 100 м"}, // the pipe of the bore 300
        {0.377, 150, 0, "свыше 300 мм до 600 мм — не более 200 м"},
        {0.53, 200, 0, "свыше 300 мм до 600 мм — не более 200 м"},
        {0.63, 401, 2, "свыше 300 мм до 600 мм — не более 200 м"},
        {0.72, 300, 0, "свыше 600 мм — не более 300 м"},
        {1.02, 1200, 3, "свыше 600 мм — не более 300 м"},
    };
    for (const auto& c : cases) {
        const FixedSupportRule& rule = fixedSupportRule(c.diameter);
        EXPECT_NE(rule.wording.find(c.band), std::string_view::npos) << c.diameter;
        EXPECT_EQ(intermediateFixedSupports(c.length, rule.largestDistance), c.intermediate)
            << c.diameter << " " << c.length;
        const auto answer = layout(c.length, 6, c.diameter);
        ASSERT_TRUE(answer.layout);
        const auto& warnings = answer.layout->warnings;
        if (c.intermediate == 0) {
            EXPECT_TRUE(warnings.empty()) << c.diameter << " " << c.length;
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u) << c.diameter << " " << c.length;
        EXPECT_NE(warnings[0].find(c.band), std::string::npos) << warnings[0];
        EXPECT_NE(warnings[0].find("поставьте " + std::to_string(c.intermediate) + " "),
                  std::string::npos)
            << warnings[0];
    }
    EXPECT_EQ(layout(250, 6).layout->warnings[0],
              "Длина участка 250 м больше рекомендуемого расстояния между неподвижными опорами "
              "(для газопроводов диаметром до 300 мм — не более 100 м; наружный диаметр "
              "газопровода 0.089 м): поставьте 2 промежуточные неподвижные опоры, чтобы каждая "
              "часть участка была не длиннее 100 м.");
    EXPECT_NE(
        layout(150, 6).layout->warnings[0].find("поставьте 1 промежуточную неподвижную опору"),
        std::string::npos);
    EXPECT_NE(layout(600, 6).layout->warnings[0].find("поставьте 5 промежуточных неподвижных опор"),
              std::string::npos);
}

TEST(SupportLayout, TheElongationOnlyWithATemperatureRange) {
    const auto without = layout(100, 6.495);
    ASSERT_TRUE(without.layout);
    EXPECT_FALSE(without.layout->elongation);
    const auto with = layOutSupports(LayoutRequest{100, 60.0}, 6.495, 0.089, 100, 30);
    ASSERT_TRUE(with.layout);
    ASSERT_TRUE(with.layout->elongation);
    EXPECT_DOUBLE_EQ(*with.layout->elongation, 0.072); // 1.2e-5 · 100 · 60
    const auto none = layOutSupports(LayoutRequest{100, 0.0}, 6.495, 0.089, 100, 30);
    ASSERT_TRUE(none.layout);
    EXPECT_EQ(none.layout->elongation, 0.0);
}

TEST(SupportLayout, ImpossibleRunsAreRefusedWithTheirReason) {
    const struct {
        LayoutRequest request;
        double accepted;
        const char* reason;
    } cases[] = {
        {{0, std::nullopt}, 6, "Длина участка между неподвижными опорами должна быть"},
        {{-5, std::nullopt}, 6, "Длина участка между неподвижными опорами должна быть"},
        {{NAN, std::nullopt}, 6, "Длина участка между неподвижными опорами должна быть"},
        {{INFINITY, std::nullopt}, 6, "Длина участка между неподвижными опорами должна быть"},
        {{100, -1.0}, 6, "перепад температур Δt не может быть отрицательным"},
        {{100, NAN}, 6, "перепад температур Δt"},
        {{100, std::nullopt}, 0, "нет принятого пролёта"},
        {{1e6, std::nullopt}, 6, "больше 10000 опор"},
    };
    for (const auto& c : cases) {
        const auto answer = layOutSupports(c.request, c.accepted, 0.089, 100, 30);
        EXPECT_FALSE(answer.layout) << c.reason;
        EXPECT_EQ(answer.requestRefused, c.accepted > 0) << c.reason;
        EXPECT_NE(answer.refusal.find(c.reason), std::string::npos) << answer.refusal;
    }
}

// The layout from a calculation: the accepted span and the loads with the total's factors.
TEST(SupportLayout, FromACalculationTheLoadsAreThoseOfTheTotalWithoutIce) {
    SharedValues shared;
    CalculationModel model(shared, nullptr);
    model.calculation().run();
    const ResultSet& results = model.results();
    const auto answer = layOutSupports(LayoutRequest{100, std::nullopt}, results,
                                       model.calculation().lastRunInputs());
    ASSERT_TRUE(answer.layout) << answer.refusal;
    const SupportLayout& run = *answer.layout;
    const double pipe = *results.value(Result::PipeWeight), gas = *results.value(Result::GasWeight),
                 snow = *results.value(Result::SnowWeight), wind = *results.value(Result::WindLoad);
    EXPECT_DOUBLE_EQ(run.verticalLoad, 1.1 * pipe + 1.1 * gas + 1.4 * snow);
    EXPECT_DOUBLE_EQ(run.horizontalLoad, 1.2 * wind);
    EXPECT_NEAR(run.verticalLoad + run.horizontalLoad, *results.value(Result::TotalDesignLoad),
                1e-12 * run.verticalLoad);
    EXPECT_EQ(run.acceptedSpan, *acceptedSpans(results).span);
    EXPECT_EQ(run.outerDiameter, 0.089);
}

TEST(SupportLayout, NoLayoutWithoutAnAcceptedSpanAndTheReasonSaysWhichSpan) {
    SharedValues shared;
    CalculationModel model(shared, nullptr);
    model.parameters().field(Parameter::MaterialReliabilityFactor).setText("0");
    model.calculation().run();
    const auto answer = layOutSupports(LayoutRequest{100, std::nullopt}, model.results(),
                                       model.calculation().lastRunInputs());
    EXPECT_FALSE(answer.layout);
    EXPECT_EQ(answer.refusal,
              "Раскладка опор не выполнена: нет принятого пролёта — не рассчитан «Максимальный "
              "пролёт газопровода (статический плюс ветровая нагрузка)».");
    // Before any calculation there is nothing to lay out either.
    SharedValues otherShared;
    CalculationModel fresh(otherShared, nullptr);
    EXPECT_FALSE(layOutSupports(LayoutRequest{100, std::nullopt}, fresh.results(),
                                fresh.calculation().lastRunInputs())
                     .layout);
}

TEST(SupportLayout, LengthsToTheMillimetreAndForcesToATenth) {
    const struct {
        double value;
        const char* millimetres;
        const char* tenths;
    } cases[] = {
        {0, "0.000", "0.0"},
        {6.41025641025641, "6.410", "6.4"},
        {5.1286, "5.129", "5.1"},
        {100, "100.000", "100.0"},
        {0.0004, "0.000", "0.0"},
        {-0.0004, "0.000", "0.0"},
        {-12.3456, "-12.346", "-12.3"},
        {412.25, "412.250", "412.3"},
        {0.05, "0.050", "0.1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(millimetreText(c.value), c.millimetres) << c.value;
        EXPECT_EQ(tenthText(c.value), c.tenths) << c.value;
    }
}

} // namespace
} // namespace proletnik
