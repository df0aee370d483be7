#include "drawing/painted_picture.h"

#include "document/document_writer.h"
#include "drawing/svg_paint_device.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

namespace proletnik {

QByteArray paintedSvg(QSize size, const QString& title, const PaintPicture& paint) {
    SvgPaintDevice device(size, 150);
    device.setTitle(title);
    device.setDescription(QStringLiteral("Пролетник"));
    {
        QPainter painter(&device);
        if (!painter.isActive()) return {};
        paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    return device.document();
}

QByteArray paintedPng(QSize size, const PaintPicture& paint) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        paint(painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

std::optional<QString> savePaintedPicture(const QString& path, QSize size, const QString& title,
                                          const PaintPicture& paint, const QString& noun) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    QByteArray bytes;
    if (suffix == QLatin1String("svg"))
        bytes = paintedSvg(size, title, paint);
    else if (suffix == QLatin1String("png"))
        bytes = paintedPng(size, paint);
    else
        return noun + QStringLiteral(" сохраняется только как .svg или .png");
    if (bytes.isEmpty()) return noun + QStringLiteral(" не удалось нарисовать");
    if (const auto error = fileDocumentWriter().write(path, bytes)) return error->reason;
    return std::nullopt;
}

} // namespace proletnik
