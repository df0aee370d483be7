#include "report/span_table_csv.h"

#include "calc/real_to_text.h"
#include "support/support_recommendation.h"

#include <string_view>

namespace proletnik {

namespace {

std::string valueText(const std::optional<double>& value) {
    return value ? RealToText(*value) : std::string();
}

void appendCell(std::string& out, std::string_view cell, char separator) {
    if (cell.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) {
        out.append(cell);
        return;
    }
    out += '"';
    for (const char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

} // namespace

std::vector<std::string> spanTableColumns() {
    std::vector<std::string> columns{"OuterDiameter", "WallThickness"};
    for (const auto& step : SpanFormulaTable)
        columns.emplace_back(step.name);
    columns.emplace_back(AcceptedSpanEntry.name);
    columns.emplace_back(AcceptedEndSpanEntry.name);
    columns.emplace_back(GoverningName);
    columns.emplace_back("Supports");
    columns.emplace_back("errors");
    return columns;
}

std::vector<std::string> spanTableCells(const SpanTableRow& row) {
    std::vector<std::string> cells{row.outerDiameterText, row.wallThicknessText};
    for (const auto& value : row.results)
        cells.push_back(valueText(value));
    cells.push_back(valueText(row.accepted.span));
    cells.push_back(valueText(row.accepted.endSpan));
    cells.push_back(row.accepted.governing ? std::string(spanFormula(*row.accepted.governing).name)
                                           : std::string());
    cells.push_back(row.band ? supportRecommendationText(row.band) : std::string());
    std::string errors;
    for (const auto& error : row.errors()) {
        if (!errors.empty()) errors.append("; ");
        errors.append(error);
    }
    cells.push_back(std::move(errors));
    return cells;
}

std::string spanTableCsv(const std::vector<SpanTableRow>& rows, char separator) {
    std::string out;
    const auto appendRow = [&](const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i) out += separator;
            appendCell(out, cells[i], separator);
        }
        out += '\n';
    };
    appendRow(spanTableColumns());
    for (const auto& row : rows)
        appendRow(spanTableCells(row));
    return out;
}

} // namespace proletnik
