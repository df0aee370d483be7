#include "ui/gradient_progress_bar.h"

#include "ui/look.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace proletnik {

GradientProgressBar::GradientProgressBar(QWidget* parent) : QWidget(parent) {}

void GradientProgressBar::setValue(int value) {
    value = std::clamp(value, Minimum, Maximum);
    if (value == value_) return;
    value_ = value;
    update();
    emit valueChanged(value_);
}

void GradientProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect area = rect();
    painter.fillRect(area, look::lightGreen);
    const int filled = area.width() * (value_ - Minimum) / (Maximum - Minimum);
    if (filled > 0) {
        QLinearGradient shade(0, area.top(), 0, area.bottom());
        shade.setColorAt(0, look::lightBlue);
        shade.setColorAt(1, look::navy);
        painter.fillRect(QRect(area.left(), area.top(), filled, area.height()), shade);
    }
}

} // namespace proletnik
