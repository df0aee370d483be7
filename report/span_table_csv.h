#pragma once

// The span table as CSV, the same for the command line and the desktop's «Сохранить…»: the
// texts of the size, the ten results and the accepted spans as RealToText writes them, the
// governing result's name, the recommended support pipes and the errors.

#include "support/span_table.h"

#include <string>
#include <vector>

namespace proletnik {

// OuterDiameter, WallThickness, the ten result names, AcceptedSpan, AcceptedEndSpan,
// Governing, Supports, errors.
std::vector<std::string> spanTableColumns();

// One row's cells, in the order of spanTableColumns(); a value without a number is empty.
std::vector<std::string> spanTableCells(const SpanTableRow& row);

// The header and one line per row, each ended by LF; a cell holding the separator, a quote or
// a line break is quoted, its quotes doubled.
std::string spanTableCsv(const std::vector<SpanTableRow>& rows, char separator = ',');

} // namespace proletnik
