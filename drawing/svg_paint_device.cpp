#include "drawing/svg_paint_device.h"

#include <QBuffer>
#include <QImage>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QRegion>
#include <QTransform>

#include <climits>
#include <cmath>
#include <optional>

namespace proletnik {

namespace {

// Numbers as SVG reads them: the C locale, no "-0", nothing that is not finite (SVG has no
// notation for it; such a coordinate comes from a drawing fault and lands at the origin).
QString number(double value) {
    if (!std::isfinite(value) || std::abs(value) < 1e-9) return QStringLiteral("0");
    return QString::number(value, 'g', 7);
}

QString point(const QPointF& p) {
    return number(p.x()) + QLatin1Char(',') + number(p.y());
}

// The characters XML 1.0 allows; any other one (a control character, a lone surrogate) would make
// the document unreadable, so it is left out.
bool allowedInXml(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

QString escaped(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        switch (c) {
        case U'&':
            out += QLatin1String("&amp;");
            break;
        case U'<':
            out += QLatin1String("&lt;");
            break;
        case U'>':
            out += QLatin1String("&gt;");
            break;
        case U'"':
            out += QLatin1String("&quot;");
            break;
        default:
            if (allowedInXml(c)) out += QString::fromUcs4(&c, 1);
        }
    }
    return out;
}

QString attribute(const char* name, const QString& value) {
    return QLatin1Char(' ') + QLatin1String(name) + QLatin1String("=\"") + escaped(value) +
           QLatin1Char('"');
}

QString colourAttributes(const char* paint, const char* opacity, const QColor& colour) {
    QString out = attribute(paint, colour.name(QColor::HexRgb));
    if (colour.alpha() < 255)
        out += attribute(opacity, number(std::round(colour.alphaF() * 1000) / 1000));
    return out;
}

QString strokeAttributes(const QPen& pen) {
    if (pen.style() == Qt::NoPen || pen.brush().style() == Qt::NoBrush)
        return QStringLiteral(" stroke=\"none\"");
    QString out = colourAttributes("stroke", "stroke-opacity", pen.color());
    // A pen of width 0 is one device pixel wide, whatever the transform.
    const double width = pen.widthF() > 0 ? pen.widthF() : 1;
    out += attribute("stroke-width", number(width));
    if (pen.isCosmetic()) out += QLatin1String(" vector-effect=\"non-scaling-stroke\"");
    switch (pen.capStyle()) {
    case Qt::FlatCap:
        out += QLatin1String(" stroke-linecap=\"butt\"");
        break;
    case Qt::RoundCap:
        out += QLatin1String(" stroke-linecap=\"round\"");
        break;
    default:
        out += QLatin1String(" stroke-linecap=\"square\"");
        break;
    }
    switch (pen.joinStyle()) {
    case Qt::RoundJoin:
        out += QLatin1String(" stroke-linejoin=\"round\"");
        break;
    case Qt::MiterJoin:
    case Qt::SvgMiterJoin:
        // Qt measures the limit from the join point in pen widths, SVG the whole miter's
        // length against the width: twice as much for the same join.
        out += QLatin1String(" stroke-linejoin=\"miter\"") +
               attribute("stroke-miterlimit", number(std::max(1.0, 2 * pen.miterLimit())));
        break;
    default:
        out += QLatin1String(" stroke-linejoin=\"bevel\"");
        break;
    }
    if (pen.style() != Qt::SolidLine) {
        // Qt's dashes are in pen widths, SVG's in the drawing's units.
        QStringList dashes;
        for (const qreal dash : pen.dashPattern())
            dashes << number(dash * width);
        if (!dashes.isEmpty()) {
            out += attribute("stroke-dasharray", dashes.join(QLatin1Char(',')));
            if (pen.dashOffset() != 0)
                out += attribute("stroke-dashoffset", number(pen.dashOffset() * width));
        }
    }
    return out;
}

QString fillAttributes(const QBrush& brush, Qt::FillRule rule) {
    if (brush.style() == Qt::NoBrush) return QStringLiteral(" fill=\"none\"");
    return colourAttributes("fill", "fill-opacity", brush.color()) +
           (rule == Qt::OddEvenFill ? QLatin1String(" fill-rule=\"evenodd\"")
                                    : QLatin1String(" fill-rule=\"nonzero\""));
}

QString genericFamily(const QFont& font) {
    switch (font.styleHint()) {
    case QFont::SansSerif:
        return QStringLiteral("sans-serif");
    case QFont::Serif:
        return QStringLiteral("serif");
    case QFont::TypeWriter:
    case QFont::Monospace:
        return QStringLiteral("monospace");
    case QFont::Cursive:
        return QStringLiteral("cursive");
    case QFont::Fantasy:
        return QStringLiteral("fantasy");
    default:
        return font.fixedPitch() ? QStringLiteral("monospace") : QString();
    }
}

QString pathData(const QPainterPath& path) {
    QString d;
    QPointF start;
    int segments = 0;
    const auto closeIfBack = [&](const QPointF& last) {
        if (segments > 1 && last == start) d += QLatin1Char('Z');
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (i > 0) closeIfBack(path.elementAt(i - 1));
            d += QLatin1Char('M') + point(e);
            start = e;
            segments = 0;
        } else if (e.isLineTo()) {
            d += QLatin1Char('L') + point(e);
            ++segments;
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            d += QLatin1Char('C') + point(e) + QLatin1Char(' ') + point(path.elementAt(i + 1)) +
                 QLatin1Char(' ') + point(path.elementAt(i + 2));
            i += 2;
            ++segments;
        }
    }
    if (path.elementCount() > 0) closeIfBack(path.elementAt(path.elementCount() - 1));
    return d;
}

// The rectangle a path outlines, when it is one with sides along the axes.
std::optional<QRectF> asRectangle(const QPainterPath& path) {
    const QList<QPolygonF> polygons = path.toSubpathPolygons();
    if (polygons.size() != 1) return std::nullopt;
    QPolygonF polygon = polygons.front();
    if (polygon.size() == 5 && polygon.front() == polygon.back()) polygon.removeLast();
    if (polygon.size() != 4) return std::nullopt;
    for (int i = 0; i < 4; ++i) {
        const QPointF a = polygon[i], b = polygon[(i + 1) % 4];
        if (a.x() != b.x() && a.y() != b.y()) return std::nullopt;
    }
    const QRectF bounds = polygon.boundingRect();
    return bounds.isEmpty() ? std::nullopt : std::optional<QRectF>(bounds);
}

} // namespace

class SvgPaintEngine : public QPaintEngine {
public:
    // What is not claimed here (gradients, patterns, brush pens, compositions, perspective)
    // QPainter draws itself, as pictures through drawImage().
    SvgPaintEngine()
        : QPaintEngine(PrimitiveTransform | PixmapTransform | AlphaBlend | PainterPaths |
                       Antialiasing | ConstantOpacity) {}

    Type type() const override { return User; }

    bool begin(QPaintDevice* device) override {
        device_ = static_cast<SvgPaintDevice*>(device);
        device_->document_.clear();
        body_.clear();
        pen_ = QPen();
        brush_ = QBrush();
        transform_ = QTransform();
        opacity_ = 1;
        clip_.reset();
        clipRect_.reset();
        clipEnabled_ = false;
        clipChanged_ = false;
        openClipGroup_ = false;
        clipCount_ = 0;
        pending_.reset();
        return true;
    }

    bool end() override {
        flushText();
        if (openClipGroup_) body_ += QLatin1String("</g>\n");
        openClipGroup_ = false;
        const QSize size = device_->size_;
        const double mmPerPixel = 25.4 / device_->resolution_;
        QString head =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                           "<svg xmlns=\"http://www.w3.org/2000/svg\" "
                           "xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\"") +
            attribute("width", number(std::round(size.width() * mmPerPixel * 1000) / 1000) +
                                   QLatin1String("mm")) +
            attribute("height", number(std::round(size.height() * mmPerPixel * 1000) / 1000) +
                                    QLatin1String("mm")) +
            attribute("viewBox", QStringLiteral("0 0 %1 %2").arg(size.width()).arg(size.height())) +
            QLatin1String(">\n");
        if (!device_->title_.isEmpty())
            head +=
                QLatin1String("<title>") + escaped(device_->title_) + QLatin1String("</title>\n");
        if (!device_->description_.isEmpty())
            head += QLatin1String("<desc>") + escaped(device_->description_) +
                    QLatin1String("</desc>\n");
        device_->document_ = (head + body_ + QLatin1String("</svg>\n")).toUtf8();
        body_.clear();
        return true;
    }

    void updateState(const QPaintEngineState& state) override {
        const DirtyFlags flags = state.state();
        if (flags & DirtyPen) pen_ = state.pen();
        if (flags & DirtyBrush) brush_ = state.brush();
        if (flags & DirtyTransform) transform_ = state.transform();
        if (flags & DirtyOpacity) opacity_ = state.opacity();
        // The clip is kept in device coordinates: the transform it was set under may change
        // while it holds.
        if (flags & DirtyClipRegion) {
            QPainterPath path;
            path.addRegion(state.clipRegion());
            setClip(state.clipOperation(), path);
        }
        if (flags & DirtyClipPath) setClip(state.clipOperation(), state.clipPath());
        if ((flags & DirtyClipEnabled) && clipEnabled_ != state.isClipEnabled()) {
            flushText();
            clipEnabled_ = state.isClipEnabled();
            clipChanged_ = true;
        }
    }

    void drawRects(const QRectF* rects, int count) override {
        for (int i = 0; i < count; ++i) {
            const QRectF r = rects[i].normalized();
            write(QStringLiteral("<rect") + attribute("x", number(r.x())) +
                  attribute("y", number(r.y())) + attribute("width", number(r.width())) +
                  attribute("height", number(r.height())) + shapeStyle(Qt::OddEvenFill) +
                  QLatin1String("/>"));
        }
    }

    void drawLines(const QLineF* lines, int count) override {
        if (pen_.style() == Qt::NoPen) return;
        for (int i = 0; i < count; ++i)
            write(QStringLiteral("<line") + attribute("x1", number(lines[i].x1())) +
                  attribute("y1", number(lines[i].y1())) + attribute("x2", number(lines[i].x2())) +
                  attribute("y2", number(lines[i].y2())) + strokeAttributes(pen_) + common() +
                  QLatin1String("/>"));
    }

    void drawEllipse(const QRectF& rect) override {
        const QRectF r = rect.normalized();
        const QPointF c = r.center();
        const double rx = r.width() / 2, ry = r.height() / 2;
        const QString centre = attribute("cx", number(c.x())) + attribute("cy", number(c.y()));
        const QString style = shapeStyle(Qt::OddEvenFill) + QLatin1String("/>");
        if (rx == ry)
            write(QStringLiteral("<circle") + centre + attribute("r", number(rx)) + style);
        else
            write(QStringLiteral("<ellipse") + centre + attribute("rx", number(rx)) +
                  attribute("ry", number(ry)) + style);
    }

    void drawPath(const QPainterPath& path) override {
        if (path.isEmpty()) return;
        write(QStringLiteral("<path") + attribute("d", pathData(path)) +
              shapeStyle(path.fillRule()) + QLatin1String("/>"));
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count <= 0) return;
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << point(points[i]);
        const QString pointsAttribute = attribute("points", list.join(QLatin1Char(' ')));
        if (mode == PolylineMode) {
            if (pen_.style() == Qt::NoPen) return;
            write(QStringLiteral("<polyline") + pointsAttribute + QLatin1String(" fill=\"none\"") +
                  strokeAttributes(pen_) + common() + QLatin1String("/>"));
        } else {
            write(QStringLiteral("<polygon") + pointsAttribute +
                  shapeStyle(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill) +
                  QLatin1String("/>"));
        }
    }

    // A point is a dot of the pen's width in its colour: round for a round cap, square otherwise.
    void drawPoints(const QPointF* points, int count) override {
        if (pen_.style() == Qt::NoPen) return;
        const double width = pen_.widthF() > 0 ? pen_.widthF() : 1;
        const QString fill = colourAttributes("fill", "fill-opacity", pen_.color());
        for (int i = 0; i < count; ++i) {
            // A cosmetic dot keeps its size: placed in device coordinates, untransformed.
            const QPointF p = pen_.isCosmetic() ? transform_.map(points[i]) : points[i];
            const QString rest = fill + QLatin1String(" stroke=\"none\"") +
                                 common(!pen_.isCosmetic()) + QLatin1String("/>");
            if (pen_.capStyle() == Qt::RoundCap)
                write(QStringLiteral("<circle") + attribute("cx", number(p.x())) +
                      attribute("cy", number(p.y())) + attribute("r", number(width / 2)) + rest);
            else
                write(QStringLiteral("<rect") + attribute("x", number(p.x() - width / 2)) +
                      attribute("y", number(p.y() - width / 2)) +
                      attribute("width", number(width)) + attribute("height", number(width)) +
                      rest);
        }
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QString text = item.text();
        if (text.isEmpty() || pen_.style() == Qt::NoPen) return;
        const QFont font = item.font();
        const double size = font.pixelSize() > 0 ? font.pixelSize()
                                                 : font.pointSizeF() * device_->resolution_ / 72.0;
        // A family name goes between quotes in the list: keep out what would end it.
        QString family = font.family();
        family.remove(QLatin1Char('\'')).remove(QLatin1Char('"')).remove(QLatin1Char(','));
        QString families = QLatin1Char('\'') + family + QLatin1Char('\'');
        if (const QString generic = genericFamily(font); !generic.isEmpty())
            families += QLatin1String(", ") + generic;
        const QString style =
            attribute("font-family", families) + attribute("font-size", number(size)) +
            attribute("font-weight", QString::number(font.weight())) +
            (font.style() == QFont::StyleItalic    ? QLatin1String(" font-style=\"italic\"")
             : font.style() == QFont::StyleOblique ? QLatin1String(" font-style=\"oblique\"")
                                                   : QLatin1String("")) +
            colourAttributes("fill", "fill-opacity", pen_.color()) + common();
        // The layout hands over a line in runs of one script each; a run that continues the
        // last on its baseline joins it, so that a reader's own font spaces the line evenly.
        if (pending_ && pending_->style == style && std::abs(pending_->y - p.y()) < 1e-6 &&
            std::abs(pending_->end - p.x()) < 0.01 * std::max(1.0, size)) {
            pending_->text += text;
            pending_->end = p.x() + item.width();
            return;
        }
        flushText();
        ensureClip();
        pending_ = PendingText{style, p.x(), p.y(), p.x() + item.width(), text};
    }

    void drawImage(const QRectF& rect, const QImage& image, const QRectF& source,
                   Qt::ImageConversionFlags) override {
        const QImage part =
            source == QRectF(image.rect()) ? image : image.copy(source.toAlignedRect());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (part.isNull() || !part.save(&buffer, "PNG")) return;
        const QRectF r = rect.normalized();
        write(QStringLiteral("<image") + attribute("x", number(r.x())) +
              attribute("y", number(r.y())) + attribute("width", number(r.width())) +
              attribute("height", number(r.height())) +
              QLatin1String(" preserveAspectRatio=\"none\" xlink:href=\"data:image/png;base64,") +
              QString::fromLatin1(png.toBase64()) + QLatin1Char('"') + common() +
              QLatin1String("/>"));
    }

    void drawPixmap(const QRectF& rect, const QPixmap& pixmap, const QRectF& source) override {
        drawImage(rect, pixmap.toImage(), source, Qt::AutoColor);
    }

private:
    struct PendingText {
        QString style;
        double x, y, end;
        QString text;
    };

    void setClip(Qt::ClipOperation operation, const QPainterPath& logical) {
        flushText();
        clipChanged_ = true;
        if (operation == Qt::NoClip) {
            clip_.reset();
            clipRect_.reset();
            return;
        }
        const QPainterPath path = transform_.map(logical);
        const std::optional<QRectF> rect = asRectangle(path);
        if (operation == Qt::IntersectClip && clip_) {
            if (clipRect_ && rect) {
                clipRect_ = clipRect_->intersected(*rect);
                clip_ = QPainterPath();
                clip_->addRect(*clipRect_);
            } else {
                clip_ = clip_->intersected(path);
                clipRect_ = asRectangle(*clip_);
            }
        } else {
            clip_ = path;
            clipRect_ = rect;
        }
    }

    // Opens the group of the clip in force, once it has changed.
    void ensureClip() {
        if (!clipChanged_) return;
        clipChanged_ = false;
        if (openClipGroup_) body_ += QLatin1String("</g>\n");
        openClipGroup_ = false;
        if (!clipEnabled_ || !clip_) return;
        const QString id = QStringLiteral("clip%1").arg(++clipCount_);
        body_ += QLatin1String("<clipPath") + attribute("id", id) + QLatin1Char('>');
        if (clipRect_)
            body_ += QLatin1String("<rect") + attribute("x", number(clipRect_->x())) +
                     attribute("y", number(clipRect_->y())) +
                     attribute("width", number(clipRect_->width())) +
                     attribute("height", number(clipRect_->height())) + QLatin1String("/>");
        else
            body_ += QLatin1String("<path") + attribute("d", pathData(*clip_)) +
                     (clip_->fillRule() == Qt::OddEvenFill ? QLatin1String(" clip-rule=\"evenodd\"")
                                                           : QLatin1String("")) +
                     QLatin1String("/>");
        body_ += QLatin1String("</clipPath>\n<g") +
                 attribute("clip-path", QLatin1String("url(#") + id + QLatin1Char(')')) +
                 QLatin1String(">\n");
        openClipGroup_ = true;
    }

    void flushText() {
        if (!pending_) return;
        body_ += QLatin1String("<text") + attribute("x", number(pending_->x)) +
                 attribute("y", number(pending_->y)) + pending_->style +
                 QLatin1String(" xml:space=\"preserve\">") + escaped(pending_->text) +
                 QLatin1String("</text>\n");
        pending_.reset();
    }

    void write(const QString& element) {
        flushText();
        ensureClip();
        body_ += element;
        body_ += QLatin1Char('\n');
    }

    QString shapeStyle(Qt::FillRule rule) const {
        return fillAttributes(brush_, rule) + strokeAttributes(pen_) + common();
    }

    // The painter's opacity and, unless the element is placed in device coordinates, its
    // transform.
    QString common(bool transformed = true) const {
        QString out;
        if (opacity_ < 1) out += attribute("opacity", number(std::round(opacity_ * 1000) / 1000));
        if (transformed && !transform_.isIdentity())
            out +=
                attribute("transform", QStringLiteral("matrix(%1,%2,%3,%4,%5,%6)")
                                           .arg(number(transform_.m11()), number(transform_.m12()),
                                                number(transform_.m21()), number(transform_.m22()),
                                                number(transform_.dx()), number(transform_.dy())));
        return out;
    }

    SvgPaintDevice* device_ = nullptr;
    QString body_;
    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    double opacity_ = 1;
    std::optional<QPainterPath> clip_; // device coordinates; empty without a clip
    std::optional<QRectF> clipRect_;   // the clip, when it is an upright rectangle
    bool clipEnabled_ = false;
    bool clipChanged_ = false;
    bool openClipGroup_ = false;
    int clipCount_ = 0;
    std::optional<PendingText> pending_;
};

SvgPaintDevice::SvgPaintDevice(QSize size, int resolution)
    : size_(size), resolution_(resolution > 0 ? resolution : 96),
      engine_(std::make_unique<SvgPaintEngine>()) {}

SvgPaintDevice::~SvgPaintDevice() = default;

QPaintEngine* SvgPaintDevice::paintEngine() const {
    return engine_.get();
}

int SvgPaintDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return size_.width();
    case PdmHeight:
        return size_.height();
    case PdmWidthMM:
        return static_cast<int>(std::lround(size_.width() * 25.4 / resolution_));
    case PdmHeightMM:
        return static_cast<int>(std::lround(size_.height() * 25.4 / resolution_));
    case PdmNumColors:
        return INT_MAX;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return resolution_;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(devicePixelRatioFScale());
    default:
        return QPaintDevice::metric(metric);
    }
}

} // namespace proletnik
