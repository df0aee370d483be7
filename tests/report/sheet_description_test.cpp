#include "report/sheet_description.h"

#include "report/windows1251.h"
#include "report_harness.h"

#include <gtest/gtest.h>

namespace proletnik {
namespace {

TEST(SheetText, KeepsFreeTextsFromBecomingMarkup) {
    struct Case {
        const char* utf8;
        std::string sheet; // windows-1251
    };
    const Case cases[] = {
        {"", "&nbsp;"},
        {"ГРП-2", toWindows1251("ГРП-2")},
        {"<b>&\"", "&lt;b&gt;&amp;&quot;"},
        {"ПК[1]", toWindows1251("ПК") + "&#91;1&#93;"},
        {"a\nb\tc", "a b c"},
        {"№ 5 – «Юг»", toWindows1251("№ 5 – «Юг»")},
        {"Ø 89 ✓", "&#216; 89 &#10003;"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(sheetText(c.utf8), c.sheet) << c.utf8;
}

TEST(SheetText, TheReportFillsTheDescriptionNeverAsAPlaceholder) {
    testing::ReportHarness h(
        ReportTemplate::fromText("[object]|[section]|[author]|[checker]|[object]|[1]"));
    h.values[0] = std::string("v");
    h.run.print();
    h.runToEnd();
    ASSERT_EQ(h.openedBytes.size(), 1u);
    EXPECT_EQ(h.openedBytes[0], "&nbsp;|&nbsp;|&nbsp;|&nbsp;|&nbsp;|v\r\n\r\n")
        << "an empty description leaves empty cells";

    h.description = {"Объект [1]", "", "Иванов", "Петров"};
    h.run.print();
    h.runToEnd();
    ASSERT_EQ(h.openedBytes.size(), 2u);
    EXPECT_EQ(fromWindows1251(h.openedBytes[1]),
              "Объект &#91;1&#93;|&nbsp;|Иванов|Петров|Объект &#91;1&#93;|v\r\n\r\n");
}

} // namespace
} // namespace proletnik
