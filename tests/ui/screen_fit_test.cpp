// The window on screens of every size and scaling: where it fits, it is exactly as
// laid out; where it does not, it stays within the screen's free area and its content
// scrolls, and pictures stay sharp on scaled screens. ctest runs the Screen tests on a
// 1366 x 768 screen at 100, 125, 150 and 200 %, on a 1280 x 720 screen at 125 % and on the
// large test screen.

#include "window_fixture.h"

#include "ui/desktop_setup.h"
#include "ui/gradient_progress_bar.h"
#include "ui/information_window.h"
#include "ui/results_group.h"
#include "ui/screen_fit.h"
#include "ui/window_growth.h"

#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <cmath>
#include <map>
#include <optional>

using namespace proletnik;

TEST(ScreenFitRule, MovesAndCutsOnlyWhatDoesNotFit) {
    constexpr int bar = 16;
    struct Case {
        const char* name;
        QRect wanted;
        QRect area;
        QRect outer;
        bool vertical;
        bool horizontal;
    };
    // clang-format off
    const Case cases[] = {
        {"fits", {20, 105, 429, 740}, {0, 0, 1920, 1080}, {20, 105, 429, 740}, false, false},
        {"fits exactly", {0, 0, 429, 740}, {0, 0, 429, 740}, {0, 0, 429, 740}, false, false},
        {"moves up", {20, 105, 429, 740}, {0, 0, 1366, 768}, {20, 28, 429, 740}, false, false},
        {"above a taskbar", {20, 105, 429, 740}, {0, 0, 1366, 728}, {20, 0, 429 + bar, 728}, true, false},
        {"panel at the top", {20, 10, 429, 437}, {0, 30, 1366, 738}, {20, 30, 429, 437}, false, false},
        {"moves left", {700, 105, 429, 437}, {0, 0, 1000, 800}, {571, 105, 429, 437}, false, false},
        {"too narrow", {20, 105, 429, 437}, {0, 0, 400, 800}, {0, 105, 400, 437 + bar}, false, true},
        {"too small both ways", {20, 105, 429, 740}, {0, 0, 300, 200}, {0, 0, 300, 200}, true, true},
        {"narrow once the bar is in", {20, 105, 429, 740}, {0, 0, 440, 500}, {0, 0, 440, 500}, true, true},
        {"a second screen", {20, 105, 429, 740}, {1920, 0, 1366, 768}, {1920, 28, 429, 740}, false, false},
        {"no screen", {20, 105, 429, 740}, {}, {20, 105, 429, 740}, false, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        const ScreenFit fit = fitWithin(c.wanted, c.area, bar);
        EXPECT_EQ(fit.outer, c.outer) << c.name;
        EXPECT_EQ(fit.scrollsVertically, c.vertical) << c.name;
        EXPECT_EQ(fit.scrollsHorizontally, c.horizontal) << c.name;
        if (!c.area.isEmpty()) {
            EXPECT_TRUE(c.area.contains(fit.outer)) << c.name;
        }
    }
}

namespace {

struct Placement {
    QRect outer; // the width without a scroll bar; one is added where the window scrolls
    bool scrolls;
};

struct ScreenCase {
    Placement start;
    Placement grown;
};

// Free area of the test screen in logical pixels (the 1366 x 768 screen at 100, 125,
// 150 and 200 %, and the large screen) and where the window must be on it.
// clang-format off
const std::map<std::pair<int, int>, ScreenCase> knownScreens = {
    {{1920, 1080}, {{{20, 105, 429, 437}, false}, {{20, 105, 429, 818}, false}}},
    // Too short for the window grown downwards: the results stand beside the pages.
    {{1366, 768},  {{{20, 105, 429, 437}, false}, {{20, 105, 834, 445}, false}}},
    {{1093, 614},  {{{20, 105, 429, 437}, false}, {{20, 105, 834, 445}, false}}},
    {{911, 512},   {{{20, 75, 429, 437}, false},  {{20, 67, 834, 445}, false}}},
    {{1024, 576},  {{{20, 105, 429, 437}, false}, {{20, 105, 834, 445}, false}}},
    {{683, 384},   {{{20, 0, 429, 384}, true},    {{20, 0, 429, 384}, true}}},
};
// clang-format on

} // namespace

class ScreenTest : public WindowTest {
protected:
    QRect area() const { return window->screen()->availableGeometry(); }

    std::optional<ScreenCase> known() const {
        const auto found = knownScreens.find({area().width(), area().height()});
        if (found == knownScreens.end()) return std::nullopt;
        return found->second;
    }

    void expectPlacement(const Placement& expected, const char* when) const {
        const int bar = window->scroller()->verticalScrollBar()->sizeHint().width();
        QRect outer = expected.outer;
        if (expected.scrolls) outer.setWidth(outer.width() + bar);
        EXPECT_EQ(window->frameGeometry(), outer) << when;
        EXPECT_EQ(window->scroller()->verticalScrollBar()->isVisible(), expected.scrolls) << when;
        EXPECT_FALSE(window->scroller()->horizontalScrollBar()->isVisible()) << when;
    }

    // The outer size of the grown window where the results stand now.
    QSize grownSize() const {
        return window->resultsPlace() == MainWindow::ResultsPlace::Beside
                   ? MainWindow::BesideGrownSize
                   : QSize(MainWindow::StartGeometry.width(), WindowGrowth::GrownHeight);
    }

    // Whatever the screen: within its free area, and the content as large as the window
    // would show it on a screen large enough.
    void expectWithinTheScreen(QSize wanted, const char* when) const {
        EXPECT_TRUE(area().contains(window->frameGeometry()))
            << when << ": " << window->frameGeometry().height();
        const QSize chrome = window->frameGeometry().size() - window->scroller()->size();
        EXPECT_EQ(window->content()->size(), wanted - chrome) << when;
        const bool fits = wanted.height() <= area().height();
        EXPECT_EQ(window->scroller()->verticalScrollBar()->isVisible(), !fits) << when;
        if (fits) {
            EXPECT_EQ(window->frameGeometry().size(), wanted) << when;
        }
    }

    // Whether all of `widget` can be seen in the window now.
    bool inView(const QWidget* widget) const {
        const QRect onViewport(widget->mapTo(window->scroller()->viewport(), QPoint(0, 0)),
                               widget->size());
        return window->scroller()->viewport()->rect().contains(onViewport);
    }
};

TEST_F(ScreenTest, TheWindowStartsWithinTheScreen) {
    expectWithinTheScreen(MainWindow::StartGeometry.size(), "at start");
    if (const auto screen = known()) expectPlacement(screen->start, "at start");
    EXPECT_TRUE(inView(window->tabBar()));
}

TEST_F(ScreenTest, TheGrownWindowStaysWithinTheScreen) {
    window->calculate();
    window->growthTimer().stop();
    QSize previous = window->content()->size();
    while (window->growth().isRunning()) {
        window->growth().tick();
        ASSERT_TRUE(area().contains(window->frameGeometry())) << window->growth().counter();
        // Downwards or across, never back.
        const QSize content = window->content()->size();
        ASSERT_GE(content.width(), previous.width()) << window->growth().counter();
        ASSERT_GE(content.height(), previous.height()) << window->growth().counter();
        ASSERT_NE(content, previous) << window->growth().counter();
        previous = content;
    }
    expectWithinTheScreen(grownSize(), "grown");
    if (const auto screen = known()) expectPlacement(screen->grown, "grown");
}

TEST_F(ScreenTest, EveryControlCanBeScrolledIntoView) {
    window->calculate();
    finishGrowth();
    QScrollArea* scroller = window->scroller();
    const std::vector<QWidget*> controls{window->printButton(), window->progressBar(),
                                         window->resultsGroup(), window->tabBar()};
    for (QWidget* widget : controls) {
        scroller->ensureWidgetVisible(widget, 0, 0);
        EXPECT_TRUE(inView(widget)) << widget->metaObject()->className();
    }
    // The keyboard scrolls along: Tab to «Печать» brings it into view.
    scroller->verticalScrollBar()->setValue(0);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QWidget* last = window->resultsGroup()->valueField(ResultsGroup::AcceptedEndSpanRow);
    last->setFocus(Qt::TabFocusReason);
    QTest::keyClick(last, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), window->printButton());
    EXPECT_TRUE(inView(window->printButton()));
}

// Where the grown window would not fit the screen's height, the results stand beside the pages,
// so that after a calculation every result, both accepted spans and «Печать» are in view
// without scrolling.
TEST_F(ScreenTest, AfterACalculationEveryResultIsInViewWithoutScrolling) {
    window->calculate();
    finishGrowth();
    const bool fitsBelow = WindowGrowth::GrownHeight <= area().height();
    const bool fitsBeside = MainWindow::BesideGrownSize.width() <= area().width() &&
                            MainWindow::BesideGrownSize.height() <= area().height();
    if (!fitsBelow && !fitsBeside) GTEST_SKIP() << "a screen too small for either: it scrolls";
    EXPECT_EQ(window->resultsPlace(),
              fitsBelow ? MainWindow::ResultsPlace::Below : MainWindow::ResultsPlace::Beside);
    EXPECT_FALSE(window->scroller()->verticalScrollBar()->isVisible());
    EXPECT_FALSE(window->scroller()->horizontalScrollBar()->isVisible());
    std::vector<QWidget*> shown{window->printButton(), window->progressBar(),
                                window->resultsGroup()->governingLabel()};
    for (int row = 0; row < ResultsGroup::RowCount; ++row)
        shown.push_back(window->resultsGroup()->valueField(row));
    for (const QWidget* widget : shown)
        EXPECT_TRUE(inView(widget)) << widget->metaObject()->className();
    // The pages stay where they are, clear of the results.
    EXPECT_FALSE(window->resultsGroup()->geometry().intersects(window->page(0)->geometry()));
    EXPECT_TRUE(inView(window->page(0)));
}

TEST_F(ScreenTest, TheMenuPictureIsSharpAtTheScreensScale) {
    const qreal ratio = window->devicePixelRatioF();
    QWidget* picture = window->menuBar()->cornerWidget(Qt::TopLeftCorner);
    ASSERT_NE(picture, nullptr);
    const QRect box = picture->contentsRect();
    const int side = std::min(box.width(), box.height());
    const int pixels = static_cast<int>(std::lround(side * ratio));
    // What the bar shows, in the screen's own pixels.
    const QImage bar = window->menuBar()->grab().toImage();
    const QPoint corner = picture->mapTo(window->menuBar(), box.topLeft()) * ratio;
    const QImage shown = bar.copy(QRect(corner, QSize(pixels, pixels)));
    // The picture drawn at that size from the sharpest source, on the bar's colour.
    auto onBar = [&](const QImage& source) {
        QImage image(pixels, pixels, QImage::Format_ARGB32);
        image.fill(shown.pixelColor(0, 0));
        QPainter painter(&image);
        painter.drawImage(
            QRect(0, 0, pixels, pixels),
            source.scaled(pixels, pixels, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return image;
    };
    auto difference = [&](const QImage& a) {
        double sum = 0;
        for (int y = 0; y < pixels; ++y)
            for (int x = 0; x < pixels; ++x) {
                const QColor p = a.pixelColor(x, y), q = shown.pixelColor(x, y);
                sum += std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                       std::abs(p.blue() - q.blue());
            }
        return sum / (pixels * pixels * 3.0);
    };
    const QImage sharpest(pixels > 32 ? QStringLiteral(":/picture_64.png")
                                      : QStringLiteral(":/picture.png"));
    // A picture of the logical size stretched to the screen's pixels would be blurred.
    const QImage stretched = QImage(QStringLiteral(":/picture.png"))
                                 .scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // At a fractional ratio the picture's edges fall between pixels and no two drawings
    // agree pixel for pixel; at whole ratios they must.
    if (ratio == std::floor(ratio)) {
        EXPECT_LT(difference(onBar(sharpest)), 6.0) << "ratio " << ratio;
    }
    if (ratio >= 2) {
        EXPECT_LT(difference(onBar(sharpest)), difference(onBar(stretched)) / 2);
    }
    EXPECT_GE(window->windowIcon().pixmap(QSize(32, 32), ratio).width(), 32 * ratio);
}

TEST_F(ScreenTest, TheInformationWindowsFitTheScreenToo) {
    const struct {
        InformationWindow* window;
        QRect outer;
    } cases[] = {{window->helpWindow(), {35, 105, 643, 496}},
                 {window->licenceWindow(), {35, 105, 502, 382}}};
    for (const auto& c : cases) {
        c.window->open();
        const QRect shown = c.window->frameGeometry();
        EXPECT_TRUE(area().contains(shown)) << c.window->windowTitle().toStdString();
        if (area().contains(c.outer)) {
            EXPECT_EQ(shown, c.outer) << c.window->windowTitle().toStdString();
        }
        c.window->close();
    }
}
