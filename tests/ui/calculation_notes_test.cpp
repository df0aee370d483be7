// The notes under the results: what a calculation warns about, that dynamic stability is not
// part of the accepted span, and the choice «вдоль стен зданий», on the real window.

#include "window_fixture.h"

#include "calc/dynamic_stability.h"
#include "calc/input_selectors.h"
#include "ui/calculation_notes.h"
#include "ui/parameter_edit.h"
#include "ui/results_group.h"

#include <QCheckBox>
#include <QTest>

namespace proletnik {
namespace {

class CalculationNotesTest : public WindowTest {
protected:
    CalculationNotes& notes() const { return *window->calculationNotes(); }
};

TEST_F(CalculationNotesTest, AfterACalculationTheNotesSayWhatTheAcceptedSpanDoesNotCover) {
    EXPECT_FALSE(notes().isVisible()) << "nothing to say before a calculation";
    window->calculate();
    finishGrowth();
    ASSERT_TRUE(notes().isVisible());
    const QString text = notes().notesText();
    EXPECT_TRUE(text.contains(QStringLiteral(
        "Динамическая устойчивость не проверялась: требуется для открытых участков трассы")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("5.79057418223052 Гц"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("2.57680551109258 м/с"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("справочно: в суммарную нагрузку не входит")));
    EXPECT_FALSE(notes().showsWarnings());
}

TEST_F(CalculationNotesTest, APressureBeyondTheCodesScopeIsWarnedAboutUnderTheResults) {
    retype(Parameter::OperatingPressure, QStringLiteral("1.6"));
    window->calculate();
    finishGrowth();
    EXPECT_TRUE(notes().showsWarnings());
    EXPECT_TRUE(notes().notesText().contains(
        QStringLiteral("Значение поля «Рабочее давление в газопроводе» 1,6 МПа больше 1,2 МПа")))
        << notes().notesText().toStdString();
    EXPECT_GE(notes().geometry().top(), window->resultsGroup()->geometry().bottom());
    // The results are there all the same.
    EXPECT_FALSE(window->resultsGroup()->valueField(9)->text().isEmpty());
}

TEST_F(CalculationNotesTest, AlongWallsTheCheckIsNotRequired) {
    window->calculate();
    finishGrowth();
    notes().alongWalls()->click();
    EXPECT_EQ(window->model().selectors().route(), Route::Walls);
    // The notes on show belong to the other route until the next calculation.
    EXPECT_TRUE(window->resultsGroup()->isOutOfDate());
    EXPECT_TRUE(window->isModified());
    window->calculate();
    EXPECT_TRUE(notes().notesText().contains(QStringLiteral(
        "для газопроводов, проложенных вдоль стен зданий и сооружений, не требуется")))
        << notes().notesText().toStdString();
}

// Once the growth has ended the window shows the notes too.
TEST_F(CalculationNotesTest, TheGrownWindowShowsTheNotes) {
    window->calculate();
    finishGrowth();
    EXPECT_EQ(outerHeight(), WindowGrowth::GrownHeight);
    window->uncoverNotes();
    const QWidget* client = window->centralWidget();
    EXPECT_LE(notes().geometry().bottom(), client->height())
        << notes().geometry().bottom() << " > " << client->height();
    EXPECT_GT(outerHeight(), WindowGrowth::GrownHeight);
}

// Millimetres typed for metres: no results, one box with the value meant, the field framed with
// why until its text changes.
TEST_F(CalculationNotesTest, AValueThatCanBeNoPipeIsRefusedAndItsFieldFramed) {
    retype(Parameter::OuterDiameter, QStringLiteral("89"));
    window->calculate();
    const QString hint = QStringLiteral("Наружный диаметр газопровода задаётся в метрах: 89 м вне "
                                        "0,010–1,420 м. Возможно, 0,089 м?");
    ASSERT_FALSE(messages.messages.empty());
    EXPECT_EQ(QString::fromStdString(messages.messages.back().text), hint);
    EXPECT_TRUE(window->resultsGroup()->valueField(9)->text().isEmpty());
    ParameterEdit* diameter = window->parameterEdit(Parameter::OuterDiameter);
    EXPECT_TRUE(diameter->isMarkedRefused());
    EXPECT_EQ(diameter->toolTip(), hint);
    EXPECT_FALSE(notes().showsWarnings());
    retype(Parameter::OuterDiameter, QStringLiteral("0.089"));
    EXPECT_FALSE(diameter->isMarkedRefused());
    EXPECT_TRUE(diameter->toolTip().isEmpty());
}

} // namespace
} // namespace proletnik
