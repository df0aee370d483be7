#include "report/accepted_spans_section.h"

#include "calc/real_to_text.h"
#include "calc/result_set.h"
#include "calc/span_calculation.h"
#include "support/support_diameter_table.h"
#include "support/support_recommendation.h"
#include "support/support_selection.h"

namespace proletnik {

namespace {

using Table = SupportDiameterTable;

constexpr std::string_view lineEnd = "\r\n";
constexpr std::string_view noDiameterText = NoDiameterSupportText;

std::string spanText(std::optional<double> value) {
    return value ? RealToText(*value) : std::string(NotCalculatedText);
}

void appendSpanRow(std::string& out, std::string_view number, const AcceptedSpanInfo& entry,
                   std::optional<double> value) {
    out.append("<tr bgcolor=\"#F2F2F2\"><td align=\"center\"><b>").append(number);
    out.append("</b></td><td>").append(entry.caption);
    out.append("</td><td align=\"center\"><b>").append(spanText(value));
    out.append("</b></td><td align=\"center\"><b>").append(entry.unit);
    out.append("</b></td></tr>").append(lineEnd);
}

std::string governingSentence(const AcceptedSpans& accepted) {
    if (!accepted.governing)
        return "Определяющее условие: " + std::string(NotCalculatedText) +
               " (нет максимального пролёта по одному из условий).";
    return "Определяющее условие: " + std::string(governingCondition(*accepted.governing)) +
           ". Расстояние между опорами принято наименьшим из пролётов 4.1 и 4.2, крайний "
           "пролёт составляет 80 % от пролёта между промежуточными опорами.";
}

} // namespace

AcceptedSpansSection acceptedSpansSection(const ResultSet& results, const RunInputs& inputs) {
    AcceptedSpansSection section;
    section.accepted = acceptedSpans(results);
    section.outerDiameter = inputs.values[static_cast<std::size_t>(Parameter::OuterDiameter)];
    if (section.outerDiameter) section.band = DiameterBand::classify(*section.outerDiameter);
    return section;
}

std::string supportRecommendationText(const AcceptedSpansSection& section) {
    return supportRecommendationText(section.band);
}

std::string acceptedSpansSectionHtml(const AcceptedSpansSection& section) {
    std::string out;
    out.append("<h2>5. Принятые пролёты</h2>").append(lineEnd);
    out.append("<table border=\"2\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\" "
               "style=\"border-collapse: collapse;\">")
        .append(lineEnd);
    out.append("<tr bgcolor=\"#D9D9D9\"><th width=\"7%\">№</th><th width=\"63%\">Наименование"
               "</th><th width=\"18%\">Значение</th><th width=\"12%\">Ед. изм.</th></tr>")
        .append(lineEnd);
    appendSpanRow(out, "5.1", AcceptedSpanEntry, section.accepted.span);
    appendSpanRow(out, "5.2", AcceptedEndSpanEntry, section.accepted.endSpan);
    out.append("<tr><td align=\"center\">5.3</td><td colspan=\"3\">")
        .append(governingSentence(section.accepted))
        .append("</td></tr>")
        .append(lineEnd);
    out.append("</table>").append(lineEnd);

    out.append("<p style=\"margin-top: 4pt;\">").append(Table::Title);
    if (section.outerDiameter)
        out.append(" (наружный диаметр газопровода ").append(RealToText(*section.outerDiameter));
    if (section.outerDiameter) out.append(" м)");
    out.append(":</p>").append(lineEnd);
    if (!section.band || !section.band->index()) {
        out.append("<p><b>")
            .append(section.band ? std::string_view(DiameterTooLargeText) : noDiameterText)
            .append("</b></p>")
            .append(lineEnd);
        return out;
    }
    const auto& row = Table::Rows[static_cast<std::size_t>(*section.band->index())];
    out.append("<table border=\"1\" cellspacing=\"0\" cellpadding=\"1\" width=\"100%\" "
               "style=\"border-collapse: collapse;\">")
        .append(lineEnd);
    out.append("<tr bgcolor=\"#D9D9D9\">");
    for (const auto& group : Table::ColumnGroups) {
        if (group.columnCount == 1)
            out.append("<th rowspan=\"2\">").append(Table::Columns[0].caption).append("</th>");
        else
            out.append("<th colspan=\"")
                .append(std::to_string(group.columnCount))
                .append("\">")
                .append(group.text)
                .append("</th>");
    }
    out.append("</tr>").append(lineEnd).append("<tr bgcolor=\"#D9D9D9\">");
    for (int c = 1; c < Table::ColumnCount; ++c)
        out.append("<th>")
            .append(Table::Columns[static_cast<std::size_t>(c)].caption)
            .append("</th>");
    out.append("</tr>").append(lineEnd).append("<tr>");
    for (const auto cell : row)
        out.append("<td align=\"center\">").append(cell).append("</td>");
    out.append("</tr>").append(lineEnd).append("</table>").append(lineEnd);
    return out;
}

} // namespace proletnik
