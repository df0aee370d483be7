#include "support/program_model.h"

#include "calc/span_formula.h"
#include "eval/message_sink.h"

#include <gtest/gtest.h>

#include <string>

namespace proletnik {
namespace {

// What "the start state" holds, compared between a model that is new and one reset.
void expectStartState(ProgramModel& model, const char* what) {
    SCOPED_TRACE(what);
    for (const auto& info : ParameterTable) {
        const NumericField& field = model.parameters().field(info.id);
        EXPECT_EQ(field.text(), info.defaultText) << info.name;
        EXPECT_EQ(field.lastAcceptedText(), info.defaultText) << info.name;
    }
    EXPECT_EQ(model.selectors().terrainIndex(), 1);
    EXPECT_EQ(model.selectors().slopeIndex(), 0);
    for (const auto& step : SpanFormulaTable)
        EXPECT_FALSE(model.results().value(step.id).has_value()) << step.name;
    EXPECT_FALSE(model.calculation().hasRun());
    EXPECT_EQ(model.shared().readReal("диаметр"), 0.089);
    EXPECT_EQ(model.support().run(), std::optional<int>(2));
}

TEST(ProgramModel, StartsAndResetsToTheSameState) {
    MessageLog messages;
    ProgramModel model(messages);
    expectStartState(model, "new");

    model.parameters().field(Parameter::OuterDiameter).setText("0.219");
    model.parameters().field(Parameter::SnowLoad).setText("12e"); // unfinished
    model.selectors().chooseTerrain(0);
    model.selectors().chooseSlope(5);
    model.calculation().run();
    ASSERT_TRUE(model.calculation().hasRun());
    ASSERT_NEAR(model.shared().readReal("диаметр"), 0.219, 1e-15) << "published";

    model.reset();
    expectStartState(model, "reset");
    EXPECT_TRUE(model.calculation().run().empty()) << "the defaults calculate again";
}

TEST(ProgramModel, AResetLeavesTheFieldsTheCallerRewrites) {
    MessageLog messages;
    ProgramModel model(messages);
    model.parameters().field(Parameter::WallThickness).setText("0.004");
    model.parameters().field(Parameter::SnowLoad).setText("900");

    ProgramModel::ParameterMask rewritten{};
    rewritten[static_cast<std::size_t>(Parameter::WallThickness)] = true;
    model.reset(rewritten);
    EXPECT_EQ(model.parameters().field(Parameter::WallThickness).text(), "0.004");
    EXPECT_EQ(model.parameters().field(Parameter::SnowLoad).text(), "700");
}

// The support warning always reaches the sink; the calculation's boxes only when asked for.
TEST(ProgramModel, CalculationMessagesGoToTheSinkOnlyWhenAskedFor) {
    for (const bool calculationMessages : {true, false}) {
        MessageLog messages;
        ProgramModel model(messages, calculationMessages);
        model.parameters().field(Parameter::MaterialReliabilityFactor).setText("0");
        EXPECT_FALSE(model.calculation().run().empty());
        EXPECT_EQ(messages.messages.size(), calculationMessages ? 1U : 0U) << calculationMessages;

        messages.messages.clear();
        model.parameters().field(Parameter::OuterDiameter).setText("5");
        EXPECT_EQ(model.support().run(), std::nullopt);
        ASSERT_EQ(messages.messages.size(), 1U) << calculationMessages;
        EXPECT_EQ(messages.messages[0].text, DiameterTooLargeText);
    }
}

} // namespace
} // namespace proletnik
