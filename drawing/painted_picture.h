#pragma once

// A picture the program draws with a QPainter (the span chart, the layout of supports) as the
// files it is saved as: SVG at 150 pixels to the inch, so that the default sizes fill an A4 page
// across, or PNG on white.

#include <QByteArray>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QPainter;

namespace proletnik {

using PaintPicture = std::function<void(QPainter&, const QRectF&)>;

// Empty when nothing could be drawn.
QByteArray paintedSvg(QSize size, const QString& title, const PaintPicture& paint);
QByteArray paintedPng(QSize size, const PaintPicture& paint);

// Writes paintedSvg() or paintedPng(), chosen by the name's extension (.svg, .png; letter case
// ignored), through the checked document writer. The reason in Russian when it cannot: `noun`
// names the picture in it («график», «чертёж»).
std::optional<QString> savePaintedPicture(const QString& path, QSize size, const QString& title,
                                          const PaintPicture& paint, const QString& noun);

} // namespace proletnik
