#include "calc/accepted_spans.h"

#include "calc/calculation_model.h"
#include "calc/result_set.h"
#include "calc/shared_values.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

namespace proletnik {
namespace {

constexpr auto none = std::nullopt;

TEST(AcceptedSpans, TheSmallerSpanGovernsAndTheEndSpanIsEightTenthsOfIt) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        std::optional<double> strength, condensate;
        std::optional<double> span, endSpan;
        std::optional<Result> governing;
    } cases[] = {
        {"condensate smaller", 12.5, 6.5, 6.5, 5.2, Result::SpanCondensate},
        {"strength smaller", 3.0, 7.0, 3.0, 2.4, Result::SpanStrength},
        {"equal spans: strength", 5.0, 5.0, 5.0, 4.0, Result::SpanStrength},
        {"no strength span", none, 6.5, none, none, none},
        {"no condensate span", 12.5, none, none, none, none},
        {"neither", none, none, none, none, none},
        {"a zero span is no span", 0.0, 6.5, none, none, none},
        {"a negative span is no span", 12.5, -1.0, none, none, none},
        {"an infinite span is no span", inf, 6.5, none, none, none},
        {"NaN is no span", 12.5, nan, none, none, none},
    };
    for (const auto& c : cases) {
        const AcceptedSpans accepted = acceptedSpans(c.strength, c.condensate);
        EXPECT_EQ(accepted.governing, c.governing) << c.what;
        ASSERT_EQ(accepted.span.has_value(), c.span.has_value()) << c.what;
        ASSERT_EQ(accepted.endSpan.has_value(), c.endSpan.has_value()) << c.what;
        if (!c.span) continue;
        EXPECT_EQ(*accepted.span, *c.span) << c.what;
        EXPECT_NEAR(*accepted.endSpan, *c.endSpan, 1e-12) << c.what;
    }
}

// The end span is worked out as the evaluator works SpanEnd, so where condensate governs the
// two agree to the last bit, over a range of pipes.
TEST(AcceptedSpans, WhereCondensateGovernsTheEndSpanIsSpanEndExactly) {
    SharedValues shared;
    CalculationModel model(shared, nullptr);
    int condensateGoverned = 0;
    for (const char* diameter : {"0.057", "0.089", "0.108", "0.159", "0.219", "0.325", "0.53"}) {
        model.parameters().field(Parameter::OuterDiameter).setText(diameter);
        model.calculation().run();
        const AcceptedSpans accepted = acceptedSpans(model.results());
        ASSERT_TRUE(accepted.governing) << diameter;
        if (*accepted.governing != Result::SpanCondensate) continue;
        ++condensateGoverned;
        EXPECT_EQ(*accepted.span, *model.results().value(Result::SpanCondensate)) << diameter;
        EXPECT_EQ(*accepted.endSpan, *model.results().value(Result::SpanEnd)) << diameter;
    }
    EXPECT_GT(condensateGoverned, 0);
}

} // namespace
} // namespace proletnik
