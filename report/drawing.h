#pragma once

// What the program draws with QtGui: the calculation sheet as PDF, the span chart and the
// drawing of a support layout. A subcommand that draws nothing runs without the graphics
// libraries, so the command line and the sheet reach the drawing through this table, which only
// the part of the program that draws puts in place (drawing/, linked into the desktop module).

#include "support/span_table.h"
#include "support/support_layout.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QSize>
#include <QString>

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace proletnik {

// The sizes of a chart and of a layout drawing when none is asked for: A4 landscape
// proportions that print sharply, and wide and low, like the run.
inline constexpr QSize SpanChartDefaultSize{1600, 1000};
inline constexpr QSize SupportLayoutDrawingDefaultSize{1600, 800};

struct Drawing {
    // The application object a drawing subcommand runs on: a QGuiApplication that needs no
    // display.
    std::unique_ptr<QCoreApplication> (*makeApplication)(int& argc, char** argv) = nullptr;
    // The filled sheet (windows-1251) laid out as PDF, or none when it cannot be.
    std::optional<QByteArray> (*sheetPdf)(std::string_view windows1251Document) = nullptr;
    // Write the chart or the drawing to `path` (.svg or .png); the reason, in Russian, when
    // they could not.
    std::optional<QString> (*saveSpanChart)(const std::vector<SpanTableRow>& rows,
                                            const QString& path, QSize size) = nullptr;
    std::optional<QString> (*saveSupportLayout)(const SupportLayout& layout, const QString& path,
                                                QSize size) = nullptr;
    // The layout drawing as a PNG of `pixels`, its texts scaled by `textScale`; empty when it
    // cannot be drawn (no QGuiApplication).
    QByteArray (*supportLayoutPng)(const SupportLayout& layout, double textScale,
                                   QSize pixels) = nullptr;
};

// The drawing the program has: the one put in place by useDrawing(), or one that draws nothing
// (no PDF, no image) and, asked to write a file, says why.
const Drawing& drawing();
// Puts `drawing` in place (none: the one that draws nothing). The drawing's application object
// is made by whoever runs with it.
void useDrawing(const Drawing* drawing);

} // namespace proletnik
