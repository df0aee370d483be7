#include "ui/screen_fit.h"

#include <algorithm>

namespace proletnik {

namespace {

// The start of a span of `length` that lies within [low, high), as near `wanted` as can be.
int placeWithin(int wanted, int length, int low, int high) {
    return std::max(low, std::min(wanted, high - length));
}

} // namespace

ScreenFit fitWithin(const QRect& wanted, const QRect& area, int scrollBarExtent) {
    ScreenFit fit{wanted};
    if (area.isEmpty()) return fit;
    QSize size = wanted.size();
    if (size.height() > area.height()) {
        fit.scrollsVertically = true;
        size.setHeight(area.height());
        size.rwidth() += scrollBarExtent;
    }
    if (size.width() > area.width()) {
        fit.scrollsHorizontally = true;
        size.setWidth(area.width());
        if (!fit.scrollsVertically) {
            size.rheight() += scrollBarExtent;
            if (size.height() > area.height()) {
                fit.scrollsVertically = true;
                size.setHeight(area.height());
            }
        }
    }
    fit.outer = QRect(
        QPoint(placeWithin(wanted.left(), size.width(), area.left(), area.left() + area.width()),
               placeWithin(wanted.top(), size.height(), area.top(), area.top() + area.height())),
        size);
    return fit;
}

} // namespace proletnik
