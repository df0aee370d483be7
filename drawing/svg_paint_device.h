#pragma once

// A paint device that writes what a QPainter draws on it as an SVG 1.1 document, with QtGui
// alone, so that the charts are vector drawings on every platform the program builds for.
//
// It writes lines, polylines, polygons, rectangles, ellipses, points and paths with the pen's
// colour, width, caps, joins and dashes and the brush's colour; text as <text> elements (any
// script, never outlines) with the font's family, size, weight and style; pictures as embedded
// PNG; the painter's transform, opacity and clipping. Brushes of gradients or patterns and pens
// drawn with a brush are left to QPainter, which draws them as pictures.

#include <QByteArray>
#include <QPaintDevice>
#include <QSize>
#include <QString>

#include <memory>

namespace proletnik {

class SvgPaintEngine;

class SvgPaintDevice : public QPaintDevice {
public:
    // `size` in pixels is the drawing's coordinate space (its viewBox); `resolution`, in pixels
    // per inch, sets the printed size written as its width and height in millimetres.
    explicit SvgPaintDevice(QSize size, int resolution = 96);
    ~SvgPaintDevice() override;

    SvgPaintDevice(const SvgPaintDevice&) = delete;
    SvgPaintDevice& operator=(const SvgPaintDevice&) = delete;

    QSize size() const { return size_; }
    int resolution() const { return resolution_; }

    // The document's <title> and <desc>; set before painting starts.
    void setTitle(const QString& title) { title_ = title; }
    void setDescription(const QString& description) { description_ = description; }

    QPaintEngine* paintEngine() const override;

    // The UTF-8 document of the last painting, complete once its painter has ended; empty
    // before.
    QByteArray document() const { return document_; }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    friend class SvgPaintEngine;

    QSize size_;
    int resolution_;
    QString title_;
    QString description_;
    QByteArray document_;
    std::unique_ptr<SvgPaintEngine> engine_;
};

} // namespace proletnik
