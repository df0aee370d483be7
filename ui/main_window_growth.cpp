// The window's growth after a calculation and its place on the screen: within the screen's
// free area, the content scrolling where the screen is too small for it.

#include "ui/main_window.h"

#include "ui/calculation_notes.h"
#include "ui/outer_geometry.h"
#include "ui/screen_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

namespace proletnik {

namespace {

// The free area of the screen a window with the outer rectangle `outer` is on.
QRect freeAreaFor(const QWidget* window, const QRect& outer) {
    QScreen* screen = QGuiApplication::screenAt(outer.center());
    if (!screen) screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

void MainWindow::createGrowth() {
    growth_ = std::make_unique<WindowGrowth>([this](int height) {
        place(QRect(frameGeometry().topLeft(), QSize(StartGeometry.width(), height)));
    });
    growthTimer_.setInterval(GrowthInterval);
    growthTimer_.setTimerType(Qt::PreciseTimer);
    connect(&growthTimer_, &QTimer::timeout, this, [this] {
        growth_->tick();
        if (!growth_->isRunning()) {
            growthTimer_.stop();
            uncoverNotes();
        }
    });
}

void MainWindow::uncoverNotes() {
    // Only at the end of an undisturbed growth, whose height the window has.
    if (!notes_->isVisible() || wantedOuterSize_.height() != WindowGrowth::GrownHeight) return;
    place(QRect(frameGeometry().topLeft(),
                QSize(StartGeometry.width(), WindowGrowth::GrownHeight + notes_->height() + 5)));
}

void MainWindow::place(const QRect& wanted) {
    wantedOuterSize_ = wanted.size();
    const ScreenFit fit = fitWithin(wanted, freeAreaFor(this, wanted),
                                    scroller_->verticalScrollBar()->sizeHint().width());
    scroller_->setVerticalScrollBarPolicy(fit.scrollsVertically ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
    scroller_->setHorizontalScrollBarPolicy(fit.scrollsHorizontally ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAlwaysOff);
    setOuterGeometry(this, fit.outer);
    if (QLayout* frame = layout()) frame->activate();
    sizeContent();
}

void MainWindow::sizeContent() {
    // What the menu bar and the frame take is the same whatever the window's size.
    const QSize chrome = frameGeometry().size() - scroller_->size();
    client_->resize(wantedOuterSize_ - chrome);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroller_ && event->type() == QEvent::Resize) sizeContent();
    return QMainWindow::eventFilter(watched, event);
}

} // namespace proletnik
