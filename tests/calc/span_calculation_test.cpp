#include "calc/calculation_model.h"

#include "calc/shared_values.h"
#include "eval/message_sink.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace proletnik {
namespace {

using MessageRecorder = MessageLog;

// The ten results worked out from what each quantity means, with the default inputs.
std::array<double, ResultCount> expectedWithDefaults() {
    const double D = 0.089, t = 0.0032, p = 0.003, m = 0.55, n = 1.1, slope = 1.2;
    const double yield = 200, materialFactor = 1.15, soil = 1, terrain = 0.5, pulsation = 1.22;
    const double snow = 700, iceThickness = 0.005, iceDensity = 900, windPressure = 300;
    const double steelDensity = 7850, g = 9.81, E = 206000;
    const double pi = std::numbers::pi;

    const double pipe = pi * steelDensity * g * (D - t) * t; // steel ring of mean diameter D - t
    const double gas = 10 * p * (D - 2 * t) * (D - 2 * t);   // bore area times gas, p in MPa
    const double snowWeight = 0.4 * snow * D;
    const double ice = 1.9 * iceThickness * iceDensity * D;
    const double wind = windPressure * D * terrain * (1 + 0.7 * pulsation);
    const double load = 1.1 * pipe + 1.1 * gas + 1.4 * snowWeight + 1.2 * wind; // no ice term
    const double resistance = yield / materialFactor;
    const double R = resistance * 1e6, P = p * 1e6;
    const double hoopRatio = n * P * (D - 2 * t) / (2 * t * R * m);
    const double spanStrength = soil * (D - t) * std::sqrt(3 * pi * t * R * m / load) *
                                (1 - 0.75 * std::sqrt(std::abs(hoopRatio)));
    const double spanCondensate = soil * 1.3 * slope * D * std::pow(E * 1e6 * t / load, 0.25);
    return {pipe,           gas,
            snowWeight,     ice,
            wind,           load,
            resistance,     spanStrength,
            spanCondensate, 0.8 * spanCondensate};
}

class SpanCalculationTest : public testing::Test {
protected:
    void type(Parameter parameter, const std::string& text) {
        model.parameters().field(parameter).change(text, static_cast<int>(text.size()));
    }
    std::optional<double> result(Result r) const { return model.results().value(r); }
    std::string failedSteps() const {
        std::string steps;
        for (const auto& failure : model.calculation().lastFailures()) {
            steps += std::string(spanFormula(failure.step).name) + " ";
        }
        return steps;
    }

    SharedValues shared;
    MessageRecorder sink;
    CalculationModel model{shared, &sink};
};

TEST_F(SpanCalculationTest, DefaultsGiveTheTenResults) {
    EXPECT_TRUE(model.calculation().run().empty());
    EXPECT_TRUE(sink.messages.empty());
    const auto expected = expectedWithDefaults();
    // To four significant digits as the designers know them.
    const double fourDigits[ResultCount] = {66.42, 0.0002047, 24.92, 0.7609, 24.75,
                                            137.7, 173.9,     12.22, 6.495,  5.196};
    for (const auto& formula : SpanFormulaTable) {
        SCOPED_TRACE(std::string(formula.name));
        const auto i = static_cast<std::size_t>(formula.id);
        ASSERT_TRUE(result(formula.id).has_value());
        EXPECT_NEAR(*result(formula.id), expected[i], 1e-12 * std::abs(expected[i]));
        EXPECT_NEAR(*result(formula.id), fourDigits[i], 5e-4 * fourDigits[i]);
        EXPECT_EQ(model.results().findByCaption(formula.caption), result(formula.id));
    }
}

TEST_F(SpanCalculationTest, ZeroMaterialFactorOnAFirstRun) {
    type(Parameter::MaterialReliabilityFactor, "0");
    model.calculation().run();
    // Design resistance divides by zero; the strength span then reads it as 0 and divides too.
    EXPECT_EQ(failedSteps(), "DesignResistance SpanStrength ");
    ASSERT_EQ(sink.messages.size(), 2u);
    for (const auto& message : sink.messages) {
        EXPECT_EQ(message.text, "Проверьте правильность исходных данных!");
        EXPECT_EQ(message.caption, "ОШИБКА!!!");
        EXPECT_EQ(message.icon, MessageIcon::None);
    }
    for (const auto& failure : model.calculation().lastFailures()) {
        EXPECT_EQ(failure.kind, ErrorKind::Calculation);
        EXPECT_GE(failure.position, 0);
    }
    int present = 0;
    for (const auto& formula : SpanFormulaTable)
        present += result(formula.id).has_value();
    EXPECT_EQ(present, 8);
    EXPECT_FALSE(result(Result::DesignResistance));
    EXPECT_FALSE(result(Result::SpanStrength));
    EXPECT_NEAR(*result(Result::SpanEnd), expectedWithDefaults()[9], 1e-12);
}

TEST_F(SpanCalculationTest, ZeroMaterialFactorAfterASuccessfulRunUsesTheOldResistance) {
    model.calculation().run();
    const auto before = model.results();
    type(Parameter::MaterialReliabilityFactor, "0");
    model.calculation().run();
    EXPECT_EQ(failedSteps(), "DesignResistance ");
    EXPECT_EQ(sink.messages.size(), 1u);
    for (const auto& formula : SpanFormulaTable) {
        EXPECT_EQ(result(formula.id), before.value(formula.id)) << formula.name;
    }
}

TEST_F(SpanCalculationTest, InputsThatTouchOnlySomeResults) {
    struct Case {
        Parameter parameter;
        const char* text;
        const char* changed; // the results that differ from the defaults' run
    };
    const Case cases[] = {
        {Parameter::IceThickness, "0.01", "IceWeight "},
        {Parameter::IceDensity, "1800", "IceWeight "},
        {Parameter::IceLoadFactor, "2", ""},
        {Parameter::MaterialCorrectionFactor, "3", ""},
        {Parameter::SnowLoad, "1400",
         "SnowWeight TotalDesignLoad SpanStrength SpanCondensate SpanEnd "},
        {Parameter::SlopeFactor, "2.00", "SpanCondensate SpanEnd "},
        {Parameter::YieldStrength, "245", "DesignResistance SpanStrength "},
        {Parameter::PressureReliabilityFactor, "1.5", "SpanStrength "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(parameterInfo(c.parameter).name) + " = " + c.text);
        SharedValues freshShared;
        CalculationModel defaults(freshShared, nullptr);
        defaults.calculation().run();
        CalculationModel changed(freshShared, nullptr);
        changed.parameters().field(c.parameter).change(c.text, 0);
        changed.calculation().run();
        std::string differing;
        for (const auto& formula : SpanFormulaTable) {
            if (changed.results().value(formula.id) != defaults.results().value(formula.id)) {
                differing += std::string(formula.name) + " ";
            }
        }
        EXPECT_EQ(differing, c.changed);
    }
}

TEST_F(SpanCalculationTest, AnEmptiedFieldCountsZero) {
    type(Parameter::WindPressure, "");
    EXPECT_EQ(model.parameters().field(Parameter::WindPressure).text(), "0");
    model.calculation().run();
    EXPECT_EQ(failedSteps(), "");
    EXPECT_EQ(*result(Result::WindLoad), 0.0);
    const auto expected = expectedWithDefaults();
    EXPECT_NEAR(*result(Result::TotalDesignLoad), expected[5] - 1.2 * expected[4],
                1e-12 * expected[5]);
}

TEST_F(SpanCalculationTest, AnUnfinishedNumberCountsZeroAndKeepsItsText) {
    type(Parameter::SnowLoad, "-");
    model.calculation().run();
    EXPECT_EQ(failedSteps(), "");
    EXPECT_EQ(*result(Result::SnowWeight), 0.0);
    EXPECT_EQ(model.parameters().field(Parameter::SnowLoad).text(), "-");
    EXPECT_FALSE(
        model.calculation().lastRunInputs().values[static_cast<std::size_t>(Parameter::SnowLoad)]);
}

TEST_F(SpanCalculationTest, ResultsAreReadByTheirExactCaptions) {
    model.calculation().run();
    struct Case {
        const char* caption;
        std::optional<Result> result;
    };
    const Case cases[] = {
        {"Вес транспортиремого газа на единицу длины", Result::GasWeight},
        {"Расчётное сопротивление материала труб", Result::DesignResistance},
        {"Максимальный пролёт газопровода, на крайних опорах", Result::SpanEnd},
        {"Вес транспортируемого газа на единицу длины", std::nullopt},
        {"Расчетное сопротивление материала труб", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(ResultSet::resultWithCaption(c.caption), c.result);
        EXPECT_EQ(model.results().findByCaption(c.caption).has_value(), c.result.has_value());
    }
}

TEST_F(SpanCalculationTest, NothingIsPresentBeforeTheFirstRun) {
    for (int i = -1; i <= ResultCount; ++i)
        EXPECT_FALSE(model.results().value(i)) << i;
}

TEST_F(SpanCalculationTest, RemembersTheInputsOfTheLastRun) {
    model.selectors().showInputDataPage();
    type(Parameter::OuterDiameter, "0.108");
    auto inputs = model.calculation().lastRunInputs();
    EXPECT_EQ(inputs.values[0], numberTextValue("0.108")) << "before any run: the current values";
    EXPECT_EQ(inputs.terrainIndex, 1);

    model.selectors().chooseSlope(3);
    model.calculation().run();
    type(Parameter::OuterDiameter, "0.159");
    model.selectors().chooseTerrain(2);
    inputs = model.calculation().lastRunInputs();
    EXPECT_EQ(inputs.values[0], numberTextValue("0.108"));
    EXPECT_EQ(inputs.values[static_cast<std::size_t>(Parameter::SlopeFactor)],
              numberTextValue("1.72"));
    EXPECT_EQ(inputs.values[static_cast<std::size_t>(Parameter::IceLoadFactor)],
              numberTextValue("1.3"))
        << "read by no formula, still recorded";
    EXPECT_EQ(inputs.terrainIndex, 1);
    EXPECT_EQ(inputs.slopeIndex, 3);
    EXPECT_EQ(inputs.steelIndex, 0);
}

TEST_F(SpanCalculationTest, WithoutASinkFailuresAreStillRecorded) {
    SharedValues freshShared;
    CalculationModel silent(freshShared, nullptr);
    silent.parameters().field(Parameter::WallThickness).change("0", 1);
    const auto& failures = silent.calculation().run();
    EXPECT_FALSE(failures.empty());
    EXPECT_EQ(failures.front().step, Result::SpanStrength);
}

} // namespace
} // namespace proletnik
