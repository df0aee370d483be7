#include "ui/outer_geometry.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace proletnik {

namespace {

constexpr const char* outerSizeProperty = "proletnikOuterSize";
constexpr const char* watchedProperty = "proletnikFrameWatched";

void resizeClient(QWidget* window, const QSize& client) {
    if (window->size() == client) return;
    const bool fixed = window->minimumSize() == window->maximumSize();
    if (fixed)
        window->setFixedSize(client);
    else
        window->resize(client);
}

void fitClient(QWidget* window) {
    const QSize outer = window->property(outerSizeProperty).toSize();
    if (outer.isValid()) resizeClient(window, outer - frameExtent(window));
}

// The frame becomes known only once the window is on the screen, and may change
// when a window manager takes the window over: then the client is fitted anew.
class FrameWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Move)
            fitClient(static_cast<QWidget*>(watched));
        return false;
    }
};

void keepOuterSize(QWidget* window, const QSize& outer) {
    window->setProperty(outerSizeProperty, outer);
    if (!window->property(watchedProperty).toBool()) {
        window->installEventFilter(new FrameWatcher(window));
        window->setProperty(watchedProperty, true);
    }
    fitClient(window);
}

} // namespace

QSize frameExtent(const QWidget* window) {
    return window->frameGeometry().size() - window->geometry().size();
}

void setOuterGeometry(QWidget* window, const QRect& outer) {
    window->move(outer.topLeft());
    keepOuterSize(window, outer.size());
}

void setOuterHeight(QWidget* window, int height) {
    keepOuterSize(window, {window->frameGeometry().width(), height});
}

} // namespace proletnik
