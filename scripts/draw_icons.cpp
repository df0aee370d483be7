// Draws the program's icon (a gas pipe resting on supports) at the sizes the
// window system asks for, and the picture of the menu bar at 32 x 32 and 64 x 64, as PNG files
// in the directory given as the only argument. Run by scripts/draw_icons.

#include <QBuffer>
#include <QColor>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QString>

#include <cstdio>
#include <vector>

namespace {

const QColor navy(0, 0, 128);
const QColor lightBlue(166, 202, 240);
const QColor lightGreen(192, 220, 192);
const QColor yellow(255, 214, 0);

// Everything is drawn on a 64 x 64 design grid and scaled to the target size.
void drawPipeOnSupports(QPainter& p, bool withBackground) {
    p.setRenderHint(QPainter::Antialiasing);
    if (withBackground) {
        QLinearGradient sky(0, 0, 0, 64);
        sky.setColorAt(0, QColor(236, 244, 252));
        sky.setColorAt(1, lightBlue);
        p.setPen(QPen(navy, 2));
        p.setBrush(sky);
        p.drawRoundedRect(QRectF(1, 1, 62, 62), 10, 10);
    }

    // Ground.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(96, 140, 96));
    p.drawRect(QRectF(6, 50, 52, 4));
    p.setBrush(lightGreen);
    p.drawRect(QRectF(6, 54, 52, 4));

    // Two supports: a post on a footing, with a saddle under the pipe.
    for (const double x : {16.0, 48.0}) {
        p.setBrush(QColor(70, 70, 90));
        p.drawRect(QRectF(x - 2.5, 33, 5, 18));
        p.drawRect(QRectF(x - 6, 48, 12, 3));
        p.drawRect(QRectF(x - 6, 31, 12, 3));
    }

    // The pipe: a horizontal cylinder shaded from light blue to navy.
    QLinearGradient body(0, 19, 0, 31);
    body.setColorAt(0, QColor(230, 240, 252));
    body.setColorAt(0.35, lightBlue);
    body.setColorAt(1, navy);
    p.setBrush(body);
    p.setPen(QPen(navy, 1.2));
    QPainterPath pipe;
    pipe.addRoundedRect(QRectF(4, 19, 56, 12), 3, 3);
    p.drawPath(pipe);
    // Its open end.
    p.setBrush(QColor(20, 30, 90));
    p.drawEllipse(QRectF(55, 19, 5, 12));

    // The span between the supports.
    p.setPen(QPen(yellow.darker(130), 1.6));
    p.drawLine(QPointF(17, 12), QPointF(47, 12));
    p.setBrush(yellow.darker(130));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(16, 12), QPointF(21, 9), QPointF(21, 15)}));
    p.drawPolygon(QPolygonF({QPointF(48, 12), QPointF(43, 9), QPointF(43, 15)}));
}

bool save(const QImage& image, const QString& path) {
    if (!image.save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// A Windows icon file holding the pictures as PNG (which Windows reads in icons since
// Vista): a six-byte header, a sixteen-byte entry per picture, then the pictures.
bool saveIco(const std::vector<QImage>& images, const QString& path) {
    std::vector<QByteArray> pngs;
    for (const QImage& image : images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) return false;
        pngs.push_back(png);
    }
    QByteArray ico;
    const auto put16 = [&](int v) { ico.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF)); };
    const auto put32 = [&](qsizetype v) { put16(int(v & 0xFFFF)), put16(int((v >> 16) & 0xFFFF)); };
    put16(0), put16(1), put16(int(images.size()));
    qsizetype offset = 6 + 16 * qsizetype(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int side = images[i].width() >= 256 ? 0 : images[i].width(); // 0 stands for 256
        ico.append(char(side)).append(char(side)).append('\0').append('\0');
        put16(1), put16(32), put32(pngs[i].size()), put32(offset);
        offset += pngs[i].size();
    }
    for (const QByteArray& png : pngs)
        ico.append(png);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

QImage render(int size, bool withBackground) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.scale(size / 64.0, size / 64.0);
    drawPipeOnSupports(p, withBackground);
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_icons DIRECTORY\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    bool ok = true;
    for (const int size : {16, 32, 48, 64, 128, 256})
        ok = save(render(size, true), QStringLiteral("%1/icon_%2.png").arg(dir).arg(size)) && ok;
    ok = save(render(32, false), dir + QStringLiteral("/picture.png")) && ok;
    // The same picture for screens scaled by two.
    ok = save(render(64, false), dir + QStringLiteral("/picture_64.png")) && ok;
    std::vector<QImage> icons;
    for (const int size : {16, 32, 48, 256})
        icons.push_back(render(size, true));
    ok = saveIco(icons, dir + QStringLiteral("/proletnik.ico")) && ok;
    return ok ? 0 : 1;
}
