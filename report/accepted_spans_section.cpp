#include "report/accepted_spans_section.h"

#include "calc/result_set.h"
#include "calc/rounded_text.h"
#include "calc/span_calculation.h"
#include "support/support_diameter_table.h"
#include "support/support_recommendation.h"
#include "support/support_selection.h"

namespace proletnik {

namespace {

using Table = SupportDiameterTable;

constexpr std::string_view lineEnd = "\r\n";

std::string spanText(std::optional<double> value) {
    return value ? RoundedText(*value) : std::string(NotCalculatedText);
}

void appendSpanRow(std::string& out, std::string_view number, const AcceptedSpanInfo& entry,
                   std::optional<double> value) {
    out.append("<tr bgcolor=\"#F2F2F2\" style=\"page-break-inside: avoid;\">"
               "<td width=\"7%\" align=\"center\"><b>")
        .append(number);
    out.append("</b></td><td width=\"63%\">").append(entry.caption);
    // The length to lay out with, never rounded up.
    if (const std::string limit = value ? SpanLimitText(*value) : std::string(); !limit.empty())
        out.append("<br>принять не более <b>")
            .append(limit)
            .append("\u00A0")
            .append(entry.unit)
            .append("</b>");
    out.append("</td><td width=\"18%\" align=\"center\"><b>").append(spanText(value));
    out.append("</b></td><td width=\"12%\" align=\"center\"><b>").append(entry.unit);
    out.append("</b></td></tr>").append(lineEnd);
}

std::string governingSentence(const AcceptedSpans& accepted) {
    if (!accepted.governing)
        return "Определяющее условие: " + std::string(NotCalculatedText) +
               " (нет максимального пролёта по одному из условий).";
    return "Определяющее условие: " + std::string(governingCondition(*accepted.governing)) +
           " (наименьший из пролётов 4.1 и 4.2; крайний пролёт — 80 % от него).";
}

} // namespace

AcceptedSpansSection acceptedSpansSection(const ResultSet& results, const RunInputs& inputs) {
    AcceptedSpansSection section;
    section.accepted = acceptedSpans(results);
    section.outerDiameter = inputs.values[static_cast<std::size_t>(Parameter::OuterDiameter)];
    // A pipe that was refused is no pipe to lay on supports.
    if (section.outerDiameter && !checkPipe(inputs.values))
        section.band = DiameterBand::classify(*section.outerDiameter);
    return section;
}

std::string supportRecommendationText(const AcceptedSpansSection& section) {
    return supportRecommendationText(section.band);
}

std::string acceptedSpansSectionHtml(const AcceptedSpansSection& section) {
    // A heading and four rows.
    std::string out;
    out.append("<h2>5. Принятые пролёты</h2>").append(lineEnd);
    out.append("<table border=\"2\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\" "
               "style=\"border-collapse: collapse;\">")
        .append(lineEnd);
    appendSpanRow(out, "5.1", AcceptedSpanEntry, section.accepted.span);
    appendSpanRow(out, "5.2", AcceptedEndSpanEntry, section.accepted.endSpan);
    out.append("<tr style=\"page-break-inside: avoid;\"><td width=\"7%\" "
               "align=\"center\">5.3</td><td colspan=\"3\">")
        .append(governingSentence(section.accepted))
        .append("</td></tr>")
        .append(lineEnd);
    out.append("<tr style=\"page-break-inside: avoid;\"><td align=\"center\">5.4</td><td "
               "colspan=\"3\">Рекомендуемые трубы опор");
    if (section.band && section.band->index())
        out.append(" (наружный диаметр газопровода ")
            .append(RoundedText(*section.outerDiameter))
            .append(" м) ")
            .append(supportRowName(*section.band->index()))
            .append(": ")
            .append(supportPipesText(*section.band->index()));
    else
        out.append(": <b>").append(supportRecommendationText(section.band)).append("</b>");
    out.append("</td></tr>").append(lineEnd);
    out.append("</table>").append(lineEnd);
    return out;
}

} // namespace proletnik
