// The SVG paint device on the widget tests' application: text needs a font engine.
#include "drawing/svg_paint_device.h"

#include <QPainter>
#include <QPainterPath>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <vector>

namespace proletnik {
namespace {

struct Element {
    QString name;
    std::map<QString, QString> attributes;
    QString text;     // of a <text>
    QString clipPath; // the clip-path of the group it lies in
};

struct Document {
    bool wellFormed = false;
    std::map<QString, QString> root;
    std::vector<Element> elements;
    QString title;

    const Element* first(const QString& name) const {
        for (const auto& e : elements)
            if (e.name == name) return &e;
        return nullptr;
    }
};

Document read(const QByteArray& bytes) {
    Document document;
    QXmlStreamReader xml(bytes);
    std::vector<QString> groupClips;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            std::map<QString, QString> attributes;
            for (const auto& a : xml.attributes())
                attributes[a.qualifiedName().toString()] = a.value().toString();
            const QString name = xml.name().toString();
            if (name == QLatin1String("svg")) {
                document.root = attributes;
            } else if (name == QLatin1String("title")) {
                document.title = xml.readElementText();
            } else if (name == QLatin1String("g")) {
                groupClips.push_back(attributes[QStringLiteral("clip-path")]);
            } else {
                Element e{name, attributes, {}, groupClips.empty() ? QString() : groupClips.back()};
                if (name == QLatin1String("text")) e.text = xml.readElementText();
                document.elements.push_back(e);
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            groupClips.pop_back();
        }
    }
    document.wellFormed = !xml.hasError();
    return document;
}

Document drawn(const std::function<void(QPainter&)>& draw, QSize size = {400, 300}) {
    SvgPaintDevice device(size, 150);
    device.setTitle(QStringLiteral("Пролёты <D> & \"t\""));
    {
        QPainter painter(&device);
        draw(painter);
    }
    return read(device.document());
}

TEST(SvgPaintDevice, TheDocumentHasItsSizeInMillimetresAndItsDrawingSpace) {
    const Document d = drawn([](QPainter&) {}, {1600, 1000});
    ASSERT_TRUE(d.wellFormed);
    EXPECT_EQ(d.root.at(QStringLiteral("width")), QStringLiteral("270.933mm"));
    EXPECT_EQ(d.root.at(QStringLiteral("height")), QStringLiteral("169.333mm"));
    EXPECT_EQ(d.root.at(QStringLiteral("viewBox")), QStringLiteral("0 0 1600 1000"));
    EXPECT_EQ(d.title, QStringLiteral("Пролёты <D> & \"t\""));
}

// Each case draws something and names an element of the document, one of its attributes and the
// value expected there ("" for the element's text when the attribute is empty).
TEST(SvgPaintDevice, WritesWhatThePainterDraws) {
    const struct Case {
        const char* what;
        std::function<void(QPainter&)> draw;
        const char* element;
        const char* attribute;
        QString expected;
    } cases[] = {
        {"text is escaped, with what XML cannot hold left out",
         [](QPainter& p) { p.drawText(QPointF(10, 20), QStringLiteral("a<b & \"c\" > d\x01!")); },
         "text", "", QStringLiteral("a<b & \"c\" > d!")},
        {"a line of two scripts is one text",
         [](QPainter& p) { p.drawText(QPointF(10, 20), QStringLiteral("Наружный диаметр D, мм")); },
         "text", "", QStringLiteral("Наружный диаметр D, мм")},
        {"text at its baseline",
         [](QPainter& p) { p.drawText(QPointF(10, 20.5), QStringLiteral("x")); }, "text", "y",
         QStringLiteral("20.5")},
        {"the font's size",
         [](QPainter& p) {
             QFont font(QStringLiteral("Liberation Sans"));
             font.setPixelSize(24);
             font.setBold(true);
             p.setFont(font);
             p.drawText(QPointF(10, 20), QStringLiteral("Пролёт, м"));
         },
         "text", "font-size", QStringLiteral("24")},
        {"the font's weight",
         [](QPainter& p) {
             QFont font(QStringLiteral("Liberation Sans"));
             font.setBold(true);
             p.setFont(font);
             p.drawText(QPointF(10, 20), QStringLiteral("м"));
         },
         "text", "font-weight", QStringLiteral("700")},
        {"the font's family and its kind",
         [](QPainter& p) {
             QFont font(QStringLiteral("Liberation Sans"));
             font.setStyleHint(QFont::SansSerif);
             p.setFont(font);
             p.drawText(QPointF(10, 20), QStringLiteral("м"));
         },
         "text", "font-family", QStringLiteral("'Liberation Sans', sans-serif")},
        {"text in the pen's colour",
         [](QPainter& p) {
             p.setPen(QColor(31, 78, 156));
             p.drawText(QPointF(10, 20), QStringLiteral("м"));
         },
         "text", "fill", QStringLiteral("#1f4e9c")},
        {"a polyline's points",
         [](QPainter& p) {
             const QPointF points[] = {{10, 20}, {30, 40.25}, {50, 60}};
             p.drawPolyline(points, 3);
         },
         "polyline", "points", QStringLiteral("10,20 30,40.25 50,60")},
        {"a polyline is not filled",
         [](QPainter& p) {
             p.setBrush(Qt::red);
             const QPointF points[] = {{10, 20}, {30, 40}, {50, 60}};
             p.drawPolyline(points, 3);
         },
         "polyline", "fill", QStringLiteral("none")},
        {"a path of lines and a curve",
         [](QPainter& p) {
             QPainterPath path(QPointF(0, 0));
             path.lineTo(10, 0);
             path.cubicTo(20, 0, 20, 10, 10, 10);
             p.drawPath(path);
         },
         "path", "d", QStringLiteral("M0,0L10,0C20,0 20,10 10,10")},
        {"a closed path is closed",
         [](QPainter& p) {
             QPainterPath path;
             path.addRect(0, 0, 10, 5);
             p.drawPath(path);
         },
         "path", "d", QStringLiteral("M0,0L10,0L10,5L0,5L0,0Z")},
        {"the painter's transform",
         [](QPainter& p) {
             p.translate(100, 50);
             p.rotate(90);
             p.drawRect(QRectF(0, 0, 10, 5));
         },
         "rect", "transform", QStringLiteral("matrix(0,1,-1,0,100,50)")},
        {"a transformed rectangle keeps its own coordinates",
         [](QPainter& p) {
             p.scale(2, 3);
             p.drawRect(QRectF(1, 2, 10, 5));
         },
         "rect", "width", QStringLiteral("10")},
        {"rotated text",
         [](QPainter& p) {
             p.translate(20, 200);
             p.rotate(-90);
             p.drawText(QPointF(0, 0), QStringLiteral("Пролёт, м"));
         },
         "text", "transform", QStringLiteral("matrix(0,-1,1,0,20,200)")},
        {"a dashed pen's dashes in its widths",
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 2, Qt::DashLine));
             p.drawLine(QPointF(0, 0), QPointF(100, 0));
         },
         "line", "stroke-dasharray", QStringLiteral("8,4")},
        {"a pen's own dashes",
         [](QPainter& p) {
             QPen pen(Qt::black, 3);
             pen.setDashPattern({1, 3});
             pen.setDashOffset(1);
             p.setPen(pen);
             p.drawLine(QPointF(0, 0), QPointF(100, 0));
         },
         "line", "stroke-dasharray", QStringLiteral("3,9")},
        {"a pen's dash offset",
         [](QPainter& p) {
             QPen pen(Qt::black, 3);
             pen.setDashPattern({1, 3});
             pen.setDashOffset(1);
             p.setPen(pen);
             p.drawLine(QPointF(0, 0), QPointF(100, 0));
         },
         "line", "stroke-dashoffset", QStringLiteral("3")},
        {"a solid pen has no dashes",
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 2));
             p.drawLine(QPointF(0, 0), QPointF(100, 0));
         },
         "line", "stroke-dasharray", QString()},
        {"a pen's width",
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 2.5));
             p.drawLine(0, 0, 9, 9);
         },
         "line", "stroke-width", QStringLiteral("2.5")},
        {"a pen's caps",
         [](QPainter& p) {
             p.setPen(QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap));
             p.drawLine(0, 0, 9, 9);
         },
         "line", "stroke-linecap", QStringLiteral("round")},
        {"a translucent brush",
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(QColor(255, 0, 0, 128));
             p.drawRect(QRectF(0, 0, 10, 10));
         },
         "rect", "fill-opacity", QStringLiteral("0.502")},
        {"no pen, no stroke",
         [](QPainter& p) {
             p.setPen(Qt::NoPen);
             p.setBrush(Qt::blue);
             p.drawRect(QRectF(0, 0, 10, 10));
         },
         "rect", "stroke", QStringLiteral("none")},
        {"a circle", [](QPainter& p) { p.drawEllipse(QPointF(50, 40), 6.5, 6.5); }, "circle", "r",
         QStringLiteral("6.5")},
        {"an ellipse", [](QPainter& p) { p.drawEllipse(QPointF(50, 40), 6, 3); }, "ellipse", "ry",
         QStringLiteral("3")},
        {"a rectangle drawn with integers", [](QPainter& p) { p.drawRect(QRect(5, 6, 7, 8)); },
         "rect", "x", QStringLiteral("5")},
        {"the painter's opacity",
         [](QPainter& p) {
             p.setOpacity(0.25);
             p.drawLine(0, 0, 9, 9);
         },
         "line", "opacity", QStringLiteral("0.25")},
    };
    for (const auto& c : cases) {
        const Document d = drawn(c.draw);
        ASSERT_TRUE(d.wellFormed) << c.what;
        const Element* e = d.first(QString::fromLatin1(c.element));
        ASSERT_NE(e, nullptr) << c.what;
        const QString attribute = QString::fromLatin1(c.attribute);
        if (attribute.isEmpty()) {
            EXPECT_EQ(e->text, c.expected) << c.what;
        } else {
            const auto found = e->attributes.find(attribute);
            EXPECT_EQ(found == e->attributes.end() ? QString() : found->second, c.expected)
                << c.what;
        }
    }
}

TEST(SvgPaintDevice, AClipHoldsUntilThePainterIsRestored) {
    const Document d = drawn([](QPainter& p) {
        p.save();
        p.translate(10, 10);
        p.setClipRect(QRectF(0, 0, 100, 50));
        p.drawLine(0, 0, 200, 200);
        p.drawText(QPointF(0, 20), QStringLiteral("в рамке"));
        p.restore();
        p.drawRect(QRectF(0, 0, 300, 200));
    });
    ASSERT_TRUE(d.wellFormed);
    const Element* clip = d.first(QStringLiteral("clipPath"));
    ASSERT_NE(clip, nullptr);
    // The clip in the drawing's coordinates, as a rectangle.
    const Element* clipRect = nullptr;
    for (const auto& e : d.elements)
        if (e.name == QLatin1String("rect") && !clipRect) clipRect = &e;
    ASSERT_NE(clipRect, nullptr);
    EXPECT_EQ(clipRect->attributes.at(QStringLiteral("x")), QStringLiteral("10"));
    EXPECT_EQ(clipRect->attributes.at(QStringLiteral("width")), QStringLiteral("100"));
    const QString reference =
        QStringLiteral("url(#") + clip->attributes.at(QStringLiteral("id")) + QLatin1Char(')');
    EXPECT_EQ(d.first(QStringLiteral("line"))->clipPath, reference);
    EXPECT_EQ(d.first(QStringLiteral("text"))->clipPath, reference);
    EXPECT_TRUE(d.elements.back().clipPath.isEmpty()); // the rectangle drawn after restore()
    EXPECT_EQ(d.elements.back().name, QStringLiteral("rect"));
}

TEST(SvgPaintDevice, APictureIsEmbeddedAsPng) {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    const Document d = drawn([&image](QPainter& p) { p.drawImage(QRectF(10, 10, 40, 30), image); });
    ASSERT_TRUE(d.wellFormed);
    const Element* e = d.first(QStringLiteral("image"));
    ASSERT_NE(e, nullptr);
    const QString href = e->attributes.at(QStringLiteral("xlink:href"));
    ASSERT_TRUE(href.startsWith(QLatin1String("data:image/png;base64,")));
    const QImage back = QImage::fromData(QByteArray::fromBase64(href.mid(22).toLatin1()), "PNG");
    EXPECT_EQ(back.size(), QSize(4, 3));
    EXPECT_EQ(e->attributes.at(QStringLiteral("width")), QStringLiteral("40"));
}

TEST(SvgPaintDevice, EachPaintingIsADocumentOfItsOwn) {
    SvgPaintDevice device({100, 100});
    {
        QPainter painter(&device);
        painter.drawLine(0, 0, 9, 9);
    }
    {
        QPainter painter(&device);
        painter.drawEllipse(QPointF(5, 5), 2, 2);
    }
    const Document d = read(device.document());
    ASSERT_TRUE(d.wellFormed);
    ASSERT_EQ(d.elements.size(), 1u);
    EXPECT_EQ(d.elements[0].name, QStringLiteral("circle"));
}

} // namespace
} // namespace proletnik
