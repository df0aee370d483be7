#include "report/calculation_notes_section.h"

#include "calc/calculation_model.h"
#include "calc/rounded_text.h"
#include "calc/shared_values.h"

#include <gtest/gtest.h>

namespace proletnik {
namespace {

struct Model {
    SharedValues shared;
    CalculationModel model{shared, nullptr};

    std::string html(std::initializer_list<std::pair<Parameter, const char*>> changes = {},
                     Route route = Route::Open) {
        for (const auto& [parameter, text] : changes)
            model.parameters().field(parameter).setText(text);
        model.selectors().setRoute(route);
        model.calculation().run();
        return calculationNotesSectionHtml(
            calculationNotesSection(model.results(), model.calculation().lastRunInputs()), 7);
    }
};

bool holds(const std::string& text, std::string_view part) {
    return text.find(part) != std::string::npos;
}

TEST(CalculationNotesSection, SaysWhatTheAcceptedSpanDoesNotCover) {
    Model m;
    const std::string html = m.html();
    EXPECT_TRUE(holds(html, "<h2>7. Примечания</h2>\r\n"));
    EXPECT_TRUE(holds(html, "<b>Динамическая устойчивость не проверялась: требуется для "
                            "открытых участков трассы.</b>"));
    const DynamicStability stability =
        dynamicStability(m.model.results(), m.model.calculation().lastRunInputs());
    // Four significant digits and the decimal comma, as every value of the sheet's working.
    EXPECT_TRUE(holds(html, RoundedText(*stability.naturalFrequency)));
    EXPECT_TRUE(holds(html, RoundedText(*stability.criticalWindSpeed)));
    EXPECT_TRUE(holds(html, ">5,791<"));
    EXPECT_TRUE(holds(html, ">2,577<"));
    EXPECT_TRUE(holds(html, "Гц"));
    EXPECT_TRUE(holds(html, "СП 20.13330"));
    EXPECT_TRUE(holds(html, "St = 0,2"));
    EXPECT_TRUE(holds(html, "Вес обледенения (3.4) — справочно: в суммарную нагрузку не входит."));
    EXPECT_FALSE(holds(html, "Предупреждение"));
    EXPECT_EQ(html.find('\n'), html.find("\r\n") + 1);
}

TEST(CalculationNotesSection, WarnsAndFollowsTheRoute) {
    Model m;
    const std::string html = m.html({{Parameter::OperatingPressure, "1.6"}}, Route::Walls);
    EXPECT_TRUE(holds(html, "<b>Предупреждение.</b> Значение поля «Рабочее давление в "
                            "газопроводе» 1,6 МПа больше 1,2 МПа"));
    EXPECT_TRUE(holds(html, "вдоль стен зданий и сооружений, не требуется"));
    EXPECT_FALSE(holds(html, "требуется для открытых участков трассы"));
}

TEST(CalculationNotesSection, WithoutAnAcceptedSpanTheValuesAreNotCalculated) {
    Model m;
    const std::string html = m.html({{Parameter::MaterialReliabilityFactor, "0"}});
    EXPECT_TRUE(holds(html, ">—<"));
    // A refused pipe has no notes to warn with.
    Model refused;
    const std::string none =
        refused.html({{Parameter::OuterDiameter, "89"}, {Parameter::OperatingPressure, "3"}});
    EXPECT_FALSE(holds(none, "Предупреждение"));
}

} // namespace
} // namespace proletnik
