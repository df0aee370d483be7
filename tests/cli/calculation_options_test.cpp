#include "cli/calculation_options.h"

#include "calc/input_selectors.h"
#include "calc/shared_values.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"

#include <QCommandLineParser>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace proletnik::cli {
namespace {

struct Parsed {
    bool parsed = false;
    Refusal refusal;
    std::vector<ParameterChange> changes;
};

Parsed parse(const QStringList& words) {
    // The options as calc has them, its --format among them.
    SubcommandParser subcommandParser(CalcSubcommand);
    QCommandLineParser& parser = subcommandParser.parser();
    Parsed result;
    result.parsed = parser.parse(QStringList{QStringLiteral("proletnik")} + words);
    if (result.parsed) result.refusal = readCalculationOptions(parser, result.changes);
    return result;
}

// The choices apply first, then the typed texts in the order given, wherever the options stand.
TEST(CalculationOptions, ChoicesComeBeforeTheTypedTexts) {
    const Parsed p = parse({"--set=SlopeFactor=1.5", "--format", "json", "--slope", "3", "--set",
                            "outerdiameter=0.1", "--terrain=2"});
    ASSERT_TRUE(p.parsed);
    ASSERT_EQ(p.refusal, std::nullopt);
    ASSERT_EQ(p.changes.size(), 4u);
    using Kind = ParameterChange::Kind;
    EXPECT_EQ(p.changes[0].kind, Kind::Terrain);
    EXPECT_EQ(p.changes[0].index, 2);
    EXPECT_EQ(p.changes[1].kind, Kind::Slope);
    EXPECT_EQ(p.changes[1].index, 3);
    EXPECT_EQ(p.changes[2].kind, Kind::Set);
    EXPECT_EQ(p.changes[2].parameter, Parameter::SlopeFactor);
    EXPECT_EQ(p.changes[2].text, "1.5");
    EXPECT_EQ(p.changes[3].parameter, Parameter::OuterDiameter);
    EXPECT_EQ(p.changes[3].text, "0.1");
}

TEST(CalculationOptions, EachChoiceAndParameterIsGivenOnce) {
    const struct {
        QStringList words;
        const char* refusal;
    } cases[] = {
        {{"--slope", "3", "--slope", "4"},
         "ключ --slope задан больше одного раза ('3', '4'): он принимает одно значение"},
        {{"--terrain", "1", "--terrain=1"},
         "ключ --terrain задан больше одного раза ('1', '1'): он принимает одно значение"},
        {{"--set", "SnowLoad=1", "--set", "snowload=1"},
         "--set: параметр SnowLoad («Нормативная снеговая нагрузка») задан дважды: '1' и '1'; "
         "оставьте "
         "одно значение"},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.words);
        ASSERT_TRUE(p.parsed);
        EXPECT_EQ(p.refusal, Refusal(c.refusal)) << c.words.join(' ').toStdString();
    }
    // Different parameters are different inputs.
    const Parsed p = parse({"--set", "SnowLoad=1", "--set", "WindPressure=1"});
    EXPECT_EQ(p.refusal, std::nullopt);
    EXPECT_EQ(p.changes.size(), 2u);
}

TEST(CalculationOptions, TheTextIsEverythingAfterTheFirstEquals) {
    const Parsed p = parse({"--set", "SnowLoad=1=2"});
    ASSERT_EQ(p.changes.size(), 1u);
    EXPECT_EQ(p.changes[0].text, "1=2"); // refused later, when typed
}

TEST(CalculationOptions, OnlyTypedParametersCanBeSet) {
    for (const auto& info : ParameterTable) {
        Parameter found{};
        const Refusal refusal = findSettableParameter(info.name, "--terrain", found);
        EXPECT_EQ(refusal.has_value(), !isUserEditable(info.kind)) << info.name;
        if (!refusal) {
            EXPECT_EQ(found, info.id) << info.name;
        }
    }
    Parameter found{};
    EXPECT_EQ(findSettableParameter("gravity", "--terrain", found),
              Refusal("Gravity («Ускорение свободного падения»): значение постоянно, 9.81"));
    EXPECT_EQ(findSettableParameter("Diameter", "--terrain", found),
              Refusal("неизвестный параметр 'Diameter'"));
}

TEST(CalculationOptions, AppliesChoicesAsTheSelectorsDo) {
    SharedValues shared;
    ParameterSet parameters(shared);
    InputSelectors selectors(parameters);
    const std::vector<ParameterChange> changes = {
        {ParameterChange::Kind::Terrain, {}, {}, 0},
        {ParameterChange::Kind::Set, Parameter::SlopeFactor, "1.5", 0},
        {ParameterChange::Kind::Slope, {}, {}, 5},
    };
    ASSERT_EQ(applyChanges(changes, parameters, selectors), std::nullopt);
    EXPECT_EQ(selectors.terrainIndex(), 0);
    EXPECT_EQ(parameters.field(Parameter::TerrainFactor).text(), "0.75");
    EXPECT_EQ(parameters.field(Parameter::WindPulsationFactor).text(), "0.85");
    EXPECT_EQ(selectors.slopeIndex(), 5);
    EXPECT_EQ(parameters.field(Parameter::SlopeFactor).text(), "2.00");
}

} // namespace
} // namespace proletnik::cli
