#include "report/accepted_spans_section.h"

#include "calc/calculation_model.h"
#include "calc/shared_values.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace proletnik {
namespace {

struct Model {
    SharedValues shared;
    CalculationModel model{shared, nullptr};
    AcceptedSpansSection run(const std::vector<std::pair<Parameter, const char*>>& changes) {
        for (const auto& [parameter, text] : changes)
            model.parameters().field(parameter).setText(text);
        model.calculation().run();
        return acceptedSpansSection(model.results(), model.calculation().lastRunInputs());
    }
};

bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(AcceptedSpansSection, SpansConditionAndSupportsFollowTheCalculation) {
    const struct {
        const char* what;
        std::vector<std::pair<Parameter, const char*>> changes;
        std::vector<std::string> present, absent;
        std::string supportLine;
    } cases[] = {
        {"defaults: condensate governs, Dу 80",
         {},
         {"<b>6,495</b>", "<b>5,196</b>", "принять не более <b>6,4\u00A0м</b>",
          "принять не более <b>5,1\u00A0м</b>", "образование конденсата",
          "Рекомендуемые трубы опор (наружный диаметр газопровода 0,089 м) для D не менее 70 и "
          "менее 90 мм (строка Dу 80 таблицы): скользящая опора h 0,6-3,5м 89х3,5"},
         {"не рассчитано", "слишком большой"},
         "Для D не менее 70 и менее 90 мм (строка Dу 80 таблицы): скользящая опора h 0,6-3,5м "
         "89х3,5, h 3,5м и выше 114х4; неподвижная опора h 0,6-3,5м 89х3,5, h 3,5м и выше 114х4"},
        {"a failed strength span leaves both accepted spans without a value",
         {{Parameter::MaterialReliabilityFactor, "0"}},
         {"<b>не рассчитано</b>", "Определяющее условие: не рассчитано", "(строка Dу 80 таблицы):"},
         {"образование конденсата", "принять не более"},
         "Для D не менее 70 и менее 90 мм (строка Dу 80 таблицы): скользящая опора h 0,6-3,5м "
         "89х3,5, h 3,5м и выше 114х4; неподвижная опора h 0,6-3,5м 89х3,5, h 3,5м и выше 114х4"},
        {"a pipe beyond the support table gets the warning instead of a row",
         {{Parameter::OuterDiameter, "0.219"}, {Parameter::WallThickness, "0.006"}},
         {"Рекомендуемые трубы опор: <b>Это слишком большой димаетр газопровода! Измените "
          "параметр!</b>"},
         {"Dу 200", "не рассчитано"},
         "Это слишком большой димаетр газопровода! Измените параметр!"},
        {"a thin wall under high pressure: strength governs",
         {{Parameter::OuterDiameter, "0.159"},
          {Parameter::WallThickness, "0.002"},
          {Parameter::OperatingPressure, "1.2"}},
         // The 159 mm pipe is in the row the table heads «200», which is no bore it has.
         {"прочность (статический плюс ветровая нагрузка)",
          "для D не менее 159 и менее 219 мм (строка Dу 200 таблицы):"},
         {"образование конденсата", "Dу 200:"},
         "Для D не менее 159 и менее 219 мм (строка Dу 200 таблицы): скользящая опора h 0,6-3,5м "
         "159х4,5, h 3,5м и выше 219х4,5; неподвижная опора h 0,6-3,5м 219х5,0, h 3,5м и выше "
         "219х5,0"},
    };
    for (const auto& c : cases) {
        Model m;
        const AcceptedSpansSection section = m.run(c.changes);
        const std::string html = acceptedSpansSectionHtml(section);
        EXPECT_TRUE(holds(html, "<h2>5. Принятые пролёты</h2>\r\n")) << c.what;
        for (const auto& part : c.present)
            EXPECT_TRUE(holds(html, part)) << c.what << ": no " << part << "\n" << html;
        for (const auto& part : c.absent)
            EXPECT_FALSE(holds(html, part)) << c.what << ": " << part << "\n" << html;
        EXPECT_EQ(supportRecommendationText(section), c.supportLine) << c.what;
        // Every line of the fragment ends with CR LF, as the sheet's own lines do.
        EXPECT_EQ(html.find('\n'), html.find("\r\n") + 1) << c.what;
        EXPECT_EQ(html.substr(html.size() - 2), "\r\n") << c.what;
    }
}

} // namespace
} // namespace proletnik
