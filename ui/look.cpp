#include "ui/look.h"

#include <QApplication>
#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <utility>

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

namespace {

// Drawn over the field it frames, so the field keeps its own look (its palette, which the
// results group changes when they are out of date) and takes every click as before.
class AlertFrame final : public QWidget {
public:
    explicit AlertFrame(QWidget* field) : QWidget(field) {
        setObjectName(QStringLiteral("alertFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(field->rect());
        field->installEventFilter(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const int width = 2;
        painter.setPen(Qt::NoPen);
        painter.setBrush(alertRed);
        const QRect r = rect();
        painter.drawRect(0, 0, r.width(), width);
        painter.drawRect(0, r.height() - width, r.width(), width);
        painter.drawRect(0, 0, width, r.height());
        painter.drawRect(r.width() - width, 0, width, r.height());
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::Resize)
            setGeometry(parentWidget()->rect());
        return false;
    }
};

AlertFrame* alertFrameOf(const QWidget* field) {
    return field->findChild<AlertFrame*>(QStringLiteral("alertFrame"), Qt::FindDirectChildrenOnly);
}

} // namespace

void setAlertFrame(QWidget* field, bool framed) {
    AlertFrame* frame = alertFrameOf(field);
    if (!frame) {
        if (!framed) return;
        frame = new AlertFrame(field);
    }
    frame->setVisible(framed);
    if (framed) frame->raise();
}

bool hasAlertFrame(const QWidget* field) {
    const AlertFrame* frame = alertFrameOf(field);
    return frame && !frame->isHidden();
}

namespace {

double luminance(const QColor& colour) {
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

} // namespace

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor disabledText(const QColor& background) {
    // Greys towards the background's opposite, from the palest.
    const bool darkBackground = luminance(background) < 0.18;
    for (int step = 0; step <= 255; ++step) {
        const int grey = darkBackground ? step : 255 - step;
        const QColor candidate(grey, grey, grey);
        if (contrastRatio(candidate, background) >= 4.5) return candidate;
    }
    return darkBackground ? white : black;
}

void keepDisabledTextReadable(QWidget* widget) {
    QPalette palette = widget->palette();
    for (const auto& [text, background] : {std::pair{QPalette::Text, QPalette::Base},
                                           std::pair{QPalette::WindowText, QPalette::Window},
                                           std::pair{QPalette::ButtonText, QPalette::Button}})
        palette.setColor(QPalette::Disabled, text,
                         disabledText(palette.color(QPalette::Disabled, background)));
    widget->setPalette(palette);
}

namespace {

// Drawn over the control while it has the focus; it takes no click and no focus itself.
class FocusMark final : public QWidget {
public:
    explicit FocusMark(QWidget* control) : QWidget(control) {
        setObjectName(QStringLiteral("focusMark"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setGeometry(control->rect());
        hide();
        control->installEventFilter(this);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QWidget* control = parentWidget();
        const QColor background = control->palette().color(QPalette::Base);
        painter.setPen(Qt::NoPen);
        painter.setBrush(luminance(background) < 0.18 ? QColor(255, 214, 0) : navy);
        const int width = 2;
        const QRect r = rect();
        painter.drawRect(0, 0, r.width(), width);
        painter.drawRect(0, r.height() - width, r.width(), width);
        painter.drawRect(0, 0, width, r.height());
        painter.drawRect(r.width() - width, 0, width, r.height());
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != parent()) return false;
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(parentWidget()->rect());
            break;
        case QEvent::FocusIn:
            show();
            raise();
            break;
        case QEvent::FocusOut:
            hide();
            break;
        default:
            break;
        }
        return false;
    }
};

} // namespace

void markFocus(QWidget* control) {
    if (!control->findChild<FocusMark*>(QStringLiteral("focusMark"), Qt::FindDirectChildrenOnly))
        new FocusMark(control);
}

bool showsFocusMark(const QWidget* control) {
    const auto* mark =
        control->findChild<FocusMark*>(QStringLiteral("focusMark"), Qt::FindDirectChildrenOnly);
    return mark && !mark->isHidden();
}

void drawWithPaletteColours(QWidget* widget) {
    // One style for every such widget, owned by the application, as a style must outlive the
    // widgets drawn with it.
    static QStyle* const fusion = [] {
        QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"));
        style->setParent(qApp);
        return style;
    }();
    widget->setStyle(fusion);
}

} // namespace proletnik::look
