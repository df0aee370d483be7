// The window as the user sees it after a calculation: every caption readable in its
// box, and, for the README, a picture of it (PROLETNIK_SCREENSHOT names the file).

#include "recorders.h"

#include "ui/main_window.h"
#include "ui/window_growth.h"

#include <QFontMetrics>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace proletnik;

namespace {

void growFully(MainWindow& window) {
    window.calculate();
    window.growthTimer().stop();
    while (window.growth().isRunning())
        window.growth().tick();
}

} // namespace

TEST(Rendering, EveryCaptionFitsItsBox) {
    DesktopMessageLog messages;
    DesktopRecorder desktop;
    MainWindow window(&messages, &desktop);
    window.show();
    growFully(window);
    for (int page = 0; page < 3; ++page) {
        window.tabBar()->setCurrentIndex(page);
        for (const QLabel* label : window.findChildren<QLabel*>()) {
            if (!label->isVisible() || label->text().isEmpty()) continue;
            const QFontMetrics metrics(label->font());
            const QRect box = label->contentsRect();
            const QRect needed =
                label->wordWrap()
                    ? metrics.boundingRect(QRect(0, 0, box.width(), 1 << 16),
                                           Qt::TextWordWrap | label->alignment(), label->text())
                    : QRect(0, 0, metrics.horizontalAdvance(label->text()), metrics.height());
            EXPECT_LE(needed.width(), box.width()) << label->text().toStdString();
            EXPECT_LE(needed.height(), box.height()) << label->text().toStdString();
        }
    }
    window.tabBar()->setCurrentIndex(0);
    const QImage image = window.grab().toImage();
    // The content of the grown window, whether the screen shows all of it or it scrolls.
    const int chrome = window.frameGeometry().height() - window.scroller()->height();
    EXPECT_EQ(window.content()->height() + chrome,
              window.resultsPlace() == MainWindow::ResultsPlace::Beside
                  ? MainWindow::BesideGrownSize.height()
                  : WindowGrowth::GrownHeight);
    const QString path = qEnvironmentVariable("PROLETNIK_SCREENSHOT");
    if (!path.isEmpty()) {
        EXPECT_TRUE(image.save(path)) << path.toStdString();
    }
}
