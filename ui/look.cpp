#include "ui/look.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPalette>

#include <QWidget>
#include <algorithm>

namespace proletnik::look {

QFont sansFont(int points, bool bold) {
    QFont font(sansFamily, points);
    font.setBold(bold);
    return font;
}

namespace {

// The width the label's text needs on one line, or, wrapping, whether its lines fit.
bool textFits(const QLabel* label) {
    const QFontMetrics metrics(label->font());
    const QRect box = label->contentsRect();
    if (!label->wordWrap()) return metrics.horizontalAdvance(label->text()) <= box.width();
    const QRect needed = metrics.boundingRect(QRect(0, 0, box.width(), 1 << 16),
                                              Qt::TextWordWrap | label->alignment(), label->text());
    return needed.width() <= box.width() && needed.height() <= box.height();
}

} // namespace

void fitLabel(QLabel* label, int maxWidth) {
    if (textFits(label)) return;
    const int frame = label->width() - label->contentsRect().width();
    const int wanted = label->wordWrap()
                           ? maxWidth
                           : QFontMetrics(label->font()).horizontalAdvance(label->text()) + frame;
    label->resize(std::clamp(wanted, label->width(), std::max(label->width(), maxWidth)),
                  label->height());
    constexpr int smallestPixelSize = 7;
    while (!textFits(label)) {
        QFont font = label->font();
        const int pixels = QFontInfo(font).pixelSize() - 1;
        if (pixels < smallestPixelSize) break;
        font.setPixelSize(pixels);
        label->setFont(font);
    }
}

void paint(QWidget* widget, const QColor& background, const QColor& text) {
    QPalette palette = widget->palette();
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button})
        palette.setColor(role, background);
    // The disabled text keeps the system's grey.
    if (text.isValid())
        for (const auto group : {QPalette::Active, QPalette::Inactive})
            for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                palette.setColor(group, role, text);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

} // namespace proletnik::look
