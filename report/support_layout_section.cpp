#include "report/support_layout_section.h"

#include "calc/real_to_text.h"
#include "calc/rounded_text.h"
#include "report/drawing.h"
#include "report/sheet_description.h"
#include "report/windows1251.h"
#include "report/worked_steps_section.h"

namespace proletnik {

namespace {

constexpr std::string_view lineEnd = "\r\n";
// The drawing on the page: the text width of the sheet at 96 pixels to the inch, drawn at two
// and a half times that, its texts enlarged to print at about 8 points.
constexpr int DrawingWidth = 640, DrawingHeight = 400;
constexpr QSize DrawingPixels{1600, 1000};
constexpr double DrawingTextScale = 1.3;

// A UTF-8 text as HTML text that stays UTF-8: markup characters escaped and what the code page
// lacks (Δ, ×, the minus sign) as character references.
std::string html(std::string_view utf8) {
    return fromWindows1251(sheetText(utf8));
}

// The sheet writes numbers with a decimal comma: lengths to the millimetre, so that a position
// can be set out, forces and moments to four significant digits.
std::string length(double metres) {
    std::string text = millimetreText(metres);
    for (char& c : text)
        if (c == '.') c = ',';
    return text;
}

std::string force(double value) {
    return html(RoundedText(value));
}

// "1 средний пролёт", "2 средних пролёта", "5 средних пролётов".
std::string middleSpansWords(long long count) {
    const long long last = count % 10, lastTwo = count % 100;
    const bool one = last == 1 && lastTwo != 11;
    const bool few = last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14);
    return std::to_string(count) + (one   ? " средний пролёт"
                                    : few ? " средних пролёта"
                                          : " средних пролётов");
}

void appendCell(std::string& out, std::string_view text, std::string_view align = "center") {
    out.append("<td align=\"").append(align).append("\">").append(text).append("</td>");
}

std::string drawingHtml(const SupportLayout& layout) {
    const QByteArray png = drawing().supportLayoutPng(layout, DrawingTextScale, DrawingPixels);
    if (png.isEmpty()) return {};
    std::string out = "<p align=\"center\"><img src=\"data:image/png;base64,";
    out.append(png.toBase64().toStdString());
    out.append("\" width=\"").append(std::to_string(DrawingWidth));
    out.append("\" height=\"").append(std::to_string(DrawingHeight));
    out.append("\" alt=\"Раскладка опор\"></p>").append(lineEnd);
    return out;
}

} // namespace

std::string supportLayoutSectionHtml(const LayoutAnswer& answer, int number) {
    std::string out;
    out.append("<h2>")
        .append(std::to_string(number))
        .append(". Раскладка опор</h2>")
        .append(lineEnd);
    if (!answer.layout) {
        out.append("<p>").append(html(answer.refusal)).append("</p>").append(lineEnd);
        return out;
    }
    const SupportLayout& run = *answer.layout;
    out.append("<p>Участок между неподвижными опорами длиной L = ")
        .append(length(run.length))
        .append(" м: ");
    if (run.middleSpanCount > 0)
        out.append(middleSpansWords(run.middleSpanCount))
            .append(" l<sub>m</sub> = ")
            .append(length(run.middleSpan))
            .append(" м и ");
    out.append("два крайних пролёта l<sub>e</sub> = 0,8·l<sub>m</sub> = ")
        .append(length(run.endSpan))
        .append(" м; средний пролёт не больше принятого ")
        .append(length(run.acceptedSpan))
        .append(" м.</p>")
        .append(lineEnd);
    out.append("<p>Нагрузки на опоры — реакции неразрезной балки на жёстких опорах, свободно "
               "поворачивающейся над каждой опорой, без изгибающих моментов на концах участка "
               "(уравнения трёх моментов): от вертикальной нагрузки q<sub>в</sub> = "
               "1,1·вес трубы + 1,1·вес газа + 1,4·вес снега = ")
        .append(force(run.verticalLoad))
        .append(" Н/м и горизонтальной q<sub>г</sub> = 1,2·ветровая нагрузка = ")
        .append(force(run.horizontalLoad))
        .append(" Н/м; обледенение не учитывается, как и в суммарной нагрузке. Наибольший "
                "изгибающий момент от q<sub>в</sub> + q<sub>г</sub>: ")
        .append(force(run.maxMoment.value))
        .append(" Н·м на отметке ")
        .append(length(run.maxMoment.position))
        .append(" м.</p>")
        .append(lineEnd);
    if (run.elongation && run.temperatureRange)
        out.append("<p>Температурное удлинение участка &Delta;L = &alpha;·L·&Delta;t = "
                   "0,000012·")
            .append(html(RoundedText(run.length)))
            .append("·")
            .append(html(RoundedText(*run.temperatureRange)))
            .append(" = ")
            .append(force(*run.elongation * 1000))
            .append(" мм (&alpha; = 1,2·10<sup>-5</sup> 1/°C для стали).</p>")
            .append(lineEnd);
    for (const auto& warning : run.warnings)
        out.append("<p><b>").append(html(warning)).append("</b></p>").append(lineEnd);

    out.append("<table border=\"1\" cellspacing=\"0\" cellpadding=\"1\" width=\"100%\" "
               "style=\"border-collapse: collapse;\">")
        .append(lineEnd);
    out.append("<tr bgcolor=\"#D9D9D9\"><th width=\"10%\">№ опоры</th><th width=\"22%\">"
               "Отметка, м</th><th width=\"24%\">Опора</th><th width=\"22%\">R<sub>в</sub>, "
               "Н</th><th width=\"22%\">R<sub>г</sub>, Н</th></tr>")
        .append(lineEnd);
    for (std::size_t i = 0; i < run.supports.size(); ++i) {
        const LayoutSupport& support = run.supports[i];
        out.append("<tr style=\"page-break-inside: avoid;\">");
        appendCell(out, std::to_string(i + 1));
        appendCell(out, length(support.position));
        appendCell(out, supportKindCaption(support.kind));
        appendCell(out, force(support.vertical));
        appendCell(out, force(support.horizontal));
        out.append("</tr>").append(lineEnd);
    }
    out.append("</table>").append(lineEnd);
    out.append(drawingHtml(run));
    return out;
}

} // namespace proletnik
