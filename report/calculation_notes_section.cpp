#include "report/calculation_notes_section.h"

#include "calc/rounded_text.h"
#include "calc/span_calculation.h"
#include "report/accepted_spans_section.h"
#include "report/sheet_description.h"
#include "report/windows1251.h"

namespace proletnik {

namespace {

constexpr std::string_view lineEnd = "\r\n";

// A UTF-8 text as HTML text that stays UTF-8: markup characters escaped and what the code page
// lacks (π, √, subscripts, the minus sign) as character references.
std::string html(std::string_view utf8) {
    return fromWindows1251(sheetText(utf8));
}

// A reference value without a value is no result that failed: it has nothing to refer to.
std::string valueText(const std::optional<double>& value) {
    return value ? RoundedText(*value) : std::string("—");
}

void appendRow(std::string& out, const std::string& section, int& number, std::string_view text) {
    out.append("<tr><td width=\"7%\" align=\"center\">").append(section).append(".");
    out.append(std::to_string(++number));
    out.append("</td><td colspan=\"3\">").append(text).append("</td></tr>").append(lineEnd);
}

void appendValueRow(std::string& out, const std::string& section, int& number,
                    const ReferenceValueInfo& entry, std::string_view formula,
                    const std::optional<double>& value) {
    out.append("<tr><td width=\"7%\" align=\"center\">").append(section).append(".");
    out.append(std::to_string(++number));
    out.append("</td><td width=\"63%\">").append(entry.caption).append(": ").append(html(formula));
    out.append("</td><td width=\"18%\" align=\"center\">").append(valueText(value));
    out.append("</td><td width=\"12%\" align=\"center\">").append(entry.unit);
    out.append("</td></tr>").append(lineEnd);
}

} // namespace

CalculationNotesSection calculationNotesSection(const ResultSet& results, const RunInputs& inputs) {
    CalculationNotesSection section;
    if (!checkPipe(inputs.values)) section.warnings = inputWarnings(inputs.values);
    section.stability = dynamicStability(results, inputs);
    return section;
}

std::string calculationNotesSectionHtml(const CalculationNotesSection& section, int sectionNumber) {
    const std::string s = std::to_string(sectionNumber);
    std::string out;
    out.append("<h2>").append(s).append(". Примечания</h2>").append(lineEnd);
    out.append("<table border=\"1\" cellspacing=\"0\" cellpadding=\"1\" width=\"100%\" "
               "style=\"border-collapse: collapse;\">")
        .append(lineEnd);
    int number = 0;
    for (const auto& warning : section.warnings)
        appendRow(out, s, number, "<b>Предупреждение.</b> " + html(warning.message));
    appendRow(out, s, number,
              "<b>" + std::string(routeInfo(section.stability.route).sentence) + ".</b>");
    appendValueRow(out, s, number, NaturalFrequencyEntry,
                   std::string(NaturalFrequencyEntry.reading) + ", l — принятый пролёт 5.1",
                   section.stability.naturalFrequency);
    appendValueRow(out, s, number, CriticalWindSpeedEntry, CriticalWindSpeedEntry.reading,
                   section.stability.criticalWindSpeed);
    appendRow(out, s, number,
              std::string(DynamicStabilityBasis) + " Критическую скорость ветра сравнить с "
                                                   "расчётной скоростью ветра площадки.");
    appendRow(out, s, number, "Вес обледенения (3.4) — " + std::string(IceWeightNote) + ".");
    out.append("</table>").append(lineEnd);
    return out;
}

} // namespace proletnik
