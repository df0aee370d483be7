#include "ui/site_button.h"

#include "ui/look.h"

#include <QPainter>

namespace proletnik {

SiteButton::SiteButton(const QString& text, QWidget* parent) : QAbstractButton(parent) {
    setText(text);
    setFont(QFont(look::siteButtonFamily, 10));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
}

QSize SiteButton::sizeHint() const {
    return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(16, 8);
}

void SiteButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, isDown() ? look::lightBlue : look::cream);
    // The frame thickens under the mouse, the only sign that the flat button is one.
    painter.setPen(QPen(look::lightBlue, hovered_ || hasFocus() ? 2 : 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area.adjusted(0, 0, -1, -1));
    // Disabled (the program knows no address to open), the text greys as any button's does.
    painter.setPen(isEnabled() ? look::navy
                               : palette().color(QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(area, Qt::AlignCenter | Qt::TextSingleLine, text());
}

void SiteButton::enterEvent(QEnterEvent* event) {
    hovered_ = true;
    update();
    QAbstractButton::enterEvent(event);
}

void SiteButton::leaveEvent(QEvent* event) {
    hovered_ = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace proletnik
