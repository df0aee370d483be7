#pragma once

#include <QRect>

namespace proletnik {

// Where a window goes whose outer rectangle would be `wanted`, on a screen whose free
// area (without panels and taskbars) is `area`.
struct ScreenFit {
    QRect outer;                    // within the area
    bool scrollsVertically = false; // the content is taller than the window
    bool scrollsHorizontally = false;
};

// A window that fits the area keeps `wanted` unchanged. Otherwise it moves only as far
// as it must to lie inside the area, and what is taller or wider than the area is cut
// to the area's size; the content then scrolls, and the window grows by
// `scrollBarExtent` across the scroll bar, where there is room, so that the bar covers
// nothing. An empty area (no screen known) changes nothing.
ScreenFit fitWithin(const QRect& wanted, const QRect& area, int scrollBarExtent);

} // namespace proletnik
