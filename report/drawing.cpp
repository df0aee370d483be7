#include "report/drawing.h"

namespace proletnik {

namespace {

const QString noDrawing =
    QStringLiteral("рисование недоступно: графическая часть программы не загружена");

const Drawing withoutDrawing{
    .makeApplication = nullptr,
    .sheetPdf = [](std::string_view) -> std::optional<QByteArray> { return std::nullopt; },
    .saveSpanChart = [](const std::vector<SpanTableRow>&, const QString&,
                        QSize) -> std::optional<QString> { return noDrawing; },
    .saveSupportLayout = [](const SupportLayout&, const QString&, QSize) -> std::optional<QString> {
        return noDrawing;
    },
    .supportLayoutPng = [](const SupportLayout&, double, QSize) { return QByteArray(); },
};

const Drawing* current = &withoutDrawing;

} // namespace

const Drawing& drawing() {
    return *current;
}

void useDrawing(const Drawing* drawing) {
    current = drawing ? drawing : &withoutDrawing;
}

} // namespace proletnik
