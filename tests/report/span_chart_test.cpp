// The span chart's series: the accepted spans as the emphasised bands, the formulas' spans as
// lines, the end span of the formulas dashed, each named in the legend.

#include "drawing/span_chart.h"

#include <gtest/gtest.h>

using namespace proletnik;

namespace {

SpanTableRow row(double diameter, double strength, double condensate) {
    SpanTableRow r;
    r.outerDiameter = diameter;
    r.results[static_cast<std::size_t>(Result::SpanStrength)] = strength;
    r.results[static_cast<std::size_t>(Result::SpanCondensate)] = condensate;
    r.results[static_cast<std::size_t>(Result::SpanEnd)] = 0.8 * condensate;
    r.accepted = acceptedSpans(strength, condensate);
    return r;
}

} // namespace

TEST(SpanChart, TheAcceptedSpansAreTheBandsAndTheFormulasEndSpanIsDashed) {
    // Condensate governs the small pipe; strength the large one, whose end span by the formula
    // (0.8 of the condensate span) is larger than the accepted end span.
    const SpanChart chart({row(0.219, 16.09, 22.35), row(0.089, 12.22, 6.49)});
    using Source = SpanChartSeries::Source;
    const auto& series = chart.series();
    ASSERT_EQ(series.size(), 5u);
    EXPECT_EQ(series[0].source, Source::AcceptedSpan);
    EXPECT_EQ(series[0].legend, "Принятый пролёт между промежуточными опорами");
    EXPECT_EQ(series[1].source, Source::AcceptedEndSpan);
    EXPECT_EQ(series[1].legend, "Принятый крайний пролёт");
    for (const std::size_t accepted : {0u, 1u}) {
        EXPECT_EQ(series[accepted].style, Qt::SolidLine);
        for (std::size_t line = 2; line < series.size(); ++line)
            EXPECT_GT(series[accepted].lineWidth, 2 * series[line].lineWidth) << line;
    }
    EXPECT_EQ(series[2].result, Result::SpanStrength);
    EXPECT_EQ(series[3].result, Result::SpanCondensate);
    EXPECT_EQ(series[4].result, Result::SpanEnd);
    EXPECT_EQ(series[4].style, Qt::DashLine);
    EXPECT_EQ(series[4].legend, "Пролёт на крайних опорах по формуле (0,8 пролёта по конденсату)");

    // By diameter, in millimetres.
    ASSERT_EQ(series[1].points.size(), 2u);
    EXPECT_DOUBLE_EQ(series[1].points[0].first, 89);
    EXPECT_DOUBLE_EQ(*series[1].points[0].second, 0.8 * 6.49);
    EXPECT_DOUBLE_EQ(*series[1].points[1].second, 0.8 * 16.09);
    EXPECT_DOUBLE_EQ(*series[4].points[1].second, 0.8 * 22.35);
    EXPECT_DOUBLE_EQ(*series[0].points[1].second, 16.09);
}

TEST(SpanChart, ASizeWithoutSpansBreaksEveryLine) {
    SpanTableRow failed;
    failed.outerDiameter = 0.159;
    const SpanChart chart({row(0.089, 12.22, 6.49), failed});
    for (const auto& s : chart.series()) {
        ASSERT_EQ(s.points.size(), 2u) << s.legend.toStdString();
        EXPECT_FALSE(s.points[1].second.has_value()) << s.legend.toStdString();
    }
}
