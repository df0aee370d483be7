#pragma once

#include <QRect>

class QWidget;

namespace proletnik {

// Window places and sizes are given for the outer frame, title bar and borders
// included. Qt sizes the client area, so these subtract the frame the window system
// reports; a window without a frame (before it is first shown, or on a display
// without a window manager) has outer size = client size.

QSize frameExtent(const QWidget* window);

// Places the frame's top-left corner at `outer`'s and makes the outer size `outer`'s.
// A window of fixed size stays fixed at the new size. The outer size is kept when
// the frame appears or changes later.
void setOuterGeometry(QWidget* window, const QRect& outer);

} // namespace proletnik
