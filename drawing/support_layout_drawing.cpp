#include "drawing/support_layout_drawing.h"

#include "calc/real_to_text.h"
#include "drawing/painted_picture.h"
#include "drawing/sheet_fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace proletnik {

namespace {

const QColor VerticalArrowColour(178, 34, 34);
const QColor HorizontalArrowColour(31, 78, 156);
const QColor ExtensionColour(170, 170, 170);

QString text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// The support's symbol under the pipe at `apex`: a dark triangle on hatched ground for a fixed
// support, an open triangle on a slide line for a sliding one.
void drawSymbol(QPainter& painter, QPointF apex, double halfWidth, double height, SupportKind kind,
                double penWidth) {
    const QPolygonF triangle{apex, apex + QPointF(-halfWidth, height),
                             apex + QPointF(halfWidth, height)};
    painter.setPen(QPen(Qt::black, penWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    const double base = apex.y() + height;
    if (kind == SupportKind::Fixed) {
        painter.setBrush(SupportLayoutDrawing::FixedSymbolColour);
        painter.drawPolygon(triangle);
        painter.drawLine(QPointF(apex.x() - 1.3 * halfWidth, base),
                         QPointF(apex.x() + 1.3 * halfWidth, base));
        const double step = halfWidth / 2;
        for (double x = apex.x() - 1.3 * halfWidth + step / 2; x < apex.x() + 1.3 * halfWidth;
             x += step)
            painter.drawLine(QPointF(x, base), QPointF(x - step, base + step));
    } else {
        painter.setBrush(SupportLayoutDrawing::SlidingSymbolColour);
        painter.drawPolygon(triangle);
        const double gap = height * 0.25;
        painter.drawLine(QPointF(apex.x() - 1.3 * halfWidth, base + gap),
                         QPointF(apex.x() + 1.3 * halfWidth, base + gap));
    }
}

// An arrow from `tail` to `head`, its head a filled triangle.
void drawArrow(QPainter& painter, QPointF tail, QPointF head, const QColor& colour, double width,
               double headLength) {
    const QPointF along = head - tail;
    const double length = std::hypot(along.x(), along.y());
    if (length <= 0) return;
    const QPointF unit = along / length, across(-unit.y(), unit.x());
    const QPointF neck = head - unit * headLength;
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(tail, neck);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawPolygon(
        QPolygonF{head, neck + across * headLength * 0.4, neck - across * headLength * 0.4});
}

// A dimension mark: the short slanted stroke of a drawing's dimension line.
void drawTick(QPainter& painter, QPointF at, double size) {
    painter.drawLine(at + QPointF(-size, size), at + QPointF(size, -size));
}

} // namespace

const QString& SupportLayoutDrawing::title() {
    static const QString text = QStringLiteral("Раскладка опор участка газопровода");
    return text;
}

SupportLayoutDrawing::SupportLayoutDrawing(SupportLayout layout) : layout_(std::move(layout)) {}

void SupportLayoutDrawing::paint(QPainter& painter, const QRectF& area) const {
    const SupportLayout& run = layout_;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(area, Qt::white);
    // The texts at their size for the area, smaller where the sections would not fit in it.
    const double shortest =
        std::min(run.endSpan, run.middleSpanCount ? run.middleSpan : run.endSpan);
    const double length = run.length > 0 ? run.length : 1;
    double scale =
        std::max(0.3, std::min(area.height() / 800.0, area.width() / 1600.0)) * textScale_;
    loadSheetFonts();
    QFont font(SheetSansFamily);
    font.setStyleHint(QFont::SansSerif);
    // Widths as the font designs them, so that the drawing is the same on every machine.
    font.setHintingPreference(QFont::PreferNoHinting);
    double line = 0, widest = 0, spacing = 0;
    bool upright = true;
    for (int attempt = 0; attempt < 4; ++attempt) {
        font.setPixelSize(std::max(8, static_cast<int>(std::lround(21 * scale))));
        const QFontMetricsF measure(font);
        line = measure.height();
        spacing = shortest / length * (area.width() - 6 * line);
        widest = 0;
        for (const auto& s : run.supports)
            widest = std::max({widest, measure.horizontalAdvance(text(tenthText(s.vertical))),
                               measure.horizontalAdvance(text(tenthText(s.horizontal)))});
        upright = widest + 0.5 * line <= spacing;
        const double labelHeight = upright ? line : widest + 0.3 * line;
        const double needed = 23.9 * line + 2 * labelHeight;
        if (needed <= area.height() || scale <= 0.3) break;
        scale = std::max(0.3, scale * area.height() / needed * 0.98);
    }
    QFont titleFont = font;
    titleFont.setPixelSize(std::max(9, static_cast<int>(std::lround(30 * scale))));
    titleFont.setBold(true);
    const QFontMetricsF metrics(font);
    const double pen = std::max(1.0, 2 * scale);

    painter.setPen(Qt::black);
    painter.setFont(titleFont);
    painter.drawText(QRectF(area.left(), area.top() + 0.3 * line, area.width(), 1.5 * line),
                     Qt::AlignCenter, title());
    painter.setFont(font);
    QString spans = QStringLiteral("L = %1 м: крайние пролёты по %2 м")
                        .arg(text(millimetreText(run.length)), text(millimetreText(run.endSpan)));
    if (run.middleSpanCount > 0)
        spans += QStringLiteral(", средние пролёты %1 × %2 м")
                     .arg(run.middleSpanCount)
                     .arg(text(millimetreText(run.middleSpan)));
    spans += QStringLiteral(" (принятый пролёт %1 м)").arg(text(millimetreText(run.acceptedSpan)));
    QString loads = QStringLiteral("qв = %1 Н/м, qг = %2 Н/м; Mmax = %3 Н·м на отметке %4 м")
                        .arg(text(tenthText(run.verticalLoad)), text(tenthText(run.horizontalLoad)),
                             text(tenthText(run.maxMoment.value)),
                             text(millimetreText(run.maxMoment.position)));
    if (run.elongation && run.temperatureRange)
        loads += QStringLiteral("; ΔL = %1 мм при Δt = %2 °C")
                     .arg(text(tenthText(*run.elongation * 1000)),
                          text(RealToText(*run.temperatureRange)));
    painter.drawText(QRectF(area.left(), area.top() + 1.9 * line, area.width(), line),
                     Qt::AlignCenter, spans);
    painter.drawText(QRectF(area.left(), area.top() + 2.9 * line, area.width(), line),
                     Qt::AlignCenter, loads);

    // Along the run: to scale, with room at both ends for the end supports' labels. Which
    // supports get their values written: all where there is room, else every k-th and the
    // last, the others left to the table.
    const double left = area.left() + 3 * line, right = area.right() - 3 * line;
    const auto xAt = [&](double position) { return left + position / length * (right - left); };
    const std::size_t every =
        upright ? 1 : static_cast<std::size_t>(std::max(1.0, std::ceil(1.15 * line / spacing)));
    const auto labelled = [&](std::size_t i) {
        const std::size_t last = run.supports.size() - 1;
        if (i == last) return true;
        return i % every == 0 && (every == 1 || last - i >= every);
    };
    const bool thinned = every > 1;

    // The sections from the top: heading, elevation, plan, dimensions, legend; what room is
    // left over goes evenly between them.
    const double labelHeight = upright ? line : widest + 0.3 * line;
    const double headingHeight = 4.3 * line, elevationHeight = 6.3 * line + labelHeight + line;
    const double planHeight = 5.1 * line + labelHeight + line, dimensionsHeight = 4.6 * line;
    const double legendHeight = 1.6 * line;
    const double gap = std::max(0.0, (area.height() - headingHeight - elevationHeight - planHeight -
                                      dimensionsHeight - legendHeight) /
                                         4);
    const double viewsTop = area.top() + headingHeight + gap;
    const double planTop = viewsTop + elevationHeight + gap;
    const double dimensionsTop = planTop + planHeight + gap;
    const double legendTop = dimensionsTop + dimensionsHeight + gap;
    const double halfWidth = std::min(0.6 * line, 0.3 * spacing);
    const double symbolHeight = 1.2 * line;
    const double labelRoom = labelHeight;

    const auto drawLabel = [&](double x, double top, const QString& value) {
        if (upright) {
            painter.drawText(QRectF(x - widest, top, 2 * widest, line),
                             Qt::AlignHCenter | Qt::AlignTop, value);
            return;
        }
        painter.save();
        painter.translate(x, top);
        painter.rotate(-90);
        painter.drawText(QRectF(-labelRoom, -line / 2, labelRoom, line),
                         Qt::AlignRight | Qt::AlignVCenter, value);
        painter.restore();
    };
    const auto caption = [&](double top, const QString& words) {
        painter.setPen(Qt::black);
        painter.drawText(QRectF(area.left() + line, top, area.width() - 2 * line, line),
                         Qt::AlignLeft | Qt::AlignVCenter, words);
    };

    // Elevation: the pipe on its supports, each reaction an arrow up into the support.
    caption(viewsTop,
            QStringLiteral("Вид сбоку: вертикальные реакции опор Rв, Н") +
                (thinned ? QStringLiteral(" (все значения — в таблице опор)") : QString()));
    const double pipeY = viewsTop + 2.2 * line;
    painter.setPen(QPen(Qt::black, 3 * pen, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(xAt(0), pipeY), QPointF(xAt(length), pipeY));
    for (std::size_t i = 0; i < run.supports.size(); ++i) {
        const auto& s = run.supports[i];
        const double x = xAt(s.position);
        drawSymbol(painter, QPointF(x, pipeY + 1.5 * pen), halfWidth, symbolHeight, s.kind, pen);
        const double arrowHead = pipeY + symbolHeight + 0.7 * line;
        drawArrow(painter, QPointF(x, arrowHead + 2 * line), QPointF(x, arrowHead),
                  VerticalArrowColour, pen, 0.6 * line);
        if (!labelled(i)) continue;
        painter.setPen(Qt::black);
        drawLabel(x, arrowHead + 2.2 * line, text(tenthText(s.vertical)));
    }

    // Plan: the pipe from above, each horizontal reaction an arrow across it.
    caption(planTop, QStringLiteral("План: горизонтальные реакции опор Rг, Н (против ветра)"));
    const double planY = planTop + 2.2 * line;
    painter.setPen(QPen(Qt::black, 3 * pen, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(xAt(0), planY), QPointF(xAt(length), planY));
    for (std::size_t i = 0; i < run.supports.size(); ++i) {
        const auto& s = run.supports[i];
        const double x = xAt(s.position);
        painter.setPen(QPen(Qt::black, pen));
        painter.drawLine(QPointF(x, planY - 0.5 * line), QPointF(x, planY + 0.5 * line));
        const double arrowHead = planY + 0.7 * line;
        drawArrow(painter, QPointF(x, arrowHead + 2 * line), QPointF(x, arrowHead),
                  HorizontalArrowColour, pen, 0.6 * line);
        if (!labelled(i)) continue;
        painter.setPen(Qt::black);
        drawLabel(x, arrowHead + 2.2 * line, text(tenthText(s.horizontal)));
    }

    // The spans dimensioned: a chain from support to support, then the whole run.
    const double chainY = dimensionsTop + 1.6 * line;
    const double totalY = chainY + 2.4 * line;
    painter.setPen(QPen(ExtensionColour, std::max(1.0, scale)));
    for (const auto& s : run.supports)
        painter.drawLine(QPointF(xAt(s.position), planY + 0.6 * line),
                         QPointF(xAt(s.position), chainY + 0.4 * line));
    painter.drawLine(QPointF(xAt(0), chainY), QPointF(xAt(0), totalY + 0.4 * line));
    painter.drawLine(QPointF(xAt(length), chainY), QPointF(xAt(length), totalY + 0.4 * line));
    painter.setPen(QPen(Qt::black, pen));
    painter.drawLine(QPointF(xAt(0), chainY), QPointF(xAt(length), chainY));
    painter.drawLine(QPointF(xAt(0), totalY), QPointF(xAt(length), totalY));
    const double tick = 0.3 * line;
    for (const auto& s : run.supports)
        drawTick(painter, QPointF(xAt(s.position), chainY), tick);
    drawTick(painter, QPointF(xAt(0), totalY), tick);
    drawTick(painter, QPointF(xAt(length), totalY), tick);
    const auto dimensionText = [&](double from, double to, double y, const QString& words) {
        painter.drawText(QRectF(xAt(from), y - 1.1 * line, xAt(to) - xAt(from), line),
                         Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip, words);
    };
    const QString middleText = text(millimetreText(run.middleSpan));
    const QString endText = text(millimetreText(run.endSpan));
    const bool eachSpan = metrics.horizontalAdvance(middleText) + 0.4 * line <= spacing;
    const double firstMiddle = run.endSpan;
    const double lastMiddle = length - run.endSpan;
    dimensionText(0, firstMiddle, chainY, endText);
    dimensionText(lastMiddle, length, chainY, endText);
    if (run.middleSpanCount > 0) {
        if (eachSpan) {
            for (std::size_t i = 1; i + 2 < run.supports.size(); ++i)
                dimensionText(run.supports[i].position, run.supports[i + 1].position, chainY,
                              middleText);
        } else {
            dimensionText(firstMiddle, lastMiddle, chainY,
                          QStringLiteral("%1 × %2 = %3")
                              .arg(run.middleSpanCount)
                              .arg(middleText, text(millimetreText(lastMiddle - firstMiddle))));
        }
    }
    dimensionText(0, length, totalY, QStringLiteral("L = %1").arg(text(millimetreText(length))));

    // What the symbols mean, at the foot.
    const double legendY = legendTop + 0.2 * line;
    const double symbolScale = 0.7;
    double x = area.left() + line;
    for (const SupportKind kind : {SupportKind::Fixed, SupportKind::Sliding}) {
        drawSymbol(painter, QPointF(x + 0.6 * line, legendY), 0.6 * line * symbolScale,
                   symbolHeight * symbolScale, kind, pen);
        const QString words = kind == SupportKind::Fixed ? QStringLiteral("неподвижная опора")
                                                         : QStringLiteral("скользящая опора");
        painter.setPen(Qt::black);
        painter.drawText(QRectF(x + 1.6 * line, legendY - 0.1 * line, 12 * line, line),
                         Qt::AlignLeft | Qt::AlignVCenter, words);
        x += 2.2 * line + metrics.horizontalAdvance(words);
    }
    painter.drawText(QRectF(x, legendY - 0.1 * line, area.right() - x - line, line),
                     Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("Размеры в метрах"));
    painter.restore();
}

QByteArray SupportLayoutDrawing::svg(QSize size) const {
    return paintedSvg(size, title(),
                      [this](QPainter& painter, const QRectF& area) { paint(painter, area); });
}

QByteArray SupportLayoutDrawing::png(QSize size) const {
    return paintedPng(size,
                      [this](QPainter& painter, const QRectF& area) { paint(painter, area); });
}

std::optional<QString> SupportLayoutDrawing::save(const QString& path, QSize size) const {
    return savePaintedPicture(
        path, size, title(),
        [this](QPainter& painter, const QRectF& area) { paint(painter, area); },
        QStringLiteral("чертёж"));
}

} // namespace proletnik
