// The window's growth after a calculation and its place on the screen: within the screen's
// free area, the content scrolling where the screen is too small for it.

#include "ui/main_window.h"

#include "ui/calculation_notes.h"
#include "ui/gradient_progress_bar.h"
#include "ui/look.h"
#include "ui/outer_geometry.h"
#include "ui/results_group.h"
#include "ui/screen_fit.h"

#include <QGuiApplication>
#include <QLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <utility>

namespace proletnik {

namespace {

// The free area of the screen a window with the outer rectangle `outer` is on.
QRect freeAreaFor(const QWidget* window, const QRect& outer) {
    QScreen* screen = QGuiApplication::screenAt(outer.center());
    if (!screen) screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

// Below the pages: as the window was laid out.
const QRect printBelow{10, 736, 170, 25};
const QRect progressBelow{185, 736, 220, 25};
// Beside them: the group at the height of the tab strip, the button and the bar under it.
const QPoint resultsBeside{415, 5};
const QRect printBeside{415, 358, 170, 25};
const QRect progressBeside{590, 358, 220, 25};

// The content as it was when the growth began, drawn where the content lies. It takes neither
// clicks nor the focus, and is opaque: the controls under it are not painted while it stands.
class GrowthPicture final : public QWidget {
public:
    explicit GrowthPicture(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_OpaquePaintEvent);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
    void setPicture(QPixmap picture) {
        picture_ = std::move(picture);
        update();
    }

protected:
    void paintEvent(QPaintEvent* event) override {
        QPainter painter(this);
        painter.fillRect(event->rect(), palette().color(QPalette::Window));
        painter.drawPixmap(0, 0, picture_);
    }

private:
    QPixmap picture_;
};

} // namespace

void MainWindow::createGrowth() {
    growth_ = std::make_unique<WindowGrowth>([this](int counter) {
        if (growthPictureDue_) showGrowthPicture();
        place(grownOuter(counter));
        if (growth_->remainingTicks() == 1) hideGrowthPicture(); // the last step
    });
    growthPicture_ = new GrowthPicture(scroller_->viewport());
    look::paint(growthPicture_, look::white);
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
    const QSize grown = grownOuter(WindowGrowth::GrownHeight).size();
    if (!notes_->isVisible() || wantedOuterSize_ != grown) return;
    place(QRect(frameGeometry().topLeft(), grown + QSize(0, notes_->height() + 5)));
}

MainWindow::ResultsPlace MainWindow::resultsPlaceForScreen() const {
    const QRect outer = frameGeometry();
    const QRect area = freeAreaFor(this, outer);
    if (area.isEmpty() || WindowGrowth::GrownHeight <= area.height()) return ResultsPlace::Below;
    // Beside the pages only where that fits; otherwise below, and the content scrolls.
    const QSize frame = outer.size() - size();
    const bool besideFits = BesideGrownSize.width() + frame.width() <= area.width() &&
                            BesideGrownSize.height() + frame.height() <= area.height();
    return besideFits ? ResultsPlace::Beside : ResultsPlace::Below;
}

void MainWindow::arrangeResults(ResultsPlace where) {
    resultsPlace_ = where;
    const bool below = where == ResultsPlace::Below;
    resultsGroup_->move(below ? ResultsGroup::Area.topLeft() : resultsBeside);
    printButton_->setGeometry(below ? printBelow : printBeside);
    progressBar_->setGeometry(below ? progressBelow : progressBeside);
    // The notes under «Печать», in either place.
    notes_->move(below ? NotesPlace : QPoint(printBeside.left(), printBeside.bottom() + 5));
}

QRect MainWindow::grownOuter(int counter) const {
    const QPoint topLeft = frameGeometry().topLeft();
    if (resultsPlace_ == ResultsPlace::Below)
        return {topLeft, QSize(StartGeometry.width(), counter)};
    // The same share of the way as the counter has come, across and a little down.
    const double share = std::clamp(static_cast<double>(counter - WindowGrowth::LowestHeight) /
                                        (WindowGrowth::GrownHeight - WindowGrowth::LowestHeight),
                                    0.0, 1.0);
    const auto along = [share](int from, int to) {
        return from + static_cast<int>(std::lround(share * (to - from)));
    };
    return {topLeft, QSize(along(StartGeometry.width(), BesideGrownSize.width()),
                           along(StartGeometry.height(), BesideGrownSize.height()))};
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
    if (growthPicture_) growthPicture_->setGeometry(client_->geometry());
}

void MainWindow::showGrowthPicture() {
    // The content at its grown size, drawn once.
    const QSize chrome = frameGeometry().size() - scroller_->size();
    const QSize shown = client_->size();
    client_->resize(grownOuter(WindowGrowth::GrownHeight).size() - chrome);
    static_cast<GrowthPicture*>(growthPicture_)->setPicture(client_->grab());
    growthPictureDue_ = false;
    client_->resize(shown);
    growthPicture_->setGeometry(client_->geometry());
    growthPicture_->show();
    growthPicture_->raise();
}

void MainWindow::hideGrowthPicture() {
    growthPicture_->hide();
    static_cast<GrowthPicture*>(growthPicture_)->setPicture({});
}

bool MainWindow::showsGrowthPicture() const {
    return growthPicture_ && !growthPicture_->isHidden();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroller_ && event->type() == QEvent::Resize) sizeContent();
    return QMainWindow::eventFilter(watched, event);
}

} // namespace proletnik
