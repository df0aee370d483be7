// Reading and copying the results: a field is narrower than most values, so its
// tooltip shows the whole value, and the values go to the clipboard one or all ten.

#include "window_fixture.h"

#include "calc/result_set.h"
#include "ui/results_group.h"

#include <QAction>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>

using namespace proletnik;

namespace {

// What the command line's calculation prints for the defaults.
const char* const defaultResults =
    "Собственный вес единицы длины газопровода\t66.4241190039315\tНм\n"
    "Вес транспортиремого газа на единицу длины\t0.0002046828\tНм\n"
    "Вес снега на единицу длины газопровода\t24.92\tНм\n"
    "Вес обледенения на единицу длины газопровода\t13.0364471231158\tНм\n"
    "Ветровая нагрузка на газопровод\t24.7509\tНм\n"
    "Суммарная расчётная нагрузка\t137.655836055405\tНм\n"
    "Расчётное сопротивление материала труб\t173.913043478261\tМпа\n"
    "Максимальный пролёт газопровода (статический плюс ветровая нагрузка)\t12.2241829645187\tм\n"
    "Максимальный пролёт газопровода, в котором возможно образование "
    "конденсата\t6.49486678183351\tм\n"
    "Максимальный пролёт газопровода, на крайних опорах\t5.19589342546681\tм\n"
    "Принятый пролёт между промежуточными опорами\t6.49486678183351\tм\n"
    "Принятый крайний пролёт\t5.19589342546681\tм\n"
    "Определяющее условие\tобразование конденсата\n";

constexpr int copiedLines = ResultsGroup::RowCount + 1; // and the governing condition

QString clipboard() {
    return QGuiApplication::clipboard()->text();
}

QAction* actionWithText(QMenu* menu, const char* text) {
    for (QAction* action : menu->actions())
        if (action->text() == QString::fromUtf8(text)) return action;
    return nullptr;
}

} // namespace

class ResultsCopyTest : public WindowTest {
protected:
    ResultsGroup* group() const { return window->resultsGroup(); }
    void SetUp() override {
        WindowTest::SetUp();
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    }
};

TEST_F(ResultsCopyTest, TooltipsShowTheWholeValueWithItsUnit) {
    for (int row = 0; row < ResultCount; ++row)
        EXPECT_TRUE(group()->valueField(row)->toolTip().isEmpty())
            << "nothing computed yet, row " << row;
    window->calculate();
    struct Case {
        Result result;
        const char* tooltip;
    };
    const Case cases[] = {
        {Result::PipeWeight, "66.4241190039315 Нм"},
        {Result::GasWeight, "0.0002046828 Нм"},
        {Result::DesignResistance, "173.913043478261 Мпа"},
        {Result::SpanEnd, "5.19589342546681 м"},
    };
    for (const Case& c : cases) {
        const QLineEdit* field = group()->valueField(static_cast<int>(c.result));
        EXPECT_EQ(field->toolTip().toStdString(), c.tooltip);
        // The field itself is too narrow for the whole text: that is why the tooltip is there.
        EXPECT_LT(field->width(), field->fontMetrics().horizontalAdvance(field->text()));
    }
}

TEST_F(ResultsCopyTest, ATooltipFollowsEveryCalculation) {
    window->calculate();
    retype(Parameter::OuterDiameter, QStringLiteral("0.108"));
    window->calculate();
    const QLineEdit* field = group()->valueField(0);
    EXPECT_EQ(field->toolTip(), field->text() + " Нм");
    // A step that never succeeded shows nothing, and its tooltip offers no number.
    window.reset();
    window = std::make_unique<MainWindow>(&messages, &desktop);
    window->show();
    retype(Parameter::MaterialReliabilityFactor, QStringLiteral("0"));
    window->calculate();
    const QLineEdit* resistance = group()->valueField(static_cast<int>(Result::DesignResistance));
    EXPECT_TRUE(resistance->text().isEmpty());
    EXPECT_FALSE(resistance->toolTip().contains(QRegularExpression(QStringLiteral("[0-9]"))));
}

TEST_F(ResultsCopyTest, CopyResultsGivesTheCommandLinesText) {
    window->calculate();
    EXPECT_EQ(group()->resultsText().toStdString(), defaultResults);
    const std::unique_ptr<QMenu> menu = group()->groupMenu();
    QAction* copy = actionWithText(menu.get(), "Копировать результаты");
    ASSERT_NE(copy, nullptr);
    copy->trigger();
    EXPECT_EQ(clipboard().toStdString(), defaultResults);
}

TEST_F(ResultsCopyTest, BeforeTheFirstCalculationTheCopyHasNoValues) {
    group()->copyResults();
    const QStringList lines = clipboard().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), copiedLines);
    for (const QString& line : lines.mid(0, ResultsGroup::RowCount)) {
        const QStringList cells = line.split(QLatin1Char('\t'));
        ASSERT_EQ(cells.size(), 3) << line.toStdString();
        EXPECT_TRUE(cells[1].isEmpty()) << "the 0 the field shows at start is no result";
    }
    EXPECT_EQ(lines.back(), "Определяющее условие\t");
}

TEST_F(ResultsCopyTest, CtrlCInAResultFieldCopiesThemAll) {
    window->calculate();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    for (const int row : {0, 6, 9, ResultsGroup::AcceptedEndSpanRow}) {
        QGuiApplication::clipboard()->setText(QStringLiteral("before"));
        QLineEdit* field = group()->valueField(row);
        field->setFocus();
        field->setSelection(0, 3); // even with a part of the value selected
        QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
        EXPECT_EQ(clipboard().toStdString(), defaultResults) << row;
    }
    // Ctrl+C in an input field still copies what is selected there.
    ParameterEdit* input = edit(Parameter::OuterDiameter);
    input->setFocus();
    input->selectAll();
    QTest::keyClick(input, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clipboard(), "0.089");
}

TEST_F(ResultsCopyTest, AFieldsMenuCopiesItsOneValue) {
    {
        const std::unique_ptr<QMenu> menu = group()->valueMenu(0);
        QAction* one = actionWithText(menu.get(), "Копировать значение");
        ASSERT_NE(one, nullptr);
        EXPECT_FALSE(one->isEnabled()) << "no value before the first calculation";
    }
    window->calculate();
    for (const int row : {1, 7, ResultsGroup::AcceptedSpanRow}) {
        const std::unique_ptr<QMenu> menu = group()->valueMenu(row);
        ASSERT_EQ(menu->actions().size(), 2);
        EXPECT_EQ(menu->actions()[0]->text(), "Копировать значение");
        EXPECT_EQ(menu->actions()[1]->text(), "Копировать результаты");
        menu->actions()[0]->trigger();
        EXPECT_EQ(clipboard(), group()->valueField(row)->text()) << row;
        menu->actions()[1]->trigger();
        EXPECT_EQ(clipboard().toStdString(), defaultResults) << row;
    }
    EXPECT_EQ(clipboard().count(QLatin1Char('\n')), copiedLines);
}

TEST_F(ResultsCopyTest, TheRightButtonOpensTheseMenus) {
    window->calculate();
    // The menu runs its own loop: read and use it from there.
    auto rightClick = [](QWidget* widget, const char* choice) {
        QStringList shown;
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) return;
            for (QAction* action : menu->actions())
                shown << action->text();
            if (QAction* chosen = actionWithText(menu, choice)) chosen->trigger();
            menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                                widget->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(widget, &event);
        return shown;
    };
    EXPECT_EQ(rightClick(group()->valueField(2), "Копировать значение"),
              (QStringList{"Копировать значение", "Копировать результаты"}));
    EXPECT_EQ(clipboard(), "24.92");
    EXPECT_EQ(rightClick(group()->captionLabel(4), "Копировать результаты"),
              QStringList{"Копировать результаты"});
    EXPECT_EQ(clipboard().toStdString(), defaultResults);
}
