// The main window: its settings at start, the tabs, the commands and the growth that
// uncovers the results.

#include "window_fixture.h"

#include "calc/real_to_text.h"
#include "calc/result_set.h"
#include "ui/gradient_progress_bar.h"
#include "ui/look.h"
#include "ui/results_group.h"
#include "ui/site_button.h"
#include "ui/support_page.h"
#include "ui/window_growth.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QToolTip>

using namespace proletnik;

TEST_F(WindowTest, StartsCompactAtItsPlaceWithItsSettings) {
    EXPECT_EQ(window->windowTitle(), "Пролетник. Версия 1.2");
    EXPECT_FALSE(window->windowIcon().isNull());
    EXPECT_EQ(window->frameGeometry(), MainWindow::StartGeometry);
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "the user cannot resize it";
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    // Compact: the results are cut off, the print button and the progress bar out of reach.
    const QWidget* client = window->centralWidget();
    EXPECT_GT(window->printButton()->y(), client->height());
    EXPECT_GT(window->progressBar()->y(), client->height());
    EXPECT_LT(window->resultsGroup()->y(), client->height());
    EXPECT_LE(window->calculateButton()->geometry().bottom(), client->height());
    EXPECT_TRUE(window->inputDataPage()->isVisible());
}

TEST_F(WindowTest, EveryStartLooksTheSame) {
    window->move(300, 300);
    window.reset();
    window = std::make_unique<MainWindow>(&messages, &desktop);
    window->show();
    EXPECT_EQ(window->frameGeometry(), MainWindow::StartGeometry);
}

TEST_F(WindowTest, TabsBringTheirPageToTheFront) {
    // Each sequence starts on the input-data page; a repeat of the current tab is no choice.
    const std::vector<std::vector<int>> sequences = {
        {1, 2, 0}, {2, 1, 0, 2}, {2, 0, 1, 0, 1, 2, 1}, {1, 0, 2, 0, 2, 1}};
    for (const auto& sequence : sequences) {
        chooseTab(0);
        for (const int tab : sequence) {
            chooseTab(tab);
            for (int page = 0; page < 3; ++page)
                EXPECT_EQ(window->page(page)->isVisible(), page == tab)
                    << "page " << page << " after tab " << tab;
            // In front of its siblings, too.
            const QObjectList& siblings = window->content()->children();
            const auto front = std::find_if(siblings.rbegin(), siblings.rend(), [&](QObject* o) {
                return o == window->page(0) || o == window->page(1) || o == window->page(2);
            });
            EXPECT_EQ(*front, window->page(tab));
            EXPECT_NE(window->page(tab)->parentWidget(), window->tabBar());
        }
    }
}

TEST_F(WindowTest, ResultsShowZeroUntilTheFirstCalculation) {
    for (int row = 0; row < ResultCount; ++row)
        EXPECT_EQ(window->resultsGroup()->valueField(row)->text(), "0") << row;
}

TEST_F(WindowTest, CalculateShowsTheModelsTexts) {
    QSignalSpy calculated(window.get(), &MainWindow::calculated);
    QTest::mouseClick(window->calculateButton(), Qt::LeftButton);
    EXPECT_EQ(calculated.count(), 1);
    EXPECT_TRUE(messages.messages.empty());
    const ResultSet& results = window->model().results();
    for (int row = 0; row < ResultCount; ++row) {
        ASSERT_TRUE(results.value(row)) << row;
        EXPECT_EQ(window->resultsGroup()->valueField(row)->text().toStdString(),
                  RealToText(*results.value(row)))
            << row;
    }
    // A value the user can check by hand: 0.8 of the condensate span.
    EXPECT_EQ(*results.value(Result::SpanEnd), 0.8 * *results.value(Result::SpanCondensate));
}

TEST_F(WindowTest, AFailingCalculationReportsEachFailingStep) {
    // No material reliability: the design resistance divides by zero, and the strength
    // span, which needs it, has no value either, without a box of its own.
    retype(Parameter::MaterialReliabilityFactor, QStringLiteral("0"));
    window->calculate();
    const MessageLog::Message failure{"Проверьте правильность исходных данных!", "ОШИБКА!!!",
                                      MessageIcon::None};
    EXPECT_EQ(messages.messages, std::vector<MessageLog::Message>(1, failure));
    for (int row = 0; row < ResultCount; ++row) {
        const bool failed = row == static_cast<int>(Result::DesignResistance) ||
                            row == static_cast<int>(Result::SpanStrength);
        EXPECT_EQ(window->resultsGroup()->valueField(row)->text().isEmpty(), failed) << row;
    }
}

TEST_F(WindowTest, AFailedStepShowsNoEarlierValue) {
    window->calculate();
    retype(Parameter::MaterialReliabilityFactor, QStringLiteral("0"));
    window->calculate();
    EXPECT_EQ(messages.messages.size(), 1u);
    for (const Result failed : {Result::DesignResistance, Result::SpanStrength})
        EXPECT_EQ(window->resultsGroup()->valueField(static_cast<int>(failed))->text(), QString());
}

TEST_F(WindowTest, ResultFieldsKeepTheirCaret) {
    QLineEdit* field = window->resultsGroup()->valueField(0);
    window->calculate();
    field->setCursorPosition(3);
    window->calculate();
    EXPECT_EQ(field->cursorPosition(), 3);
    EXPECT_TRUE(field->isReadOnly());
}

TEST_F(WindowTest, TheGrowthRunsWhileTheCalculationsBoxIsOpen) {
    // The box's own event loop dispatches the growth timer, so the growth must be
    // under way before the calculation shows its first box.
    retype(Parameter::SoilConditionFactor, QStringLiteral("0")); // two spans of 0
    std::vector<bool> running;
    messages.whileShown = [&] { running.push_back(window->growthTimer().isActive()); };
    window->calculate();
    EXPECT_EQ(running, std::vector<bool>(2, true));
}

TEST_F(WindowTest, AGrowthRaisesTheWindowTwoPixelsATick) {
    window->calculate();
    window->growthTimer().stop();
    for (int tick = 1; tick <= WindowGrowth::TickCount; ++tick) {
        window->growth().tick();
        ASSERT_EQ(outerHeight(), WindowGrowth::LowestHeight + 2 * tick) << "tick " << tick;
        ASSERT_EQ(window->frameGeometry().top(), MainWindow::StartGeometry.top());
    }
    EXPECT_FALSE(window->growth().isRunning());
    EXPECT_EQ(outerHeight(), 818);
    const QWidget* client = window->centralWidget();
    EXPECT_LE(window->printButton()->geometry().bottom(), client->height());
    EXPECT_LE(window->progressBar()->geometry().bottom(), client->height());
    EXPECT_LE(window->resultsGroup()->geometry().bottom(), client->height());
}

TEST_F(WindowTest, ACalculationAtRestDropsTheWindowAndGrowsItAgain) {
    window->calculate();
    finishGrowth();
    window->calculate();
    window->growthTimer().stop();
    window->growth().tick();
    EXPECT_EQ(outerHeight(), 440);
    finishGrowth();
    EXPECT_EQ(outerHeight(), 818);
}

TEST_F(WindowTest, ACalculationDuringAGrowthStillEndsFullyGrown) {
    for (const int ticksBefore : {1, 81, 120, 189}) {
        window->calculate();
        window->growthTimer().stop();
        for (int tick = 0; tick < ticksBefore; ++tick)
            window->growth().tick();
        window->calculate();
        window->growthTimer().stop();
        int previous = outerHeight();
        while (window->growth().isRunning()) {
            window->growth().tick();
            ASSERT_GT(outerHeight(), previous) << ticksBefore << " ticks in";
            previous = outerHeight();
        }
        EXPECT_EQ(outerHeight(), 818) << ticksBefore << " ticks in";
    }
}

TEST_F(WindowTest, TheGrowthTimerTicksEveryMillisecond) {
    window->calculate();
    EXPECT_TRUE(window->growthTimer().isActive());
    EXPECT_EQ(window->growthTimer().interval(), 1);
    finishGrowth();
    EXPECT_FALSE(window->growthTimer().isActive());
}

TEST_F(WindowTest, PrintAsksForTheReport) {
    QSignalSpy print(window.get(), &MainWindow::printRequested);
    window->calculate();
    finishGrowth();
    QTest::mouseClick(window->printButton(), Qt::LeftButton);
    EXPECT_EQ(print.count(), 1);
    EXPECT_EQ(window->printButton()->toolTip(), "Вывод на печать результатов расчета");
}

TEST_F(WindowTest, ProgressIsClampedToTheBarsRange) {
    struct Case {
        int given;
        int shown;
    };
    for (const Case c : {Case{5, 5}, Case{28, 28}, Case{29, 28}, Case{1000, 28}, Case{-1, 0},
                         Case{0, 0}, Case{14, 14}}) {
        window->setProgress(c.given);
        EXPECT_EQ(window->progressBar()->value(), c.shown) << c.given;
    }
}

TEST_F(WindowTest, TheSiteButtonOpensTheAddressTheProgramWasBuiltWith) {
    // Whatever the build chose: an address enables the button, none leaves it disabled.
    EXPECT_EQ(window->siteUrl(), MainWindow::builtInSiteUrl());
    EXPECT_EQ(window->siteButton()->isEnabled(), !MainWindow::builtInSiteUrl().isEmpty());
    window->setSiteUrl(QUrl(QStringLiteral("https://example.org/proletnik")));
    EXPECT_TRUE(window->siteButton()->isEnabled());
    QTest::mouseClick(window->siteButton(), Qt::LeftButton);
    EXPECT_EQ(desktop.opened,
              std::vector<QUrl>{QUrl(QStringLiteral("https://example.org/proletnik"))});
    EXPECT_EQ(window->siteButton()->text(), "Стальвектор");
    EXPECT_EQ(window->siteButton()->toolTip(), "Нажав на кнопку вы попадете на наш сайт");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(WindowTest, WithoutAWebAddressTheSiteButtonIsDisabledAndOpensNothing) {
    for (const char* address : {"", "file:///etc/passwd", "javascript:alert(1)", "https://"}) {
        window->setSiteUrl(QUrl(QString::fromUtf8(address)));
        EXPECT_FALSE(window->siteButton()->isEnabled()) << address;
        EXPECT_EQ(window->siteButton()->toolTip(), "Нажав на кнопку вы попадете на наш сайт");
        QTest::mouseClick(window->siteButton(), Qt::LeftButton);
        window->siteButton()->click(); // even a click the program makes itself
        QTest::keyClick(window->siteButton(), Qt::Key_Space);
    }
    EXPECT_TRUE(desktop.opened.empty());
    // It looks disabled: no navy text, as an enabled one has.
    auto hasNavy = [](const QImage& image) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == look::navy) return true;
        return false;
    };
    EXPECT_FALSE(hasNavy(window->siteButton()->grab().toImage()));
    window->setSiteUrl(QUrl(QStringLiteral("https://example.org/")));
    EXPECT_TRUE(hasNavy(window->siteButton()->grab().toImage()));
    // Its tooltip still says where it would lead.
    window->setSiteUrl(QUrl());
    QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), window->siteButton()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(window->siteButton(), &help);
    EXPECT_EQ(QToolTip::text(), "Нажав на кнопку вы попадете на наш сайт");
}

// While the window grows, a picture of its content stands over the controls so that a step
// paints no control; it shows what the controls show, takes no click, and goes with the last step.
TEST_F(WindowTest, TheGrowthsPictureShowsTheContentAndGoesWithTheLastStep) {
    EXPECT_FALSE(window->showsGrowthPicture());
    window->calculate();
    window->growthTimer().stop();
    EXPECT_FALSE(window->showsGrowthPicture()) << "drawn on the first step, not in the click";
    window->growth().tick();
    ASSERT_TRUE(window->showsGrowthPicture());
    // What the window shows: the viewport with the picture over the content.
    const QImage during = window->scroller()->viewport()->grab().toImage();
    QSignalSpy calculated(window.get(), &MainWindow::calculated);
    QTest::mouseClick(window->calculateButton(), Qt::LeftButton);
    EXPECT_EQ(calculated.count(), 1) << "a click reaches the button under the picture";
    finishGrowth();
    EXPECT_FALSE(window->showsGrowthPicture());
    const QImage after = window->scroller()->viewport()->grab().toImage();
    // The picture was of the grown content: what it showed is what the controls show now.
    ASSERT_GE(after.height(), during.height());
    EXPECT_EQ(during, after.copy(0, 0, during.width(), during.height()));
}
