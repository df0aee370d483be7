#pragma once

// The chart of the span table: the accepted spans, which a pipeline is laid out with, and the
// strength, condensate and end spans of the formulas against the outer diameter, drawn with
// QPainter so that one drawing serves the screen, SVG and PNG.

#include "report/drawing.h"
#include "support/span_table.h"

#include <QColor>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

class QPainter;
class QRectF;

namespace proletnik {

struct SpanChartSeries {
    enum class Source { AcceptedSpan, AcceptedEndSpan, Result };
    Source source;
    Result result;  // for Source::Result: SpanStrength, SpanCondensate or SpanEnd
    QString legend; // Russian
    QColor colour;
    double lineWidth; // at a chart 1000 pixels high
    // The accepted spans are wide bands, the answer; the formulas' spans lines with a point at
    // every size; the end span of the formulas, which the accepted end span overrules where it
    // is larger, a thin dashed line.
    Qt::PenStyle style = Qt::SolidLine;
    // (outer diameter in mm, span in m); a size without a value breaks the line there.
    std::vector<std::pair<double, std::optional<double>>> points;

    bool accepted() const { return source != Source::Result; }
};

class SpanChart {
public:
    // 1600 x 1000 pixels.
    static constexpr QSize DefaultSize = SpanChartDefaultSize;

    static const QString& title();
    static const QString& xAxisTitle();
    static const QString& yAxisTitle();

    explicit SpanChart(const std::vector<SpanTableRow>& rows);

    // The five series in drawing order: the accepted span and the accepted end span (wide
    // bands beneath), then the strength, condensate and end spans.
    const std::vector<SpanChartSeries>& series() const { return series_; }

    // Draws the whole chart, white background included, into `area`.
    void paint(QPainter& painter, const QRectF& area) const;

    // The chart as an SVG document or a PNG image of `size` pixels.
    QByteArray svg(QSize size = DefaultSize) const;
    QByteArray png(QSize size = DefaultSize) const;

    // Writes svg() or png(), chosen by the name's extension (.svg, .png; letter case ignored),
    // so that a file of that name is replaced whole or left as it was. The reason, in Russian,
    // when the name has another extension or the file cannot be written.
    std::optional<QString> save(const QString& path, QSize size = DefaultSize) const;

private:
    std::vector<SpanChartSeries> series_;
};

} // namespace proletnik
