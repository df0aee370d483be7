// The menu bar: «Файл», «Расчёт» and the two information windows, every item in view at the
// window's width, whatever the display scaling.

#include "window_fixture.h"

#include "ui/information_window.h"
#include "ui/span_table_window.h"
#include "ui/support_layout_window.h"

#include <QMenu>
#include <QSignalSpy>
#include <QToolButton>

using namespace proletnik;

namespace {

QStringList itemTexts(const QMenu* menu) {
    QStringList items;
    for (const QAction* action : menu->actions())
        if (!action->isSeparator()) items << action->text();
    return items;
}

// Its tests run at every display scaling of the laptop screen too.
class MenuBarTest : public WindowTest {};

} // namespace

TEST_F(WindowTest, TheMenuBarHoldsTheFileAndCalculationMenusThenTheInformationItems) {
    const QList<QAction*> bar = window->menuBar()->actions();
    ASSERT_EQ(bar.size(), 4);
    EXPECT_EQ(bar[0]->menu(), window->fileMenu());
    EXPECT_EQ(bar[0]->text(), "Файл");
    EXPECT_EQ(bar[1]->menu(), window->calculationMenu());
    EXPECT_EQ(bar[1]->text(), "Расчёт");
    EXPECT_EQ(bar[2], window->helpAction());
    EXPECT_EQ(bar[2]->text(), "О программе");
    EXPECT_EQ(bar[3], window->licenceAction());
    EXPECT_EQ(bar[3]->text(), "Лицензионное соглашение");

    EXPECT_EQ(itemTexts(window->fileMenu()),
              (QStringList{"Открыть…", "Сохранить", "Сохранить как…", "Сведения о расчёте…"}));
    EXPECT_EQ(window->openAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    EXPECT_EQ(window->saveAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+S")));
    EXPECT_EQ(window->saveAsAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+Shift+S")));

    const QList<QAction*> commands = window->calculationMenu()->actions();
    ASSERT_GE(commands.size(), 5);
    EXPECT_EQ(commands[0], window->calculateAction());
    EXPECT_EQ(commands[1], window->printAction());
    EXPECT_EQ(commands[2], window->spanTableAction());
    EXPECT_EQ(commands[3], window->supportLayoutAction());
    EXPECT_EQ(commands[4], window->pdfAction());
    // Enter is shown beside «Расчитать»; the fields themselves calculate on it.
    EXPECT_EQ(window->calculateAction()->text(), "Расчитать\tEnter");
    EXPECT_EQ(window->printAction()->text(), "Печать");
    EXPECT_EQ(window->printAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(window->spanTableAction()->text(), "Таблица пролётов");
    EXPECT_EQ(window->spanTableAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+T")));
    EXPECT_EQ(window->supportLayoutAction()->text(), "Раскладка опор");
    EXPECT_EQ(window->supportLayoutAction()->shortcut(), QKeySequence(QStringLiteral("Ctrl+L")));
    EXPECT_EQ(window->pdfAction()->text(), "Сохранить лист PDF…");
}

TEST_F(WindowTest, TheCalculationMenuCommandsDoWhatTheySay) {
    QSignalSpy calculated(window.get(), &MainWindow::calculated);
    window->calculateAction()->trigger();
    EXPECT_EQ(calculated.count(), 1);
    finishGrowth();

    QSignalSpy printed(window.get(), &MainWindow::printRequested);
    window->printAction()->trigger();
    EXPECT_EQ(printed.count(), 1);

    EXPECT_FALSE(window->spanTableWindow()->isVisible());
    window->activateWindow(); // shortcuts work in the active window
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(edit(Parameter::OuterDiameter), Qt::Key_T, Qt::ControlModifier);
    EXPECT_TRUE(window->spanTableWindow()->isVisible());

    EXPECT_FALSE(window->supportLayoutWindow()->isVisible());
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(edit(Parameter::OuterDiameter), Qt::Key_L, Qt::ControlModifier);
    EXPECT_TRUE(window->supportLayoutWindow()->isVisible());
}

// No item hides behind the bar's "»".
TEST_F(MenuBarTest, EveryItemIsInViewAtTheWindowsWidth) {
    QMenuBar* bar = window->menuBar();
    const auto* more = bar->findChild<QToolButton*>(QStringLiteral("qt_menubar_ext_button"));
    EXPECT_TRUE(!more || !more->isVisible()) << "the overflow button is shown";
    for (QAction* action : bar->actions()) {
        const QRect box = bar->actionGeometry(action);
        EXPECT_FALSE(box.isEmpty()) << action->text().toStdString();
        EXPECT_TRUE(bar->rect().contains(box)) << action->text().toStdString();
    }
}
