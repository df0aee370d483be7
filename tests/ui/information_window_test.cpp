// The help and licence windows: opened from the menu bar, one of each, hidden on
// close with their text and scroll position kept.

#include "window_fixture.h"

#include "ui/desktop_setup.h"
#include "ui/information_window.h"

#include <QAction>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScrollBar>

using namespace proletnik;

namespace {

struct WindowCase {
    const char* menuItem;
    const char* caption;
    QRect outer;
    const char* resource;
    // The licence window shows the third-party notices after the program's licence.
    bool withNotices = false;
};

QString shownText(const WindowCase& c) {
    QString text = resourceText(QString::fromLatin1(c.resource));
    if (c.withNotices)
        text += QStringLiteral("\r\n\r\n") + resourceText(QStringLiteral("THIRD-PARTY"));
    return text.replace("\r\n", "\n");
}

const WindowCase windowCases[] = {
    {"О программе", "Помощь", {35, 105, 643, 496}, "Str1"},
    {"Лицензионное соглашение", "Лицензионное соглашение", {35, 105, 502, 382}, "Str2", true},
};

} // namespace

class InformationWindowTest : public WindowTest {
protected:
    InformationWindow* windowOf(const WindowCase& c) const {
        return QString::fromUtf8(c.caption) == "Помощь" ? window->helpWindow()
                                                        : window->licenceWindow();
    }
    QAction* menuItem(const WindowCase& c) const {
        for (QAction* action : window->menuBar()->actions())
            if (action->text() == QString::fromUtf8(c.menuItem)) return action;
        return nullptr;
    }
};

TEST_F(InformationWindowTest, TheMenuItemsOpenTheirWindowOnce) {
    for (const WindowCase& c : windowCases) {
        SCOPED_TRACE(c.caption);
        InformationWindow* info = windowOf(c);
        EXPECT_FALSE(info->isVisible()) << "hidden until opened";
        QAction* item = menuItem(c);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(item->menu() == nullptr) << "a command of the bar itself";
        item->trigger();
        item->trigger();
        EXPECT_TRUE(info->isVisible());
        EXPECT_EQ(info->windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(info->frameGeometry(), c.outer);
        const QWidgetList windows = QApplication::topLevelWidgets();
        const auto open = std::count_if(windows.cbegin(), windows.cend(), [&](QWidget* w) {
            return w->isVisible() && w->windowTitle() == info->windowTitle();
        });
        EXPECT_EQ(open, 1);
    }
}

// Each work the program contains or ships beside it is named with its licence and source.
TEST_F(InformationWindowTest, TheLicenceWindowNamesTheThirdPartyWorksAndTheirLicences) {
    const QString text = window->licenceWindow()->textArea()->toPlainText();
    for (const char* notice :
         {"Liberation fonts", "SIL Open Font License, Version 1.1", "Qt 6",
          "GNU Lesser General Public License, version 3", "Debian source package qt6-base",
          "GCC Runtime Library Exception", "winpthreads", "Permission is hereby granted"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(notice))) << notice;
    // Every placeholder of the notices was filled in.
    EXPECT_FALSE(text.contains(QLatin1Char('@')));
}

TEST_F(InformationWindowTest, ShowTheirTextReadOnlyAcrossTheWholeWindow) {
    for (const WindowCase& c : windowCases) {
        SCOPED_TRACE(c.caption);
        InformationWindow* info = windowOf(c);
        info->open();
        QPlainTextEdit* text = info->textArea();
        EXPECT_TRUE(text->isReadOnly());
        EXPECT_EQ(text->toPlainText(), shownText(c));
        EXPECT_EQ(text->geometry(), info->rect());
        EXPECT_EQ(text->lineWrapMode(), QPlainTextEdit::WidgetWidth);
        EXPECT_EQ(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        info->resize(info->width() - 120, info->height() + 40);
        EXPECT_EQ(text->geometry(), info->rect()) << "follows the frame";
        // Typing changes nothing.
        QTest::keyClicks(text, "abc");
        EXPECT_EQ(text->toPlainText(), shownText(c));
    }
}

TEST_F(InformationWindowTest, CloseHidesAndReopenShowsTheSamePlace) {
    for (const WindowCase& c : windowCases) {
        SCOPED_TRACE(c.caption);
        InformationWindow* info = windowOf(c);
        menuItem(c)->trigger();
        info->resize(300, 120); // small enough for the text to scroll
        QScrollBar* scroll = info->textArea()->verticalScrollBar();
        ASSERT_GT(scroll->maximum(), 2);
        scroll->setValue(scroll->maximum() / 2);
        const int position = scroll->value();
        EXPECT_TRUE(info->close());
        EXPECT_FALSE(info->isVisible());
        menuItem(c)->trigger();
        EXPECT_TRUE(info->isVisible());
        EXPECT_EQ(info->textArea()->verticalScrollBar()->value(), position);
    }
}

TEST_F(InformationWindowTest, CloseGivesTheFocusBackToTheWindowActiveAtOpen) {
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->helpWindow()->open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window->helpWindow()));
    window->helpWindow()->close();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
}

TEST_F(InformationWindowTest, ClosingTheMainWindowClosesThemFirst) {
    window->helpWindow()->open();
    window->licenceWindow()->open();
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->helpWindow()->isVisible());
    EXPECT_FALSE(window->licenceWindow()->isVisible());
}

TEST(HelpText, CarriesTheDesignRules) {
    const QString help = resourceText(QStringLiteral("Str1"));
    for (const char* fact :
         {"СП 42-102-2004", "15.04.2004",
          "Проектирование и строительство газопроводов из металлических труб",
          "статической прочности", "прогиб", "динамической устойчивости", "наименьшим", "100 м",
          "200 м", "300 м", "20 %", "80 %", "по стенам зданий и сооружений"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(fact))) << fact;
}

TEST(LicenceText, GrantsTheMitTerms) {
    const QString licence = resourceText(QStringLiteral("Str2"));
    for (const char* term : {"безвозмездно", "копирование", "изменение", "распространение",
                             "сублицензирование", "«КАК ЕСТЬ»", "уведомление об авторском праве"})
        EXPECT_TRUE(licence.contains(QString::fromUtf8(term))) << term;
}
