// The window from the keyboard: Enter, Ctrl+P and F1, the order in which Tab walks
// the controls, and what an emptied field offers to the next keystroke.

#include "window_fixture.h"

#include "ui/calculation_notes.h"
#include "ui/gradient_progress_bar.h"
#include "ui/information_window.h"
#include "ui/results_group.h"
#include "ui/site_button.h"
#include "ui/support_page.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>

using namespace proletnik;

namespace {

class KeyboardTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        // With an address the site button takes its turn; without one it is disabled.
        window->setSiteUrl(QUrl(QStringLiteral("https://example.org/")));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Presses Tab from `start` until the focus comes back to it, and lists where it went.
    static std::vector<QWidget*> tabWalk(QWidget* start) {
        start->setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> walk{QApplication::focusWidget()};
        for (int step = 0; step < 100; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == walk.front()) break;
            walk.push_back(QApplication::focusWidget());
        }
        return walk;
    }

    // After a page's controls: the two buttons, then, once there are results to see, the
    // twelve values, «Печать» and the notes' «вдоль стен зданий».
    std::vector<QWidget*> fieldsAndButtons(bool calculated = false) const {
        std::vector<QWidget*> rest{window->calculateButton(), window->siteButton()};
        if (!calculated) return rest;
        for (int row = 0; row < ResultsGroup::RowCount; ++row)
            rest.push_back(window->resultsGroup()->valueField(row));
        rest.push_back(window->printButton());
        rest.push_back(window->calculationNotes()->alongWalls());
        return rest;
    }

    void ctrlP() const { QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier); }
};

} // namespace

TEST_F(KeyboardTest, EnterInAnyFieldCalculates) {
    QSignalSpy calculated(window.get(), &MainWindow::calculated);
    int expected = 0;
    for (const Parameter parameter :
         {Parameter::OuterDiameter, Parameter::SlopeFactor, Parameter::TerrainFactor,
          Parameter::SoilConditionFactor, Parameter::SnowLoad, Parameter::WindPressure}) {
        chooseTab(parameterInfo(parameter).page == ParameterPage::InputData ? 0 : 1);
        for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
            QTest::keyClick(edit(parameter), key);
            EXPECT_EQ(calculated.count(), ++expected) << parameterInfo(parameter).name;
        }
    }
    EXPECT_TRUE(window->printButton()->isVisible());
    EXPECT_EQ(window->resultsGroup()->valueField(0)->text(), "66.4241190039315");
}

TEST_F(KeyboardTest, EnterCalculatesWhatWasJustTyped) {
    retype(Parameter::OuterDiameter, QStringLiteral("0.108"));
    QTest::keyClick(edit(Parameter::OuterDiameter), Qt::Key_Return);
    const QString byEnter = window->resultsGroup()->resultsText();
    window->calculate(); // the same inputs again, by the button's command
    EXPECT_EQ(window->resultsGroup()->resultsText(), byEnter);
    EXPECT_NE(window->resultsGroup()->valueField(0)->text(), "66.4241190039315")
        << "the default pipe's weight";
}

TEST_F(KeyboardTest, CtrlPPrintsOnlyOncePrintIsVisible) {
    QSignalSpy print(window.get(), &MainWindow::printRequested);
    ctrlP();
    EXPECT_EQ(print.count(), 0) << "nothing to print before the first calculation";
    QTest::keyClick(edit(Parameter::OuterDiameter), Qt::Key_Return);
    finishGrowth();
    ctrlP();
    EXPECT_EQ(print.count(), 1);
    // From any control of the window, the results included.
    window->resultsGroup()->valueField(9)->setFocus();
    QTest::keyClick(window->resultsGroup()->valueField(9), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(print.count(), 2);
}

TEST_F(KeyboardTest, F1OpensTheHelp) {
    EXPECT_FALSE(window->helpWindow()->isVisible());
    QTest::keyClick(edit(Parameter::WallThickness), Qt::Key_F1);
    EXPECT_TRUE(window->helpWindow()->isVisible());
    EXPECT_FALSE(window->licenceWindow()->isVisible());
    EXPECT_EQ(window->helpAction()->shortcut(), QKeySequence(Qt::Key_F1));
}

TEST_F(KeyboardTest, TabFollowsTheInputPageTopToBottomThenTheButtons) {
    InputDataPage* page = window->inputDataPage();
    auto field = [page](int position) -> QWidget* { return page->edit(position); };
    // Row by row as the page shows them; the steel-grade list is disabled and skipped.
    std::vector<QWidget*> expected{window->tabBar(),
                                   field(0),
                                   field(1),
                                   field(2),
                                   field(3),
                                   field(4),
                                   page->slopeSelector(),
                                   field(5),
                                   field(7),
                                   page->terrainSelector(),
                                   field(8),
                                   field(6),
                                   field(9),
                                   field(10),
                                   field(11)};
    for (QWidget* w : fieldsAndButtons())
        expected.push_back(w);
    EXPECT_EQ(tabWalk(window->tabBar()), expected);

    window->calculate();
    finishGrowth();
    expected.resize(expected.size() - 2);
    for (QWidget* w : fieldsAndButtons(true))
        expected.push_back(w);
    EXPECT_EQ(tabWalk(window->tabBar()), expected);
}

TEST_F(KeyboardTest, TabFollowsTheOtherPagesToo) {
    chooseTab(1);
    std::vector<QWidget*> expected{window->tabBar()};
    for (int position = 0; position < 12; ++position)
        if (window->coefficientsPage()->edit(position)->isEnabled()) // the fixed ones are not
            expected.push_back(window->coefficientsPage()->edit(position));
    for (QWidget* w : fieldsAndButtons())
        expected.push_back(w);
    EXPECT_EQ(tabWalk(window->tabBar()), expected);

    chooseTab(2);
    expected = {window->tabBar(), window->supportPage()->table()};
    for (QWidget* w : fieldsAndButtons())
        expected.push_back(w);
    EXPECT_EQ(tabWalk(window->tabBar()), expected);
}

TEST_F(KeyboardTest, ThePrintButtonJoinsTheTabOrderOnlyOnceItIsVisible) {
    EXPECT_FALSE(window->printButton()->isVisible());
    EXPECT_FALSE(window->progressBar()->isVisible());
    // Tab all the way round and Space wherever it stops: no sheet is ever written.
    QSignalSpy print(window.get(), &MainWindow::printRequested);
    for (QWidget* stop : tabWalk(window->tabBar())) {
        EXPECT_NE(stop, window->printButton());
        EXPECT_NE(stop, window->progressBar());
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), window->siteButton()) << "the results are not in view";
    EXPECT_EQ(print.count(), 0);

    window->calculate();
    finishGrowth();
    const std::vector<QWidget*> walk = tabWalk(window->tabBar());
    // The print button after the results, then the choice «вдоль стен зданий» of the notes.
    ASSERT_GE(walk.size(), 2u);
    EXPECT_EQ(walk[walk.size() - 2], window->printButton()) << "after the results";
    EXPECT_EQ(walk.back(), window->calculationNotes()->alongWalls()) << "the last stop";
    QTest::keyClick(window->printButton(), Qt::Key_Space);
    EXPECT_EQ(print.count(), 1);
    EXPECT_EQ(window->progressBar()->focusPolicy(), Qt::NoFocus);
}

TEST_F(KeyboardTest, ADisabledSiteButtonIsPassedOver) {
    window->setSiteUrl(QUrl());
    const std::vector<QWidget*> walk = tabWalk(window->tabBar());
    EXPECT_EQ(std::count(walk.begin(), walk.end(), window->siteButton()), 0);
    EXPECT_EQ(std::count(walk.begin(), walk.end(), window->calculateButton()), 1);
}

TEST_F(KeyboardTest, AnEmptiedFieldsZeroGivesWayToWhatIsTyped) {
    struct Case {
        const char* name;
        std::vector<Qt::Key> emptying;
        const char* typed;
        const char* text;
    };
    const Case cases[] = {
        {"backspace over all", {Qt::Key_Backspace}, "0.108", "0.108"},
        {"delete over all", {Qt::Key_Delete}, "5", "5"},
        {"a letter is still refused", {Qt::Key_Backspace}, "x", "0"},
        {"minus", {Qt::Key_Backspace}, "-2", "-2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ParameterEdit* box = edit(Parameter::OuterDiameter);
        box->setFocus();
        box->selectAll();
        for (const Qt::Key key : c.emptying)
            QTest::keyClick(box, key);
        EXPECT_EQ(box->text(), "0");
        EXPECT_EQ(box->selectedText(), "0");
        type(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box->text().toStdString(), c.text);
        EXPECT_EQ(box->field().text(), c.text);
    }
    // Backspacing a text away one character at a time ends the same way.
    ParameterEdit* box = edit(Parameter::WallThickness);
    box->setFocus();
    box->end(false);
    for (int i = 0; i < 6; ++i)
        QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "0");
    EXPECT_EQ(box->selectedText(), "0");
    type(box, QStringLiteral("0.004"));
    EXPECT_EQ(box->text(), "0.004");
}
