#include "report/span_table_csv.h"

#include "report/csv_cell.h"
#include "support/span_table_columns.h"

namespace proletnik {

std::string spanTableCsvHeader(char separator) {
    std::string out;
    for (const SpanTableColumn& column : SpanTableColumns) {
        if (!out.empty()) out += separator;
        appendCsvCell(out, column.name, separator);
    }
    return out + '\n';
}

std::string spanTableCsvLine(const SpanTableRow& row, char separator) {
    std::string out;
    bool first = true;
    for (const SpanTableColumn& column : SpanTableColumns) {
        if (!first) out += separator;
        first = false;
        appendCsvCell(out, column.cell(column, row, SpanTableUse::Data), separator);
    }
    return out + '\n';
}

std::string spanTableCsv(const std::vector<SpanTableRow>& rows, char separator) {
    std::string out = spanTableCsvHeader(separator);
    for (const auto& row : rows)
        out += spanTableCsvLine(row, separator);
    return out;
}

} // namespace proletnik
