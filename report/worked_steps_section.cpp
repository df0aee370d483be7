#include "report/worked_steps_section.h"

#include "report/sheet_description.h"
#include "report/windows1251.h"

namespace proletnik {

namespace {

constexpr std::string_view lineEnd = "\r\n";
// Between a number and its unit, which belong on one line.
constexpr std::string_view NoBreak = "\u00A0";
// «принять не более», held on one line with the length after it.
constexpr std::string_view LimitWords = "принять\u00A0не\u00A0более";

// A UTF-8 text as HTML text that stays UTF-8: markup characters escaped and what the code page
// lacks (√, subscripts, the minus sign) as character references.
std::string html(std::string_view utf8) {
    return fromWindows1251(sheetText(utf8));
}

// What the calculation follows, each part with the codes it follows. The input checks of
// calc/input_plausibility.h name theirs beside each rule, the reference values of
// calc/dynamic_stability.h theirs beside them; a test holds this list against both.
struct Basis {
    std::string_view what;
    std::string_view codes;
};

constexpr Basis CalculationBasis[] = {
    {"Расчёт выполнен по",
     "СП 42-102-2004 «Проектирование и строительство газопроводов из металлических труб»"},
    {"исходные данные проверены по",
     "ГОСТ 10704 и ГОСТ 8732 (размеры стальных труб), СП 62.13330 «Газораспределительные "
     "системы» (рабочее давление до 1,2 МПа)"},
    {"вес обледенения и справочные значения динамической устойчивости — по",
     "СП 20.13330 «Нагрузки и воздействия» (гололёдная нагрузка на элементы круглого сечения; "
     "резонансное вихревое возбуждение элементов цилиндрической формы)"},
};

std::string basisText() {
    std::string text;
    for (const auto& basis : CalculationBasis) {
        if (!text.empty()) text.append("; ");
        text.append(basis.what).append(" ").append(basis.codes);
    }
    return text;
}

void appendSymbolRow(std::string& out, std::string_view symbol, std::string_view meaning,
                     std::string_view unit) {
    out.append("<tr style=\"page-break-inside: avoid;\"><td align=\"center\">")
        .append(html(symbol))
        .append("</td><td>")
        .append(html(meaning))
        .append("</td><td align=\"center\">")
        .append(html(unit))
        .append("</td></tr>")
        .append(lineEnd);
}

} // namespace

std::string workedStepsSectionHtml(const std::vector<WorkedStep>& steps, int number) {
    const std::string section = std::to_string(number);
    std::string out;
    out.append("<h2>").append(section).append(". Ход расчёта</h2>").append(lineEnd);
    out.append("<p style=\"")
        .append(KeepWithNextStyle)
        .append("\">Обозначения величин, входящих в формулы:</p>")
        .append(lineEnd);
    out.append("<table border=\"1\" cellspacing=\"0\" cellpadding=\"1\" width=\"100%\" "
               "style=\"border-collapse: collapse;\">")
        .append(lineEnd);
    out.append("<thead><tr bgcolor=\"#D9D9D9\" style=\"page-break-inside: avoid;\">"
               "<th width=\"12%\">Обозначение</th><th width=\"73%\">Величина</th>"
               "<th width=\"15%\">Ед. изм.</th></tr></thead>")
        .append(lineEnd);
    for (const Parameter parameter : parametersInUse()) {
        const int argument = static_cast<int>(parameter) + 1;
        const QuantitySymbol& symbol = ParameterSymbols[static_cast<std::size_t>(parameter)];
        appendSymbolRow(out, symbol.symbol, argumentMeaning(argument), symbol.unit);
    }
    out.append("</table>").append(lineEnd);

    int index = 0;
    for (const WorkedStep& step : steps) {
        ++index;
        out.append("<p style=\"margin-top: 4pt; ")
            .append(KeepWithNextStyle)
            .append("\"><b>")
            .append(section)
            .append(".")
            .append(std::to_string(index))
            .append(". ")
            .append(html(step.caption))
            .append("</b></p>")
            .append(lineEnd);
        out.append("<p style=\"margin-left: 12pt; page-break-inside: avoid;");
        if (index == static_cast<int>(steps.size())) out.append(" ").append(KeepWithNextStyle);
        out.append("\">");
        out.append(html(step.symbol)).append(" = ").append(html(step.notation));
        if (!step.failure.empty()) {
            out.append(" — <b>").append(html(step.failure)).append("</b>");
        } else {
            if (!step.substituted.empty()) out.append(" = ").append(html(step.substituted));
            out.append(" = <b>")
                .append(html(step.value))
                .append(NoBreak)
                .append(html(step.unit))
                .append("</b>");
            if (!step.limit.empty())
                out.append("; ")
                    .append(LimitWords)
                    .append("\u00A0<b>")
                    .append(html(step.limit))
                    .append(NoBreak)
                    .append(html(step.unit))
                    .append("</b>");
        }
        out.append("</p>").append(lineEnd);
    }
    return out;
}

std::string basisLineText(const QDateTime& calculatedAt) {
    std::string text =
        basisText() + ". Программа «Пролетник», версия " + PROLETNIK_VERSION_TEXT + ".";
    if (calculatedAt.isValid())
        text.append(" Дата и время расчёта: ")
            .append(calculatedAt.toString(QStringLiteral("dd.MM.yyyy HH:mm")).toStdString())
            .append(".");
    return text;
}

std::string basisLineHtml(const QDateTime& calculatedAt) {
    std::string out = "<p style=\"margin-top: 6pt; font-size: 9pt; ";
    out.append(KeepWithBothStyle).append("\">").append(html(basisLineText(calculatedAt)));
    out.append("</p>").append(lineEnd);
    return out;
}

} // namespace proletnik
