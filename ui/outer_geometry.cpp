#include "ui/outer_geometry.h"

#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace proletnik {

namespace {

// The frame extent the client size was last computed with.
constexpr const char* extentProperty = "proletnikFrameExtent";

void resizeClient(QWidget* window, const QSize& client) {
    if (window->size() == client) return;
    const bool fixed = window->minimumSize() == window->maximumSize();
    if (fixed)
        window->setFixedSize(client);
    else
        window->resize(client);
}

// When the frame has changed since the client was sized, the outer size is kept.
void refitToFrame(QWidget* window) {
    const QSize used = window->property(extentProperty).toSize();
    const QSize extent = frameExtent(window);
    if (extent == used) return;
    window->setProperty(extentProperty, extent);
    resizeClient(window, window->size() + used - extent);
}

// The frame becomes known only once the window is on the screen, and may change
// when a window manager takes the window over.
class FrameWatcher : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::Move)
            refitToFrame(static_cast<QWidget*>(watched));
        return false;
    }
};

void setOuterSize(QWidget* window, const QSize& outer) {
    if (!window->property(extentProperty).isValid())
        window->installEventFilter(new FrameWatcher(window));
    const QSize extent = frameExtent(window);
    window->setProperty(extentProperty, extent);
    resizeClient(window, outer - extent);
}

} // namespace

QSize frameExtent(const QWidget* window) {
    return window->frameGeometry().size() - window->geometry().size();
}

void setOuterGeometry(QWidget* window, const QRect& outer) {
    window->move(outer.topLeft());
    setOuterSize(window, outer.size());
}

} // namespace proletnik
