#include "drawing/drawing_functions.h"

#include "drawing/pdf_sheet.h"
#include "drawing/span_chart.h"
#include "drawing/support_layout_drawing.h"

#include <QGuiApplication>

namespace proletnik {

const Drawing& drawingFunctions() {
    static const Drawing functions{
        .makeApplication = nullptr,
        .sheetPdf = renderSheetPdf,
        .saveSpanChart = [](const std::vector<SpanTableRow>& rows, const QString& path,
                            QSize size) { return SpanChart(rows).save(path, size); },
        .saveSupportLayout =
            [](const SupportLayout& layout, const QString& path, QSize size) {
                return SupportLayoutDrawing(layout).save(path, size);
            },
        .supportLayoutPng =
            [](const SupportLayout& layout, double textScale, QSize pixels) {
                if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
                    return QByteArray();
                SupportLayoutDrawing drawing(layout);
                drawing.setTextScale(textScale);
                return drawing.png(pixels);
            },
    };
    return functions;
}

} // namespace proletnik
