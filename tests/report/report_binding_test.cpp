#include "report/report_binding.h"

#include "calc/calculation_model.h"
#include "calc/shared_values.h"
#include "report/report_template.h"
#include "report/windows1251.h"
#include "report_harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace proletnik {
namespace {

const QDate reportDate(2025, 3, 5);

struct Model {
    SharedValues shared;
    CalculationModel model{shared, nullptr};
    ReportValues values() const { return reportValues(model, reportDate); }
};

std::string text(const ReportValues& values, int input) {
    const auto& value = values[static_cast<std::size_t>(input)];
    return value ? *value : "<no value>";
}

TEST(ReportBinding, BeforeAnyCalculation) {
    Model m;
    m.model.parameters().field(Parameter::WindPressure).change("350", 3);
    const auto values = m.values();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(text(values, i), "не рассчитано") << "result " << i << " is absent";
    const struct {
        int input;
        const char* text;
    } expected[] = {
        {10, "0.089"},
        {11, "0.0032"},
        {12, "0.003"},
        {13, "0.55"},
        {14, "1.1"},
        {15, "1.2"},
        {16, "200"},
        {17, "0.5"},
        {18, "1.22"},
        {19, "1.15"},
        {20, "1"},
        {21, "1"},
        {22, "700"},
        {23, "350"},
        {24, "А- открытые побережья морей, озер и водохранилищ, пустыни, степи, лесостепи, тундра"},
        {25, "Коэффициент уклона газопровода введён вручную"}, // 1.2 is no entry's
        {26, "05.03.2025"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(text(values, e.input), e.text) << "input " << e.input;
    EXPECT_NE(text(values, 27).find("5. Принятые пролёты"), std::string::npos);
    EXPECT_NE(text(values, 27).find("7. Примечания"), std::string::npos);
    for (int i = 28; i < 30; ++i)
        EXPECT_FALSE(values[static_cast<std::size_t>(i)].has_value()) << "input " << i;
}

TEST(ReportBinding, ShowsWhatTheLastCalculationUsed) {
    Model m;
    m.model.selectors().showInputDataPage();
    m.model.selectors().chooseSlope(5);
    m.model.parameters().field(Parameter::WallThickness).change("-", 1); // unfinished: counts as 0
    m.model.parameters().field(Parameter::WallThickness).change("0.0032", 6);
    m.model.calculation().run();

    // Changes after the calculation wait for the next one.
    m.model.parameters().field(Parameter::OuterDiameter).change("0.1", 3);
    m.model.parameters().field(Parameter::SnowLoad).change("1000", 4);
    m.model.selectors().chooseTerrain(2);
    m.model.selectors().chooseSlope(7);

    const auto values = m.values();
    EXPECT_EQ(text(values, 10), "0.089");
    EXPECT_EQ(text(values, 11), "0.0032");
    EXPECT_EQ(text(values, 15), "2");
    EXPECT_EQ(text(values, 22), "700");
    EXPECT_EQ(text(values, 24), "В- городские территории, лесные массивы и другие местности, "
                                "равномерно покрытые препятствиями высотой более 10 м");
    EXPECT_EQ(text(values, 25), "Уклон газопровода 0,005");
    // The defaults' results with slope factor 2 instead of 1.2.
    const struct {
        int input;
        const char* start;
    } results[] = {{0, "66.4"}, {1, "0.0002046"}, {2, "24.9"}, {3, "13.03"}, {4, "24.7"},
                   {5, "137."}, {6, "173.9"},     {7, "12.2"}, {8, "10.82"}, {9, "8.659"}};
    for (const auto& r : results)
        EXPECT_EQ(text(values, r.input).rfind(r.start, 0), 0u)
            << "result " << r.input << ": " << text(values, r.input);
}

TEST(ReportBinding, FieldWithoutAValueSaysSo) {
    Model m;
    m.model.parameters().field(Parameter::SnowLoad).change("-", 1);
    m.model.calculation().run();
    EXPECT_EQ(text(m.values(), 22), "не задано");
    EXPECT_EQ(text(m.values(), 2), "не рассчитано") << "the snow weight needs it";
}

// The slope line names the entry only where the factor is that entry's fill.
TEST(ReportBinding, TheSlopeLineSaysWhenTheFactorWasTypedByHand) {
    const std::string byHand = "Коэффициент уклона газопровода введён вручную";
    struct Case {
        int slope;         // chosen, or -1 for none
        const char* typed; // typed afterwards, or nullptr
        std::string expected;
    };
    const Case cases[] = {
        {-1, nullptr, byHand}, // the default 1.2 beside entry 0
        {3, nullptr, "Уклон газопровода 0,003"},
        {3, "1.8", byHand},
        {3, "1.72", "Уклон газопровода 0,003"}, // typed, but the same factor
        {0, nullptr, "Уклон газопровода 0,000"},
        {0, "1", "Уклон газопровода 0,000"},
        {5, "2.", "Уклон газопровода 0,005"},
        {-1, "1.00", "Уклон газопровода 0,000"},
        {7, "-", byHand}, // unfinished: no factor at all
    };
    for (const auto& c : cases) {
        Model m;
        if (c.slope >= 0) m.model.selectors().chooseSlope(c.slope);
        if (c.typed) m.model.parameters().field(Parameter::SlopeFactor).change(c.typed, 0);
        m.model.calculation().run();
        EXPECT_EQ(text(m.values(), 25), c.expected) << c.slope << " " << (c.typed ? c.typed : "");
    }
}

TEST(ReportBinding, FailedStepNeverComputedIsEmpty) {
    Model m;
    m.model.parameters().field(Parameter::MaterialReliabilityFactor).change("0", 1);
    m.model.calculation().run();
    const auto values = m.values();
    EXPECT_EQ(text(values, 6), "не рассчитано");
    EXPECT_EQ(text(values, 7), "не рассчитано");
    EXPECT_EQ(text(values, 19), "0");
    EXPECT_NE(text(values, 8).find('.'), std::string::npos);
}

TEST(ReportBinding, TheSheetHoldsNoPlaceholderOnceFilled) {
    Model m;
    m.model.selectors().showInputDataPage();
    m.model.calculation().run();
    testing::ReportHarness h(ReportTemplate::load());
    h.values = m.values();
    h.run.print();
    h.runToEnd();
    ASSERT_EQ(h.opened.size(), 1u);
    const std::string sheet = fromWindows1251(h.openedBytes[0]);
    for (int n = 1; n <= 30; ++n)
        EXPECT_EQ(sheet.find("[" + std::to_string(n) + "]"), std::string::npos) << n;
    EXPECT_NE(sheet.find(">0.089<"), std::string::npos);
    EXPECT_NE(sheet.find("Дата расчета: 05.03.2025"), std::string::npos);
    EXPECT_NE(sheet.find(">Тип местности: В- городские территории"), std::string::npos);
    EXPECT_NE(sheet.find("Принятый пролёт между промежуточными опорами<br>принять не более "
                         "<b>6,4\u00A0м</b></td><td width=\"18%\" align=\"center\"><b>6,495</b>"),
              std::string::npos);
    EXPECT_NE(sheet.find("Принятый крайний пролёт<br>принять не более <b>5,1\u00A0м</b></td>"
                         "<td width=\"18%\" align=\"center\"><b>5,196</b>"),
              std::string::npos);
    EXPECT_EQ(h.openedBytes[0].substr(h.openedBytes[0].size() - 11), "</html>\r\n\r\n");
}

// The table and the template name the same placeholders: each row's stands in the template
// once, and the template holds no other.
TEST(ReportBinding, TheTableAndTheTemplateNameTheSamePlaceholders) {
    const ReportTemplate sheetTemplate = ReportTemplate::load();
    std::string sheet;
    for (const auto& line : sheetTemplate.lines())
        sheet += line + "\n";
    const auto count = [&](int n) {
        const std::string placeholder = "[" + std::to_string(n) + "]";
        int found = 0;
        for (auto at = sheet.find(placeholder); at != std::string::npos;
             at = sheet.find(placeholder, at + 1))
            ++found;
        return found;
    };
    for (int n = 1; n <= ReportValueCount; ++n) {
        const bool inTable = std::ranges::any_of(
            ReportPlaceholders, [n](const ReportPlaceholder& p) { return p.number == n; });
        EXPECT_EQ(count(n), inTable ? 1 : 0) << "[" << n << "]";
    }
}

} // namespace
} // namespace proletnik
