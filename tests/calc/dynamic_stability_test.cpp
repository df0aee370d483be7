#include "calc/dynamic_stability.h"

#include "calc/accepted_spans.h"
#include "calc/calculation_model.h"
#include "calc/shared_values.h"

#include <gtest/gtest.h>

#include <cmath>

namespace proletnik {
namespace {

struct Model {
    SharedValues shared;
    CalculationModel model{shared, nullptr};

    DynamicStability run(std::initializer_list<std::pair<Parameter, const char*>> changes = {}) {
        for (const auto& [parameter, text] : changes)
            model.parameters().field(parameter).setText(text);
        model.calculation().run();
        return dynamicStability(model.results(), model.calculation().lastRunInputs());
    }
};

// The default pipe, 89 × 3.2 mm, by hand: I = π/64·(0.089⁴ − 0.0826⁴) = 7.9483·10⁻⁷ m⁴,
// E·I = 2.06·10¹¹ · 7.9483·10⁻⁷ = 163 735 N·m², m = (66.4241 + 0.0002)/9.81 = 6.77108 kg/m,
// l = 6.49487 m: f₁ = π/(2·42.1833)·√(24 181.6) = 0.0372374 · 155.505 = 5.79057 Hz, and
// v_cr = 5.79057 · 0.089 / 0.2 = 2.57681 m/s.
TEST(DynamicStability, TheReferenceValuesOfTheDefaultPipeAreTheHandCalculation) {
    Model m;
    const DynamicStability stability = m.run();
    ASSERT_TRUE(stability.naturalFrequency);
    ASSERT_TRUE(stability.criticalWindSpeed);
    EXPECT_NEAR(*stability.naturalFrequency, 5.79057418223, 1e-9);
    EXPECT_NEAR(*stability.criticalWindSpeed, 2.57680551109, 1e-9);
    EXPECT_EQ(stability.route, Route::Open);

    // The same formulas from the values the calculation had, in double.
    const double D = 0.089, t = 0.0032, E = 206000e6, g = 9.81;
    const double l = *acceptedSpans(m.model.results()).span;
    const double I = 3.141592653589793 / 64 * (std::pow(D, 4) - std::pow(D - 2 * t, 4));
    const double mass = (*m.model.results().value(Result::PipeWeight) +
                         *m.model.results().value(Result::GasWeight)) /
                        g;
    const double f = 3.141592653589793 / (2 * l * l) * std::sqrt(E * I / mass);
    EXPECT_NEAR(*stability.naturalFrequency, f, f * 1e-13);
    EXPECT_NEAR(*stability.criticalWindSpeed, f * D / 0.2, f * 1e-13);
}

// A shorter span is stiffer: the frequency goes with 1/l², the critical speed with it.
TEST(DynamicStability, FollowsTheAcceptedSpanAndTheDiameter) {
    Model a;
    const DynamicStability defaults = a.run();
    Model b;
    const DynamicStability slope = b.run({{Parameter::SlopeFactor, "2.4"}});
    const double la = *acceptedSpans(a.model.results()).span;
    const double lb = *acceptedSpans(b.model.results()).span;
    ASSERT_NE(la, lb);
    EXPECT_NEAR(*slope.naturalFrequency / *defaults.naturalFrequency, (la * la) / (lb * lb), 1e-12);
}

// Without an accepted span there is nothing to refer to.
TEST(DynamicStability, WithoutAnAcceptedSpanThereAreNoReferenceValues) {
    Model m;
    const DynamicStability stability = m.run({{Parameter::MaterialReliabilityFactor, "0"}});
    EXPECT_FALSE(stability.naturalFrequency);
    EXPECT_FALSE(stability.criticalWindSpeed);
}

TEST(DynamicStability, TheRouteSaysWhetherTheCheckIsRequired) {
    Model m;
    EXPECT_EQ(routeInfo(m.run().route).sentence,
              "Динамическая устойчивость не проверялась: требуется для открытых участков трассы");
    m.model.selectors().setRoute(Route::Walls);
    const DynamicStability walls = m.run();
    EXPECT_EQ(walls.route, Route::Walls);
    EXPECT_NE(routeInfo(walls.route).sentence.find("вдоль стен зданий"), std::string_view::npos);
    EXPECT_NE(routeInfo(walls.route).sentence.find("не требуется"), std::string_view::npos);
    // The reference values are the same either way.
    EXPECT_TRUE(walls.naturalFrequency);
    EXPECT_EQ(findRoute("walls"), Route::Walls);
    EXPECT_EQ(findRoute("open"), Route::Open);
    EXPECT_EQ(findRoute("Walls"), std::nullopt);
}

// The ice weight is the weight of the ice coat, π·b·(D + b)·ρ·g with SP 20.13330's factors at 1:
// for 5 mm of ice on 89 mm, π · 0.005 · 0.094 · 900 · 9.81 = 13.0364 N/m. The total design load
// has no ice term, so it and every span stay as they were.
TEST(DynamicStability, TheIceWeightIsTheIceCoatAndTheTotalStaysAsItWas) {
    Model m;
    m.run();
    const ResultSet& results = m.model.results();
    EXPECT_NEAR(*results.value(Result::IceWeight), 13.0364471231158, 1e-12);
    EXPECT_NEAR(*results.value(Result::TotalDesignLoad), 137.655836055405, 1e-12);
    EXPECT_NEAR(*results.value(Result::SpanStrength), 12.2241829645187, 1e-12);
    EXPECT_NEAR(*results.value(Result::SpanCondensate), 6.49486678183351, 1e-12);
    EXPECT_NEAR(*results.value(Result::SpanEnd), 5.19589342546681, 1e-12);

    // Twice the ice changes the ice weight alone, to the last bit of every other result.
    Model thick;
    thick.run({{Parameter::IceThickness, "0.01"}});
    EXPECT_NEAR(*thick.model.results().value(Result::IceWeight),
                3.141592653589793 * 0.01 * 0.099 * 900 * 9.81, 1e-12);
    for (const auto& step : SpanFormulaTable) {
        if (step.id == Result::IceWeight) continue;
        EXPECT_EQ(thick.model.results().value(step.id), results.value(step.id)) << step.name;
    }
}

} // namespace
} // namespace proletnik
