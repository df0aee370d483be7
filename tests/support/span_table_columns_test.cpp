// The span table's columns: every result in its own order, a name each, and the cells of a size
// as the column says where it is shown.

#include "support/span_table_columns.h"

#include "support/support_recommendation.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace proletnik {
namespace {

TEST(SpanTableColumns, EveryResultHasAColumnInTheOrderOfTheFormulaTable) {
    std::size_t next = 0;
    std::set<std::string_view> names;
    for (const SpanTableColumn& column : SpanTableColumns) {
        EXPECT_TRUE(names.insert(column.name).second) << column.name << " twice";
        EXPECT_FALSE(column.title.empty()) << column.name;
        ASSERT_NE(column.cell, nullptr) << column.name;
        const bool numbered = column.json == SpanTableJson::SizeText ||
                              column.json == SpanTableJson::Result ||
                              column.json == SpanTableJson::Accepted;
        EXPECT_EQ(column.value != nullptr, numbered) << column.name;
        if (!column.result) continue;
        ASSERT_LT(next, SpanFormulaTable.size());
        EXPECT_EQ(*column.result, SpanFormulaTable[next].id) << column.name;
        EXPECT_EQ(column.name, SpanFormulaTable[next].name);
        EXPECT_EQ(column.caption, SpanFormulaTable[next].caption);
        ++next;
    }
    EXPECT_EQ(next, SpanFormulaTable.size()) << "a result without a column";
    EXPECT_NE(findSpanTableColumn(SupportsColumnName), nullptr);
    EXPECT_EQ(findSpanTableColumn("Nothing"), nullptr);
}

TEST(SpanTableColumns, ACellIsMadeForWhereItIsShown) {
    SpanTable table(SpanTableInputs::defaults());
    const SpanTableRow row = table.calculate("0.159", "0.0045");
    const SpanTableRow beyond = table.calculate("0.53", "0.01");
    const SpanTableRow failed = table.calculate("0.108", "0");
    const auto cell = [](std::string_view name, const SpanTableRow& r, SpanTableUse use) {
        const SpanTableColumn& column = *findSpanTableColumn(name);
        return column.cell(column, r, use);
    };
    const struct {
        std::string_view column;
        const SpanTableRow& row;
        std::string data, text, window;
    } cases[] = {
        {"OuterDiameter", row, "0.159", "0.159", "0.159"},
        {"Governing", row, "SpanCondensate", "SpanCondensate", "образование конденсата"},
        {"Supports", row,
         "Для D не менее 159 и менее 219 мм (строка Dу 200 таблицы): скользящая опора h 0,6-3,5м "
         "159х4,5, h 3,5м и выше 219х4,5; неподвижная опора h 0,6-3,5м 219х5,0, h 3,5м и выше "
         "219х5,0",
         "D 159–219 мм (строка Dу 200): 159х4,5, 219х4,5; 219х5,0, 219х5,0",
         "D 159–219 мм (строка Dу 200): 159х4,5, 219х4,5; 219х5,0, 219х5,0"},
        {"Supports", beyond, supportRecommendationText(beyond.band), "—", "вне таблицы опор"},
        {"AcceptedSpan", failed, "", "", ""},
        {"errors", row, "", "", ""},
        {"warnings", row, "", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cell(c.column, c.row, SpanTableUse::Data), c.data) << c.column;
        EXPECT_EQ(cell(c.column, c.row, SpanTableUse::Text), c.text) << c.column;
        EXPECT_EQ(cell(c.column, c.row, SpanTableUse::Window), c.window) << c.column;
    }
    EXPECT_EQ(cell("errors", failed, SpanTableUse::Data), spanTableErrorsCell(failed));
    EXPECT_FALSE(spanTableErrorsCell(failed).empty());
}

} // namespace
} // namespace proletnik
