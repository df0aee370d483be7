#include "report/support_layout_section.h"

#include "calc/calculation_model.h"
#include "calc/shared_values.h"
#include "report/report_binding.h"
#include "report/report_template.h"
#include "report/windows1251.h"
#include "report_harness.h"

#include <gtest/gtest.h>

namespace proletnik {
namespace {

std::size_t count(const std::string& text, std::string_view part) {
    std::size_t found = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++found;
    return found;
}

TEST(SupportLayoutSection, TheRunItsLoadsAndATableRowPerSupport) {
    const LayoutAnswer answer =
        layOutSupports(LayoutRequest{250, 60.0}, 6.495, 0.089, 107.95, 29.7);
    ASSERT_TRUE(answer.layout);
    const std::string html = supportLayoutSectionHtml(answer, 7);
    EXPECT_EQ(html.rfind("<h2>7. Раскладка опор</h2>\r\n", 0), 0u);
    EXPECT_NE(html.find("длиной L = 250,000 м"), std::string::npos);
    EXPECT_NE(html.find("37 средних пролётов l<sub>m</sub> = "), std::string::npos) << html;
    EXPECT_NE(html.find("уравнения трёх моментов"), std::string::npos);
    EXPECT_NE(html.find("обледенение не учитывается"), std::string::npos);
    EXPECT_NE(html.find("&Delta;L = &alpha;·L·&Delta;t = 0,000012·250·60 = 180 мм"),
              std::string::npos)
        << html;
    // The warning, in bold.
    EXPECT_NE(html.find("<p><b>Длина участка 250 м больше рекомендуемого"), std::string::npos);
    // A header row and one row per support, the two fixed ones at the ends.
    EXPECT_EQ(count(html, "<tr"), answer.layout->supports.size() + 1);
    // The largest moment is negative, over a support: the minus sign as a reference.
    EXPECT_NE(html.find("изгибающий момент от q<sub>в</sub> + q<sub>г</sub>: &#8722;"),
              std::string::npos)
        << html;
    EXPECT_EQ(count(html, ">неподвижная<"), 2u);
    EXPECT_EQ(count(html, ">скользящая<"), answer.layout->supports.size() - 2);
    EXPECT_NE(html.find("<td align=\"center\">1</td><td align=\"center\">0,000</td>"),
              std::string::npos);
    // Without a QGuiApplication there is nothing to draw with.
    EXPECT_EQ(html.find("<img"), std::string::npos);
    // Every character reaches the sheet's code page.
    EXPECT_EQ(toWindows1251(html).find('\x1A'), std::string::npos);
}

TEST(SupportLayoutSection, WithoutALayoutTheReasonStandsInItsPlace) {
    LayoutAnswer answer;
    answer.refusal = "Раскладка опор не выполнена: нет принятого пролёта <x> & y.";
    EXPECT_EQ(supportLayoutSectionHtml(answer, 7),
              "<h2>7. Раскладка опор</h2>\r\n"
              "<p>Раскладка опор не выполнена: нет принятого пролёта &lt;x&gt; &amp; y.</p>\r\n");
}

// The sheet gains the section only when a layout is asked for, after the accepted spans and
// before the signatures, from the results of the last calculation.
TEST(SupportLayoutSection, TheSheetHoldsTheSectionWhenALayoutWasMade) {
    SharedValues shared;
    CalculationModel model(shared, nullptr);
    model.selectors().showInputDataPage();
    model.calculation().run();
    const QDate date(2025, 3, 5);
    for (const bool withLayout : {false, true}) {
        testing::ReportHarness h(ReportTemplate::load());
        h.values = reportValues(model, date,
                                withLayout ? std::optional<LayoutRequest>(LayoutRequest{20, {}})
                                           : std::nullopt);
        h.run.print();
        h.runToEnd();
        ASSERT_EQ(h.opened.size(), 1u);
        const std::string sheet = fromWindows1251(h.openedBytes[0]);
        const auto section = sheet.find("7. Раскладка опор</h2>");
        EXPECT_EQ(section != std::string::npos, withLayout);
        if (!withLayout) continue;
        EXPECT_LT(sheet.find("6. Ход расчёта"), section);
        EXPECT_LT(section, sheet.find("Расчет выполнил"));
        EXPECT_EQ(count(sheet, ">неподвижная<"), 2u);
        EXPECT_EQ(count(sheet, ">скользящая<"), 3u);
        // The reactions of the default pipe's 20 m run, to 0.1 N.
        EXPECT_NE(sheet.find("<td align=\"center\">178,7</td><td align=\"center\">49,17</td>"),
                  std::string::npos);
    }
}

} // namespace
} // namespace proletnik
