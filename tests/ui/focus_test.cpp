// Where the keyboard goes: only to controls in view, and every control it reaches shows that it
// has the focus; Esc closes the information windows.

#include "window_fixture.h"

#include "ui/information_window.h"
#include "ui/look.h"
#include "ui/results_group.h"
#include "ui/site_button.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>

using namespace proletnik;

namespace {

class FocusTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window->setSiteUrl(QUrl(QStringLiteral("https://example.org/")));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    // Every stop of Tab from the tab strip round to it again.
    std::vector<QWidget*> tabStops() const {
        QWidget* start = window->tabBar();
        start->setFocus(Qt::TabFocusReason);
        std::vector<QWidget*> stops{start};
        for (int step = 0; step < 100; ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == start) break;
            stops.push_back(QApplication::focusWidget());
        }
        return stops;
    }

    // The pixels of two pictures of a control that differ enough for an eye to see.
    static int visiblyChanged(const QImage& a, const QImage& b) {
        if (a.size() != b.size()) return a.width() * a.height();
        int changed = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
                if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                        std::abs(p.blue() - q.blue()) >
                    120)
                    ++changed;
            }
        return changed;
    }
    // A focus mark an eye finds: as many clearly changed pixels as a line along half the
    // control's shorter side, in the screen's pixels.
    static int markedPixels(const QWidget* widget) {
        return static_cast<int>(std::min(widget->width(), widget->height()) *
                                widget->devicePixelRatioF() / 2);
    }

    // Whether all of the control lies in the part of the window on show.
    bool inView(const QWidget* widget) const {
        const QWidget* viewport = window->scroller()->viewport();
        const QRect box(widget->mapTo(viewport, QPoint(0, 0)), widget->size());
        return widget->isVisible() && viewport->rect().contains(box);
    }
};

} // namespace

TEST_F(FocusTest, NoControlOutOfViewTakesTheFocus) {
    for (const bool calculated : {false, true}) {
        if (calculated) {
            window->calculate();
            finishGrowth();
        }
        for (int tab = 0; tab < 3; ++tab) {
            chooseTab(tab);
            for (QWidget* stop : tabStops())
                EXPECT_TRUE(inView(stop)) << stop->metaObject()->className() << " on tab " << tab
                                          << (calculated ? ", calculated" : ", at start");
        }
    }
}

TEST_F(FocusTest, EveryControlShowsThatItHasTheFocus) {
    window->calculate();
    finishGrowth();
    for (int tab = 0; tab < 3; ++tab) {
        chooseTab(tab);
        for (QWidget* stop : tabStops()) {
            window->calculateButton()->setFocus(Qt::TabFocusReason);
            if (stop == window->calculateButton())
                window->siteButton()->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const QImage without = stop->grab().toImage();
            stop->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), stop);
            const QImage with = stop->grab().toImage();
            EXPECT_GE(visiblyChanged(without, with), markedPixels(stop))
                << stop->metaObject()->className() << " " << stop->objectName().toStdString()
                << " on tab " << tab;
        }
    }
}

TEST_F(FocusTest, EscClosesTheInformationWindows) {
    for (InformationWindow* info : {window->helpWindow(), window->licenceWindow()}) {
        info->open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(info));
        QTest::keyClick(info->textArea(), Qt::Key_Escape);
        EXPECT_FALSE(info->isVisible()) << info->windowTitle().toStdString();
    }
}

// A fixed coefficient is disabled, not hidden: its value must read as well as any text.
TEST_F(WindowTest, DisabledFieldsStayReadable) {
    int disabled = 0;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (widget->isEnabled() ||
            !(qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget)))
            continue;
        ++disabled;
        const QPalette& palette = widget->palette();
        for (const auto& [text, background] : {std::pair{QPalette::Text, QPalette::Base},
                                               std::pair{QPalette::ButtonText, QPalette::Button}})
            EXPECT_GE(look::contrastRatio(palette.color(QPalette::Disabled, text),
                                          palette.color(QPalette::Disabled, background)),
                      4.5)
                << widget->metaObject()->className() << " "
                << widget->property("text").toString().toStdString();
    }
    EXPECT_GE(disabled, 9) << "the eight fixed coefficients and the steel grade";
}

TEST(Look, TheContrastRatioIsWcags) {
    EXPECT_DOUBLE_EQ(look::contrastRatio(Qt::black, Qt::white), 21);
    EXPECT_DOUBLE_EQ(look::contrastRatio(look::navy, look::navy), 1);
    EXPECT_NEAR(look::contrastRatio(QColor(118, 118, 118), Qt::white), 4.54, 0.01);
    for (const QColor& background :
         {look::lightGreen, look::teal, look::white, look::activeCaption}) {
        const QColor text = look::disabledText(background);
        EXPECT_GE(look::contrastRatio(text, background), 4.5);
        EXPECT_LT(look::contrastRatio(text, background), 5.0) << "as pale as may be";
    }
}
