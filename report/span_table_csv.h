#pragma once

// The span table as CSV, the same for the command line and the desktop's «Сохранить…»: a header
// of the column names and a line per size, the cells of every column of SpanTableColumns as
// data (support/span_table_columns.h).

#include "support/span_table.h"

#include <string>
#include <vector>

namespace proletnik {

// The header line, ended by LF.
std::string spanTableCsvHeader(char separator = ',');
// One size's line, ended by LF; a value without a number is an empty cell.
std::string spanTableCsvLine(const SpanTableRow& row, char separator = ',');

// The header and one line per row.
std::string spanTableCsv(const std::vector<SpanTableRow>& rows, char separator = ',');

} // namespace proletnik
