#include "calc/parameter_set.h"

#include "calc/shared_values.h"
#include "eval/text_to_real.h"

#include <gtest/gtest.h>

#include <string>

namespace proletnik {
namespace {

TEST(ParameterSet, CaptionsAndUnitsLetterForLetter) {
    struct Case {
        Parameter parameter;
        const char* caption;
        const char* unit; // "" for none
    };
    // The texts that are easy to get almost right.
    const Case cases[] = {
        {Parameter::SoilConditionFactor, "Коэффициент грунтовых условий ", ""},
        {Parameter::PressureReliabilityFactor, "Коэф. надёжности по давлению газа", ""},
        {Parameter::MaterialCorrectionFactor, "Поправ. коэф. надёжности по материалу", ""},
        {Parameter::OperatingPressure, "Рабочее давление в газопроводе", "МПа"},
        {Parameter::ElasticModulus, "Модуль упругости материала труб", "Мпа"},
        {Parameter::Gravity, "Ускорение свободного падения", "м/с"},
        {Parameter::IceDensity, "Плотность гололёда", "кг/м3"},
        {Parameter::SnowLoad, "Нормативная снеговая нагрузка", "Н/м2"},
        {Parameter::TerrainFactor, "Коэффициент типа местности", ""},
        {Parameter::WindPulsationFactor, "Коэффициент типа местности", ""},
        {Parameter::YieldStrength, "Предел текучести материала труб", ""},
        {Parameter::OuterDiameter, "Наружный диаметр газопровода", "м"},
    };
    for (const auto& c : cases) {
        const auto& info = parameterInfo(c.parameter);
        SCOPED_TRACE(std::string(info.name));
        EXPECT_EQ(info.caption, c.caption);
        EXPECT_EQ(info.unit, c.unit);
        EXPECT_EQ(info.hasUnit(), *c.unit != '\0');
    }
}

TEST(ParameterSet, OnlyTheListedFieldsTakeTyping) {
    std::string editable;
    for (const auto& info : ParameterTable) {
        if (isUserEditable(info.kind)) editable += std::string(info.name) + " ";
    }
    EXPECT_EQ(editable, "OuterDiameter WallThickness OperatingPressure OperatingConditionFactor "
                        "PressureReliabilityFactor SlopeFactor YieldStrength "
                        "MaterialReliabilityFactor MaterialCorrectionFactor SoilConditionFactor "
                        "SnowLoad WindPressure ");
    EXPECT_EQ(parameterInfo(Parameter::SlopeFactor).kind, ParameterKind::TypedAndSelectorFilled);
    EXPECT_EQ(parameterInfo(Parameter::TerrainFactor).kind, ParameterKind::SelectorFilled);
    EXPECT_EQ(parameterInfo(Parameter::WindPulsationFactor).kind, ParameterKind::SelectorFilled);
}

TEST(ParameterSet, AddressedByPageAndPosition) {
    SharedValues shared;
    ParameterSet parameters(shared);
    struct Case {
        ParameterPage page;
        int position;
        Parameter parameter;
    };
    const Case cases[] = {
        {ParameterPage::InputData, 0, Parameter::OuterDiameter},
        {ParameterPage::InputData, 11, Parameter::SoilConditionFactor},
        {ParameterPage::Coefficients, 0, Parameter::SnowLoad},
        {ParameterPage::Coefficients, 3, Parameter::WindPressure},
        {ParameterPage::Coefficients, 11, Parameter::ElasticModulus},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(parameterInfo(c.parameter).name));
        EXPECT_EQ(&parameters.field(c.page, c.position), &parameters.field(c.parameter));
        EXPECT_EQ(parameterInfo(c.parameter).page, c.page);
        EXPECT_EQ(parameterInfo(c.parameter).position, c.position);
    }
}

TEST(ParameterSet, StartsWithTheDefaults) {
    SharedValues shared;
    ParameterSet parameters(shared);
    struct Case {
        Parameter parameter;
        const char* text;
        double value;
    };
    const Case cases[] = {
        {Parameter::OuterDiameter, "0.089", 0.089},     {Parameter::SlopeFactor, "1.2", 1.2},
        {Parameter::YieldStrength, "200", 200},         {Parameter::TerrainFactor, "0.5", 0.5},
        {Parameter::WindPulsationFactor, "1.22", 1.22}, {Parameter::SoilConditionFactor, "1", 1},
        {Parameter::ElasticModulus, "206000", 206000},  {Parameter::IceDensity, "900", 900},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(parameterInfo(c.parameter).name));
        EXPECT_EQ(parameters.field(c.parameter).text(), c.text);
        EXPECT_NEAR(*parameters.read(c.parameter), c.value, 1e-15 * c.value);
    }
    for (const auto& info : ParameterTable) {
        EXPECT_TRUE(parameters.field(info.id).value().has_value()) << info.name;
    }
    EXPECT_FALSE(shared.has("диаметр")) << "creation publishes nothing";
}

// The start diameter is known before the field is read, from the table's default text: the
// same double as the literal, and nothing for a text that is not a plain decimal.
TEST(ParameterSet, PlainDecimalDefaultsAreTheirLiteralsValues) {
    EXPECT_EQ(StartDiameter, 0.089);
    EXPECT_EQ(StartDiameterText, "0.089");
    EXPECT_EQ(DiameterSharedName, "диаметр");
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"0.089", 0.089},
        {"0.0032", 0.0032},
        {"206000", 206000},
        {"1.", 1},
        {".5", 0.5},
        {"0.123456789012345", 0.123456789012345},
        {"0.1234567890123456", std::nullopt}, // beyond 15 digits the division may round twice
        {"0.0000000000000000000001", 1e-22},
        {"0.00000000000000000000001", std::nullopt}, // no exact power of ten
        {"", std::nullopt},
        {".", std::nullopt},
        {"1.2.3", std::nullopt},
        {"-1", std::nullopt},
        {"8.9e-2", std::nullopt},
        {"0,089", std::nullopt},
        {"pi/4", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(plainDecimalValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(ParameterSet, FindsAParameterByNameIgnoringAsciiCase) {
    struct Case {
        const char* name;
        std::optional<Parameter> found;
    };
    const Case cases[] = {
        {"OuterDiameter", Parameter::OuterDiameter},
        {"outerdiameter", Parameter::OuterDiameter},
        {"WINDPRESSURE", Parameter::WindPressure},
        {"elasticModulus", Parameter::ElasticModulus},
        {"Outer", std::nullopt},
        {"OuterDiameter ", std::nullopt},
        {"", std::nullopt},
        {"SteelGrade", std::nullopt}, // a selector, not a parameter
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findParameter(c.name), c.found) << '"' << c.name << '"';
    }
}

// The support selection follows the outer diameter through the shared value "диаметр".
TEST(ParameterSet, OuterDiameterPublishesEveryAcceptedChange) {
    SharedValues shared;
    ParameterSet parameters(shared);
    auto& diameter = parameters.field(Parameter::OuterDiameter);
    const auto stored = [&] { return shared.readReal("диаметр"); };
    shared.setReal("диаметр", 0.089); // as the support selection does at its creation

    struct Step {
        const char* text;
        double afterwards; // -1: the sentinel written before the step must still be there
    };
    const Step steps[] = {
        {"0", 0.0}, {"0.", 0.0},      {"0.1", 0.1},  {"0.1x", -1},     {"", -1},
        {"-", -1},  {"0.159", 0.159}, {"1e400", -1}, {"0.159", 0.159},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        shared.setReal("диаметр", -1);
        diameter.change(step.text, 1);
        EXPECT_NEAR(stored(), step.afterwards, 1e-15);
    }
    shared.setReal("диаметр", -1);
    diameter.read();
    EXPECT_EQ(stored(), -1) << "a read publishes nothing";
    diameter.setText("0.219");
    EXPECT_NEAR(stored(), 0.219, 1e-15) << "Set text publishes like typing";

    parameters.field(Parameter::WallThickness).change("0.005", 5);
    EXPECT_NEAR(stored(), 0.219, 1e-15) << "no other field publishes";
}

// Typing a text into a field, as the desktop's edit box would.
TEST(ParameterSet, TypesTextsByTheFieldRules) {
    const struct {
        const char* text;
        std::optional<double> value; // empty: refused
        const char* refusal;
    } cases[] = {
        {"0.1", 0.1, ""},
        {"1E5", 100000.0, ""},
        {"1 e5", 100000.0, ""},
        {"-1.5e+3", -1500.0, ""},
        {"+5", 5.0, ""},
        {"5 ", 5.0, ""},
        {".5", 0.5, ""},
        {"5.", 5.0, ""},
        {"", std::nullopt, "пустой текст — не число"},
        {"-", std::nullopt, "'-' — незаконченное число"},
        {"1.5e-", std::nullopt, "'1.5e-' — незаконченное число"},
        {".", std::nullopt, "'.' — незаконченное число"},
        {"0,089", std::nullopt, "'0,089' — не число: десятичный разделитель — точка"},
        {" 1", std::nullopt, "' 1' — не число"},
        {"1..2", std::nullopt, "'1..2' — не число"},
        {"1e400", std::nullopt, "'1e400' — слишком большое число"},
    };
    for (const auto& c : cases) {
        SharedValues shared;
        ParameterSet parameters(shared);
        const std::optional<std::string> refusal =
            typeParameterText(parameters, Parameter::WindPressure, c.text);
        if (c.value) {
            EXPECT_EQ(refusal, std::nullopt) << c.text;
            EXPECT_EQ(parameters.read(Parameter::WindPressure), c.value) << c.text;
            EXPECT_EQ(parameters.field(Parameter::WindPressure).text(), c.text);
        } else {
            ASSERT_TRUE(refusal) << c.text;
            EXPECT_EQ(*refusal,
                      std::string("WindPressure («Значение ветрового давления»): ") + c.refusal);
        }
    }
}

TEST(ParameterSet, TypingTheOuterDiameterPublishesIt) {
    SharedValues shared;
    ParameterSet parameters(shared);
    ASSERT_EQ(typeParameterText(parameters, Parameter::OuterDiameter, "0.12"), std::nullopt);
    EXPECT_EQ(shared.readReal("диаметр"), TextToReal("0.12").value);
}

} // namespace
} // namespace proletnik
