#include "drawing/span_chart.h"

#include "drawing/painted_picture.h"
#include "drawing/sheet_fonts.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace proletnik {

namespace {

// A step of 1, 2 or 5 times a power of ten that gives about `wanted` intervals up to `top`.
double niceStep(double top, int wanted) {
    const double raw = top / wanted;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (raw <= factor * power) return factor * power;
    return 10 * power;
}

double roundedUp(double value, double step) {
    return std::ceil(value / step - 1e-9) * step;
}

QString tickText(double value, double step) {
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step)));
    return QString::number(value, 'f', decimals);
}

} // namespace

const QString& SpanChart::title() {
    static const QString text = QStringLiteral("Пролёты газопровода между опорами");
    return text;
}
const QString& SpanChart::xAxisTitle() {
    static const QString text = QStringLiteral("Наружный диаметр газопровода D, мм");
    return text;
}
const QString& SpanChart::yAxisTitle() {
    static const QString text = QStringLiteral("Пролёт, м");
    return text;
}

SpanChart::SpanChart(const std::vector<SpanTableRow>& rows) {
    using Source = SpanChartSeries::Source;
    series_ = {
        {Source::AcceptedSpan,
         Result::SpanStrength,
         QStringLiteral("Принятый пролёт между промежуточными опорами"),
         QColor(226, 122, 122),
         16,
         Qt::SolidLine,
         {}},
        {Source::AcceptedEndSpan,
         Result::SpanEnd,
         QStringLiteral("Принятый крайний пролёт"),
         QColor(244, 196, 120),
         16,
         Qt::SolidLine,
         {}},
        {Source::Result,
         Result::SpanStrength,
         QStringLiteral("Максимальный пролёт (статический плюс ветровая нагрузка)"),
         QColor(31, 78, 156),
         3,
         Qt::SolidLine,
         {}},
        {Source::Result,
         Result::SpanCondensate,
         QStringLiteral("Максимальный пролёт, в котором возможно образование конденсата"),
         QColor(46, 139, 61),
         3,
         Qt::SolidLine,
         {}},
        {Source::Result,
         Result::SpanEnd,
         QStringLiteral("Пролёт на крайних опорах по формуле (0,8 пролёта по конденсату)"),
         QColor(150, 80, 20),
         2,
         Qt::DashLine,
         {}},
    };
    for (const auto& row : rows) {
        if (!row.outerDiameter) continue;
        const double millimetres = *row.outerDiameter * 1000;
        for (auto& s : series_) {
            std::optional<double> value = s.source == Source::AcceptedSpan ? row.accepted.span
                                          : s.source == Source::AcceptedEndSpan
                                              ? row.accepted.endSpan
                                              : row.result(s.result);
            if (value && !std::isfinite(*value)) value.reset();
            s.points.emplace_back(millimetres, value);
        }
    }
    for (auto& s : series_)
        std::stable_sort(s.points.begin(), s.points.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
}

void SpanChart::paint(QPainter& painter, const QRectF& area) const {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(area, Qt::white);
    const double scale = std::max(0.3, std::min(area.height() / 1000.0, area.width() / 1600.0));

    loadSheetFonts();
    QFont font(SheetSansFamily);
    font.setStyleHint(QFont::SansSerif);
    // Widths as the font designs them, not fitted to this machine's pixel grid: the chart is
    // laid out alike on every system.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPixelSize(std::max(8, static_cast<int>(std::lround(24 * scale))));
    QFont titleFont = font;
    titleFont.setPixelSize(std::max(9, static_cast<int>(std::lround(32 * scale))));
    titleFont.setBold(true);
    const QFontMetricsF metrics(font);
    const double line = metrics.height();

    // The ranges: from 0, to a little above the largest diameter and span.
    double maxX = 0, maxY = 0;
    for (const auto& s : series_)
        for (const auto& [x, y] : s.points) {
            maxX = std::max(maxX, x);
            if (y && *y > 0) maxY = std::max(maxY, *y);
        }
    if (maxX <= 0) maxX = 100;
    if (maxY <= 0) maxY = 10;
    const double xStep = niceStep(maxX, 10), yStep = niceStep(maxY, 8);
    const double xTop = roundedUp(maxX * 1.02, xStep), yTop = roundedUp(maxY * 1.05, yStep);

    const QRectF plot(area.left() + 3.2 * line + metrics.horizontalAdvance(tickText(yTop, yStep)),
                      area.top() + 2.6 * line, 0, 0);
    QRectF box = plot;
    box.setRight(area.right() - 1.5 * line);
    box.setBottom(area.bottom() - 3.4 * line);
    const auto toPoint = [&](double x, double y) {
        return QPointF(box.left() + x / xTop * box.width(), box.bottom() - y / yTop * box.height());
    };

    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(area.left(), area.top() + 0.4 * line, area.width(), 1.6 * line),
                     Qt::AlignCenter, title());

    // Grid and ticks.
    painter.setFont(font);
    QPen gridPen(QColor(205, 205, 205), std::max(1.0, scale));
    for (double x = 0; x <= xTop + 1e-9; x += xStep) {
        const QPointF p = toPoint(x, 0);
        painter.setPen(gridPen);
        painter.drawLine(QPointF(p.x(), box.top()), QPointF(p.x(), box.bottom()));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(p.x() - 3 * line, box.bottom() + 0.2 * line, 6 * line, line),
                         Qt::AlignHCenter | Qt::AlignTop, tickText(x, xStep));
    }
    for (double y = 0; y <= yTop + 1e-9; y += yStep) {
        const QPointF p = toPoint(0, y);
        painter.setPen(gridPen);
        painter.drawLine(QPointF(box.left(), p.y()), QPointF(box.right(), p.y()));
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(area.left(), p.y() - line / 2, box.left() - area.left() - 0.4 * line, line),
            Qt::AlignRight | Qt::AlignVCenter, tickText(y, yStep));
    }
    painter.setPen(QPen(Qt::black, std::max(1.0, 2 * scale)));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(box);

    // Axis titles.
    painter.drawText(QRectF(box.left(), box.bottom() + 1.5 * line, box.width(), 1.5 * line),
                     Qt::AlignCenter, xAxisTitle());
    painter.save();
    painter.translate(area.left() + 0.9 * line, box.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-box.height() / 2, -line, box.height(), 2 * line), Qt::AlignCenter,
                     yAxisTitle());
    painter.restore();

    // The series: one path each, broken where a size has no value, and a point at every size.
    painter.save();
    painter.setClipRect(box.adjusted(-20 * scale, -20 * scale, 20 * scale, 20 * scale));
    for (const auto& s : series_) {
        QPainterPath path;
        bool drawing = false;
        for (const auto& [x, y] : s.points) {
            if (!y) {
                drawing = false;
                continue;
            }
            const QPointF p = toPoint(x, std::max(0.0, *y));
            if (drawing)
                path.lineTo(p);
            else
                path.moveTo(p);
            drawing = true;
        }
        QPen pen(s.colour, s.lineWidth * scale, s.style, Qt::RoundCap, Qt::RoundJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(path);
        // The bands' points are those of the spans above them; the dashed line is only there to
        // be compared.
        if (s.accepted() || s.style != Qt::SolidLine) continue;
        painter.setPen(QPen(Qt::white, 1.5 * scale));
        painter.setBrush(s.colour);
        const double radius = 6.5 * scale;
        for (const auto& [x, y] : s.points)
            if (y) painter.drawEllipse(toPoint(x, std::max(0.0, *y)), radius, radius);
    }
    painter.restore();

    // Legend, in the upper left corner of the plot, where the spans of small pipes stay low.
    const double swatch = 2.2 * line;
    double legendWidth = 0;
    for (const auto& s : series_)
        legendWidth = std::max(legendWidth, metrics.horizontalAdvance(s.legend));
    const QRectF legend(box.left() + line, box.top() + line, legendWidth + swatch + 1.6 * line,
                        (static_cast<double>(series_.size()) + 0.6) * line * 1.25);
    painter.setPen(QPen(QColor(120, 120, 120), std::max(1.0, scale)));
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRect(legend);
    double y = legend.top() + 0.8 * line;
    for (const auto& s : series_) {
        const QPointF start(legend.left() + 0.5 * line, y);
        painter.setPen(QPen(s.colour, s.lineWidth * scale, s.style, Qt::RoundCap));
        painter.drawLine(start, start + QPointF(swatch, 0));
        if (!s.accepted() && s.style == Qt::SolidLine) {
            painter.setPen(QPen(Qt::white, 1.5 * scale));
            painter.setBrush(s.colour);
            painter.drawEllipse(start + QPointF(swatch / 2, 0), 6.5 * scale, 6.5 * scale);
        }
        painter.setPen(Qt::black);
        painter.drawText(
            QRectF(start.x() + swatch + 0.5 * line, y - line / 2, legendWidth + line, line),
            Qt::AlignLeft | Qt::AlignVCenter, s.legend);
        y += 1.25 * line;
    }
    painter.restore();
}

QByteArray SpanChart::svg(QSize size) const {
    return paintedSvg(size, title(),
                      [this](QPainter& painter, const QRectF& area) { paint(painter, area); });
}

QByteArray SpanChart::png(QSize size) const {
    return paintedPng(size,
                      [this](QPainter& painter, const QRectF& area) { paint(painter, area); });
}

std::optional<QString> SpanChart::save(const QString& path, QSize size) const {
    return savePaintedPicture(
        path, size, title(),
        [this](QPainter& painter, const QRectF& area) { paint(painter, area); },
        QStringLiteral("график"));
}

} // namespace proletnik
