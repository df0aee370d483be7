#pragma once

// The drawing of a support layout, to scale along the run: the pipeline in elevation on its
// supports (fixed and sliding by their symbols) with the vertical reactions as arrows, the
// same run in plan with the horizontal reactions, and the spans dimensioned beneath. Drawn
// with QPainter, so that one drawing serves the window, SVG, PNG and the sheet.

#include "report/drawing.h"
#include "support/support_layout.h"

#include <QColor>
#include <QSize>
#include <QString>

#include <optional>

class QPainter;
class QRectF;

namespace proletnik {

class SupportLayoutDrawing {
public:
    // 1600 x 800 pixels.
    static constexpr QSize DefaultSize = SupportLayoutDrawingDefaultSize;

    // The fill of each symbol, so that a reader of the SVG can tell them apart.
    static inline const QColor FixedSymbolColour{40, 40, 40};
    static inline const QColor SlidingSymbolColour{255, 255, 255};

    static const QString& title();

    explicit SupportLayoutDrawing(SupportLayout layout);

    const SupportLayout& layout() const { return layout_; }

    // Texts this many times their size on screen: a drawing printed across a page small wants
    // them larger to stay legible.
    void setTextScale(double scale) { textScale_ = scale; }

    // Draws the whole drawing, white background included, into `area`.
    void paint(QPainter& painter, const QRectF& area) const;

    // The drawing as an SVG document or a PNG image of `size` pixels.
    QByteArray svg(QSize size = DefaultSize) const;
    QByteArray png(QSize size = DefaultSize) const;

    // Writes svg() or png(), chosen by the name's extension (.svg, .png; letter case ignored),
    // so that a file of that name is replaced whole or left as it was. The reason, in Russian,
    // when the name has another extension or the file cannot be written.
    std::optional<QString> save(const QString& path, QSize size = DefaultSize) const;

private:
    SupportLayout layout_;
    double textScale_ = 1;
};

} // namespace proletnik
