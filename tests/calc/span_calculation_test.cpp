#include "calc/calculation_model.h"

#include "calc/real_to_text.h"
#include "calc/shared_values.h"
#include "eval/expression_evaluator.h"
#include "eval/message_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>
#include <vector>

namespace proletnik {
namespace {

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
    // The weight of the ice coat: the ring between D and D + 2b times the ice's unit weight.
    const double ice = pi * iceThickness * (D + iceThickness) * iceDensity * g;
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
    MessageLog sink;
    CalculationModel model{shared, &sink};
};

TEST_F(SpanCalculationTest, DefaultsGiveTheTenResults) {
    EXPECT_TRUE(model.calculation().run().empty());
    EXPECT_TRUE(sink.messages.empty());
    const auto expected = expectedWithDefaults();
    // To four significant digits as the designers know them.
    const double fourDigits[ResultCount] = {66.42, 0.0002047, 24.92, 13.04, 24.75,
                                            137.7, 173.9,     12.22, 6.495, 5.196};
    for (const auto& formula : SpanFormulaTable) {
        SCOPED_TRACE(std::string(formula.name));
        const auto i = static_cast<std::size_t>(formula.id);
        ASSERT_TRUE(result(formula.id).has_value());
        EXPECT_NEAR(*result(formula.id), expected[i], 1e-12 * std::abs(expected[i]));
        EXPECT_NEAR(*result(formula.id), fourDigits[i], 5e-4 * fourDigits[i]);
        EXPECT_EQ(model.results().findByCaption(formula.caption), result(formula.id));
    }
}

// Each situation gives the same failures, boxes and results on a first run and after a good
// run: nothing of an earlier calculation is ever taken up.
TEST_F(SpanCalculationTest, SituationsGiveTheSameOnAFirstRunAndAfterAGoodOne) {
    const std::string general = "Проверьте правильность исходных данных!";
    struct Case {
        const char* what;
        std::vector<std::pair<Parameter, std::string>> texts;
        const char* failed;                // "Step:cause " in step order
        std::vector<std::string> messages; // the boxes, in order
    };
    const Case cases[] = {
        {"defaults", {}, "", {}},
        {"no material factor",
         {{Parameter::MaterialReliabilityFactor, "0"}},
         "DesignResistance:Formula SpanStrength:MissingResult ",
         {general}},
        {"unfinished snow load",
         {{Parameter::SnowLoad, "700e"}},
         "SnowWeight:MissingParameter TotalDesignLoad:MissingResult SpanStrength:MissingResult "
         "SpanCondensate:MissingResult SpanEnd:MissingResult ",
         {"В поле «Нормативная снеговая нагрузка» нет законченного числа. Результаты, которым "
          "нужно это значение, не рассчитаны."}},
        {"two unfinished fields, one of them read by no formula",
         {{Parameter::MaterialCorrectionFactor, "-"}, {Parameter::SoilConditionFactor, "1e+"}},
         "SpanStrength:MissingParameter SpanCondensate:MissingParameter SpanEnd:MissingResult ",
         {"В полях «Поправ. коэф. надёжности по материалу», «Коэффициент грунтовых условий» нет "
          "законченного числа. Результаты, которым нужны эти значения, не рассчитаны."}},
        {"pressure alone reaches the design resistance",
         {{Parameter::OperatingPressure, "12"}},
         "SpanStrength:PressureTooHigh ",
         {PressureStrengthText}},
        {"zero soil factor: no span is a span",
         {{Parameter::SoilConditionFactor, "0"}},
         "SpanStrength:SpanNotPositive SpanCondensate:SpanNotPositive SpanEnd:MissingResult ",
         {general, general}},
        {"zero working factor: the ratio divides by zero, the formula says so",
         {{Parameter::OperatingConditionFactor, "0"}},
         "SpanStrength:Formula ",
         {general}},
        {"zero wall",
         {{Parameter::WallThickness, "0"}},
         "PipeWeight:RefusedInput GasWeight:RefusedInput SnowWeight:RefusedInput "
         "IceWeight:RefusedInput WindLoad:RefusedInput TotalDesignLoad:RefusedInput "
         "DesignResistance:RefusedInput SpanStrength:RefusedInput SpanCondensate:RefusedInput "
         "SpanEnd:RefusedInput ",
         {"Значение поля «Толщина стенки газопровода» не может быть равно нулю. Расчет не "
          "выполнен."}},
    };
    const auto causeName = [](FailureCause cause) {
        switch (cause) {
        case FailureCause::Formula:
            return "Formula";
        case FailureCause::SpanNotPositive:
            return "SpanNotPositive";
        case FailureCause::PressureTooHigh:
            return "PressureTooHigh";
        case FailureCause::MissingParameter:
            return "MissingParameter";
        case FailureCause::MissingResult:
            return "MissingResult";
        case FailureCause::RefusedInput:
            return "RefusedInput";
        }
        return "?";
    };
    for (const auto& c : cases) {
        for (const bool afterAGoodRun : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (afterAGoodRun ? ", after a good run" : ", first"));
            SharedValues freshShared;
            MessageLog boxes;
            CalculationModel m(freshShared, &boxes);
            if (afterAGoodRun) {
                ASSERT_TRUE(m.calculation().run().empty());
                boxes.messages.clear();
            }
            for (const auto& [parameter, text] : c.texts)
                m.parameters().field(parameter).change(text, static_cast<int>(text.size()));
            m.calculation().run();

            std::string failed;
            for (const auto& failure : m.calculation().lastFailures()) {
                failed += std::string(spanFormula(failure.step).name) + ":" +
                          causeName(failure.cause) + " ";
                EXPECT_FALSE(failure.message.empty());
                EXPECT_FALSE(m.results().value(failure.step)) << "a failed step has no value";
            }
            EXPECT_EQ(failed, c.failed);
            std::vector<std::string> shown;
            for (const auto& box : boxes.messages) {
                shown.push_back(box.text);
                EXPECT_EQ(box.caption, "ОШИБКА!!!");
                EXPECT_EQ(box.icon, MessageIcon::None);
            }
            EXPECT_EQ(shown, c.messages);
            int present = 0;
            for (const auto& formula : SpanFormulaTable)
                present += m.results().value(formula.id).has_value();
            EXPECT_EQ(present + static_cast<int>(m.calculation().lastFailures().size()),
                      ResultCount);
        }
    }
}

// The strength span refuses a pressure whose ratio, evaluated as its formula text, reaches 1:
// pressures from far below to far above the one that gives exactly 1, and those within a few
// units of the last place around it, for thin and thick walls.
TEST(SpanCalculationPressure, TheStrengthSpanFailsExactlyWhereTheRatioReachesOne) {
    class Value final : public ArgumentSource {
    public:
        ArgumentValue read() override { return ArgumentValue::fromReal(value); }
        double value = 0;
    };
    std::array<Value, CalculationArgumentCount> arguments;
    ExpressionEvaluator ratio;
    ratio.setArgumentCount(CalculationArgumentCount);
    ratio.setResultKind(ResultKind::Real);
    ratio.setErrorHandler([](ErrorKind) {});
    for (int i = 0; i < CalculationArgumentCount; ++i)
        ratio.bind(i + 1, &arguments[static_cast<std::size_t>(i)]);
    ratio.setFormula(PressureRatioFormula);

    int tooHigh = 0, allowed = 0;
    for (const char* wall : {"0.0032", "0.004", "0.02"}) {
        for (const double scale :
             {1e-3, 0.5, 0.999998, 0.9999995, 0.9999999, 1.0, 1.0000001, 1.000001, 2.0}) {
            for (int ulps = -3; ulps <= 3; ++ulps) {
                SharedValues shared;
                CalculationModel model(shared, nullptr);
                ParameterSet& fields = model.parameters();
                fields.field(Parameter::WallThickness).change(wall, 0);
                const auto value = [&fields](Parameter p) { return *fields.field(p).value(); };
                const double D = value(Parameter::OuterDiameter);
                const double t = value(Parameter::WallThickness);
                const double R =
                    value(Parameter::YieldStrength) / value(Parameter::MaterialReliabilityFactor);
                const double critical = 2 * t * R * value(Parameter::OperatingConditionFactor) /
                                        (value(Parameter::PressureReliabilityFactor) * (D - 2 * t));
                double pressure = critical * scale;
                for (int u = 0; u < std::abs(ulps); ++u)
                    pressure = std::nextafter(pressure, ulps < 0 ? 0.0 : 1e9);
                char text[40];
                std::snprintf(text, sizeof text, "%.17g", pressure);
                fields.field(Parameter::OperatingPressure).change(text, 0);
                SCOPED_TRACE("wall " + std::string(wall) + ", pressure " + std::string(text));

                model.calculation().run();
                const RunInputs inputs = model.calculation().lastRunInputs();
                for (int i = 0; i < ParameterCount; ++i)
                    arguments[static_cast<std::size_t>(i)].value =
                        *inputs.values[static_cast<std::size_t>(i)];
                arguments[29].value = *model.results().value(Result::DesignResistance);
                const bool reachesOne = ratio.evaluate() && ratio.result() >= 1;
                const auto& failures = model.calculation().lastFailures();
                const bool refused =
                    !failures.empty() && failures.front().cause == FailureCause::PressureTooHigh;
                EXPECT_EQ(refused, reachesOne) << "ratio " << ratio.result();
                EXPECT_EQ(model.results().value(Result::SpanStrength).has_value(), !reachesOne);
                (reachesOne ? tooHigh : allowed)++;
            }
        }
    }
    EXPECT_GT(tooHigh, 20);
    EXPECT_GT(allowed, 20);
}

TEST_F(SpanCalculationTest, AFailedStepNamesWhatItMissed) {
    type(Parameter::SnowLoad, "-");
    type(Parameter::MaterialReliabilityFactor, "0");
    const auto& failures = model.calculation().run();
    ASSERT_GE(failures.size(), 3u);
    EXPECT_EQ(failures[0].step, Result::SnowWeight);
    EXPECT_EQ(failures[0].missing, 1u << static_cast<unsigned>(Parameter::SnowLoad));
    EXPECT_EQ(failures[0].message,
              "Не рассчитано: нет числа в поле «Нормативная снеговая нагрузка».");
    EXPECT_EQ(failures[0].position, -1);
    EXPECT_EQ(failures[1].step, Result::TotalDesignLoad);
    EXPECT_EQ(failures[1].missing, 1u << static_cast<unsigned>(Result::SnowWeight));
    EXPECT_EQ(failures[2].step, Result::DesignResistance);
    EXPECT_EQ(failures[2].cause, FailureCause::Formula);
    EXPECT_EQ(failures[2].kind, ErrorKind::Calculation);
    EXPECT_GE(failures[2].position, 0);
    EXPECT_EQ(model.calculation().lastMissingParameters(),
              1u << static_cast<unsigned>(Parameter::SnowLoad));
    // The strength span misses two results of this run.
    const auto strength = std::find_if(failures.begin(), failures.end(), [](const auto& f) {
        return f.step == Result::SpanStrength;
    });
    ASSERT_NE(strength, failures.end());
    EXPECT_EQ(strength->message, "Не рассчитано: нет результатов «Суммарная расчётная нагрузка», "
                                 "«Расчётное сопротивление материала труб».");
}

TEST_F(SpanCalculationTest, TheStrengthSpanFailsFromARatioOfOneOn) {
    // X = n·p·(D − 2t) / (2·t·R·m) with the defaults but p; X = 1 exactly is no strength.
    const double D = 0.089, t = 0.0032, n = 1.1, m = 0.55;
    const double R = 200 / 1.15;
    const double pAtOne = 2 * t * R * m / (n * (D - 2 * t));
    struct Case {
        double pressure;
        bool fails;
    };
    for (const Case c : {Case{pAtOne * 0.999, false}, Case{pAtOne * 1.001, true},
                         Case{pAtOne * 1.5, true}, Case{0, false}}) {
        SharedValues freshShared;
        CalculationModel m2(freshShared, nullptr);
        const std::string text = RealToText(c.pressure);
        m2.parameters().field(Parameter::OperatingPressure).change(text, 0);
        m2.calculation().run();
        EXPECT_EQ(!m2.results().value(Result::SpanStrength), c.fails) << text;
        if (!c.fails) {
            EXPECT_GT(*m2.results().value(Result::SpanStrength), 0) << text;
        }
        EXPECT_TRUE(m2.results().value(Result::SpanCondensate)) << "the later steps go on";
    }
}

TEST_F(SpanCalculationTest, ImpossiblePipesAreRefusedNamingTheField) {
    using Reason = InputRefusal::Reason;
    struct Case {
        std::vector<std::pair<Parameter, std::string>> texts;
        std::optional<Parameter> refused;
        Reason reason = Reason::Negative;
    };
    const Case cases[] = {
        {{{Parameter::OuterDiameter, "0"}}, Parameter::OuterDiameter, Reason::Zero},
        {{{Parameter::OuterDiameter, "-0"}}, Parameter::OuterDiameter, Reason::Zero},
        {{{Parameter::WallThickness, "0"}}, Parameter::WallThickness, Reason::Zero},
        {{{Parameter::WallThickness, "0.05"}}, Parameter::WallThickness, Reason::WallTooThick},
        {{{Parameter::WallThickness, "0.0445"}}, Parameter::WallThickness, Reason::WallTooThick},
        {{{Parameter::WallThickness, "0.0444"}}, std::nullopt},
        {{{Parameter::OperatingPressure, "-0.1"}}, Parameter::OperatingPressure, Reason::Negative},
        {{{Parameter::SnowLoad, "-1e-9"}}, Parameter::SnowLoad, Reason::Negative},
        {{{Parameter::OperatingPressure, "0"}}, std::nullopt},
        // A negative value is named first; a missing one is not judged.
        {{{Parameter::WallThickness, "0"}, {Parameter::WindPressure, "-300"}},
         Parameter::WindPressure,
         Reason::Negative},
        {{{Parameter::OuterDiameter, "-"}, {Parameter::WallThickness, "0.05"}}, std::nullopt},
    };
    for (const auto& c : cases) {
        std::string shown;
        SharedValues freshShared;
        MessageLog boxes;
        CalculationModel m(freshShared, &boxes);
        for (const auto& [parameter, text] : c.texts) {
            m.parameters().field(parameter).change(text, 0);
            shown += std::string(parameterInfo(parameter).name) + "=" + text + " ";
        }
        SCOPED_TRACE(shown);
        m.calculation().run();
        const auto& refusal = m.calculation().lastRefusal();
        ASSERT_EQ(refusal.has_value(), c.refused.has_value());
        if (!refusal) continue;
        EXPECT_EQ(refusal->parameter, *c.refused);
        EXPECT_EQ(refusal->reason, c.reason);
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0].text, refusal->message);
        EXPECT_NE(refusal->message.find(std::string(parameterInfo(*c.refused).caption)),
                  std::string::npos);
        EXPECT_EQ(m.calculation().lastFailures().size(), std::size_t{ResultCount});
        for (int r = 0; r < ResultCount; ++r)
            EXPECT_FALSE(m.results().value(r)) << r;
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

TEST_F(SpanCalculationTest, AnUnfinishedNumberKeepsItsTextAndHasNoValue) {
    type(Parameter::SnowLoad, "-");
    model.calculation().run();
    EXPECT_FALSE(result(Result::SnowWeight));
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
    silent.parameters().field(Parameter::MaterialReliabilityFactor).change("0", 1);
    const auto& failures = silent.calculation().run();
    ASSERT_FALSE(failures.empty());
    EXPECT_EQ(failures.front().step, Result::DesignResistance);
}

} // namespace
} // namespace proletnik
