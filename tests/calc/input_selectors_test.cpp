#include "calc/input_selectors.h"

#include "calc/parameter_set.h"
#include "calc/reference_tables.h"
#include "calc/shared_values.h"

#include <gtest/gtest.h>

#include <string>

namespace proletnik {
namespace {

class InputSelectorsTest : public testing::Test {
protected:
    std::string text(Parameter parameter) { return parameters.field(parameter).text(); }

    SharedValues shared;
    ParameterSet parameters{shared};
    InputSelectors selectors{parameters};
};

TEST_F(InputSelectorsTest, StartUpState) {
    EXPECT_EQ(selectors.terrainIndex(), 0);
    EXPECT_EQ(selectors.slopeIndex(), 0);
    EXPECT_EQ(selectors.steelIndex(), 0);
    selectors.showInputDataPage();
    EXPECT_EQ(selectors.terrainIndex(), 1);
    EXPECT_EQ(selectors.slopeIndex(), 0);
    EXPECT_EQ(text(Parameter::TerrainFactor), "0.5");
    EXPECT_EQ(text(Parameter::WindPulsationFactor), "1.22");
    EXPECT_EQ(text(Parameter::SlopeFactor), "1.2") << "no slope entry gives the default";
    EXPECT_EQ(SteelGradeTable[static_cast<std::size_t>(selectors.steelIndex())].grade, "Ст10");
}

TEST_F(InputSelectorsTest, TerrainFills) {
    struct Case {
        int index;
        const char* terrainFactor;
        const char* windPulsationFactor;
    };
    const Case cases[] = {{2, "0.4", "1.78"}, {0, "0.75", "0.85"}, {1, "0.5", "1.22"}};
    selectors.showInputDataPage();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_TRUE(selectors.chooseTerrain(c.index));
        EXPECT_EQ(selectors.terrainIndex(), c.index);
        EXPECT_EQ(text(Parameter::TerrainFactor), c.terrainFactor);
        EXPECT_EQ(text(Parameter::WindPulsationFactor), c.windPulsationFactor);
    }
}

TEST_F(InputSelectorsTest, SlopeFills) {
    struct Case {
        int index;
        const char* slopeFactor;
    };
    const Case cases[] = {{5, "2.00"}, {0, "1.00"}, {10, "2.61"}, {1, "1.33"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        EXPECT_TRUE(selectors.chooseSlope(c.index));
        EXPECT_EQ(selectors.slopeIndex(), c.index);
        EXPECT_EQ(text(Parameter::SlopeFactor), c.slopeFactor);
    }
}

TEST_F(InputSelectorsTest, TypingAfterASlopeKeepsTheTypedValue) {
    selectors.chooseSlope(5);
    parameters.field(Parameter::SlopeFactor).change("1.5", 3);
    selectors.showInputDataPage();
    EXPECT_EQ(text(Parameter::SlopeFactor), "1.5");
    selectors.chooseSlope(0);
    EXPECT_EQ(text(Parameter::SlopeFactor), "1.00");
}

TEST_F(InputSelectorsTest, ReturningToThePageKeepsTheTerrainChoiceBesideItsFactors) {
    selectors.showInputDataPage();
    selectors.chooseTerrain(2);
    selectors.showInputDataPage();
    EXPECT_EQ(selectors.terrainIndex(), 2);
    EXPECT_EQ(text(Parameter::TerrainFactor), TerrainTable[2].terrainFactor);
    EXPECT_EQ(text(Parameter::WindPulsationFactor), TerrainTable[2].windPulsationFactor);
}

TEST_F(InputSelectorsTest, SettingAnEntryRunsNoFill) {
    EXPECT_TRUE(selectors.setTerrainEntry(2));
    EXPECT_TRUE(selectors.setSlopeEntry(7));
    EXPECT_EQ(selectors.terrainIndex(), 2);
    EXPECT_EQ(selectors.slopeIndex(), 7);
    EXPECT_EQ(text(Parameter::TerrainFactor), "0.5");
    EXPECT_EQ(text(Parameter::SlopeFactor), "1.2");
}

TEST_F(InputSelectorsTest, AnIndexOutsideTheTableChangesNothing) {
    for (int index : {-1, 3, 11, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(selectors.chooseTerrain(index), false);
        EXPECT_EQ(selectors.chooseSlope(index), index == 3);
    }
    EXPECT_EQ(selectors.chooseSlope(11), false);
    EXPECT_EQ(selectors.slopeIndex(), 3);
    EXPECT_EQ(selectors.terrainIndex(), 0);
    EXPECT_EQ(text(Parameter::TerrainFactor), "0.5");
}

// A fill writes through Set text: validated like typing, the caret left where it was, the
// view told to show the new text.
TEST_F(InputSelectorsTest, FillsWriteThroughSetText) {
    auto& slope = parameters.field(Parameter::SlopeFactor);
    slope.change("-", 1); // an unfinished number is replaced
    slope.setCaret(1);
    int shown = 0;
    slope.setTextSetHandler([&] { ++shown; });
    selectors.chooseSlope(5);
    EXPECT_EQ(slope.text(), "2.00");
    EXPECT_EQ(slope.caret(), 1);
    EXPECT_EQ(slope.lastAcceptedText(), "2.00");
    EXPECT_EQ(shown, 1);

    std::string order;
    parameters.field(Parameter::TerrainFactor).setTextSetHandler([&] { order += "T"; });
    parameters.field(Parameter::WindPulsationFactor).setTextSetHandler([&] { order += "W"; });
    selectors.chooseTerrain(0);
    EXPECT_EQ(order, "TW");
}

TEST(ReferenceTables, EntryTextsLetterForLetter) {
    // Leading letters are Cyrillic А (D0 90), В (D0 92), С (D0 A1); only the third entry has a
    // blank before its hyphen.
    EXPECT_EQ(TerrainTable[0].text.substr(0, 4), "\xD0\x90- ");
    EXPECT_EQ(TerrainTable[1].text.substr(0, 4), "\xD0\x92- ");
    EXPECT_EQ(TerrainTable[2].text, "\xD0\xA1 - городские районы с застройкой зданиями высотой "
                                    "более 25 м");
    EXPECT_EQ(SlopeTable[10].text, "Уклон газопровода 0,010");
    EXPECT_EQ(SteelGradeTable[8].grade, "30\xD0\xA5\xD0\x93\xD0\xA1\xD0\x90"); // 30ХГСА
    EXPECT_EQ(SteelGradeTable[4].grade, "10\xD0\x93"
                                        "2"); // 10Г2

    int zeroYield = 0;
    for (const auto& grade : SteelGradeTable)
        zeroYield += grade.yieldStrength == "0";
    EXPECT_EQ(zeroYield, 4);
}

TEST(ReferenceTables, EveryValueTextIsAValidNumber) {
    for (const auto& entry : TerrainTable) {
        EXPECT_TRUE(numberTextValue(entry.terrainFactor)) << entry.text;
        EXPECT_TRUE(numberTextValue(entry.windPulsationFactor)) << entry.text;
    }
    for (const auto& entry : SlopeTable)
        EXPECT_TRUE(numberTextValue(entry.slopeFactor)) << entry.text;
    // The defaults of the terrain fields are those of the entry selected at start.
    EXPECT_EQ(TerrainTable[DefaultTerrainEntry].terrainFactor,
              parameterInfo(Parameter::TerrainFactor).defaultText);
    EXPECT_EQ(TerrainTable[DefaultTerrainEntry].windPulsationFactor,
              parameterInfo(Parameter::WindPulsationFactor).defaultText);
}

} // namespace
} // namespace proletnik
