#include "support/span_table.h"

#include "calc/calculation_model.h"
#include "calc/reference_tables.h"

#include <gtest/gtest.h>

namespace proletnik {
namespace {

// The calculation the desktop would make after typing the same size into fresh fields.
std::array<std::optional<double>, ResultCount> freshResults(const SpanTableInputs& inputs,
                                                            const char* d, const char* t) {
    SharedValues shared;
    CalculationModel model(shared, nullptr);
    for (const auto& info : ParameterTable)
        model.parameters().field(info.id).setText(inputs.texts[static_cast<std::size_t>(info.id)]);
    model.parameters().field(Parameter::OuterDiameter).setText(d);
    model.parameters().field(Parameter::WallThickness).setText(t);
    model.calculation().run();
    std::array<std::optional<double>, ResultCount> results{};
    for (int i = 0; i < ResultCount; ++i)
        results[static_cast<std::size_t>(i)] = model.results().value(i);
    return results;
}

TEST(SpanTable, EverySizeIsCalculatedFromTheInputsAloneNothingCarriesOver) {
    SpanTableInputs inputs = SpanTableInputs::defaults();
    inputs.texts[static_cast<std::size_t>(Parameter::SnowLoad)] = "1500";
    SpanTable table(inputs);
    const struct {
        const char* d;
        const char* t;
        bool succeeds;
    } sizes[] = {
        {"0.108", "0.004", true}, {"0.108", "0", false}, // no wall: an impossible pipe
        {"0.089", "0.003", true}, {"0.219", "0.006", true}, {"0.057", "0.003", true},
    };
    for (const auto& size : sizes) {
        const SpanTableRow row = table.calculate(size.d, size.t);
        EXPECT_EQ(row.succeeded(), size.succeeds) << size.d << " x " << size.t;
        EXPECT_EQ(row.results, freshResults(inputs, size.d, size.t)) << size.d << " x " << size.t;
        EXPECT_EQ(row.accepted.span.has_value(), size.succeeds) << size.d << " x " << size.t;
        if (!size.succeeds) {
            EXPECT_FALSE(row.failures.empty());
            EXPECT_FALSE(row.errors().empty());
        }
    }
}

TEST(SpanTable, RefusedTextsAreNotCalculated) {
    SpanTable table(SpanTableInputs::defaults());
    const SpanTableRow row = table.calculate("0,108", "-");
    EXPECT_FALSE(row.calculated());
    EXPECT_EQ(row.refusals,
              (std::vector<std::string>{
                  "OuterDiameter («Наружный диаметр газопровода»): '0,108' — не число: десятичный "
                  "разделитель — точка",
                  "WallThickness («Толщина стенки газопровода»): '-' — незаконченное число"}));
    for (const auto& value : row.results)
        EXPECT_FALSE(value.has_value());
    EXPECT_FALSE(row.band.has_value());
}

// A size text from a file is quoted as every refusal quotes a user's text: one readable line.
TEST(SpanTable, ARefusedTextIsQuotedOnOneLine) {
    SpanTable table(SpanTableInputs::defaults());
    // Put together by appending: GCC 12 at -O1 misreads "a" + std::string as out of bounds.
    std::string longText(100, '7');
    longText += 'x';
    std::string longRefusal = "WallThickness («Толщина стенки газопровода»): '";
    longRefusal.append(80, '7').append("…' — не число");
    const SpanTableRow row = table.calculate("0.1\r\n", longText);
    EXPECT_EQ(row.refusals,
              (std::vector<std::string>{
                  "OuterDiameter («Наружный диаметр газопровода»): '0.1\\r\\n' — не число",
                  longRefusal}));
}

TEST(SpanTable, TheBuiltInSizesRunFrom57To530MillimetresInOrder) {
    SpanTable table(SpanTableInputs::defaults());
    const auto rows = table.calculate(CommonPipeSizes);
    ASSERT_EQ(rows.size(), CommonPipeSizes.size());
    EXPECT_DOUBLE_EQ(*rows.front().outerDiameter, 0.057);
    EXPECT_DOUBLE_EQ(*rows.back().outerDiameter, 0.53);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(rows[i].succeeded()) << rows[i].outerDiameterText;
        // A wall a pipe can have: well under half the diameter.
        EXPECT_LT(*rows[i].wallThickness * 10, *rows[i].outerDiameter) << i;
        if (i) {
            EXPECT_GT(*rows[i].outerDiameter, *rows[i - 1].outerDiameter) << i;
        }
    }
}

} // namespace
} // namespace proletnik
