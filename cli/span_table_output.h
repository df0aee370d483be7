#pragma once

// The span table on the command line: reading a file of pipe sizes and writing the rows as
// text, CSV or JSON.

#include "support/span_table.h"

#include <string>
#include <string_view>
#include <vector>

class QJsonObject;

namespace proletnik::cli {

// A size as a file gives it: its two texts, or why its line could not be read.
struct SizeLine {
    int lineNumber = 0;
    std::string outerDiameter, wallThickness;
    std::string refusal; // empty when the line names a size
};

// Reads "OuterDiameter,WallThickness" lines (comma or semicolon, as the first line shows). A
// first line naming the two columns, in either order and ignoring case, is a header; without
// one the columns are the outer diameter, then the wall. Blank lines are skipped. Gives false
// with `refusal` when the file as a whole cannot be used (a header naming other columns, no
// size at all).
bool readSizeLines(std::string_view text, std::vector<SizeLine>& sizes, std::string& refusal);

// The errors of a row: the refused texts, or the failed steps and what the calculation said.
std::vector<std::string> spanTableErrors(const SpanTableRow& row);

std::string spanTableText(const std::vector<SpanTableRow>& rows);
// One size as the JSON's "sizes" hold it.
QJsonObject spanTableRowJson(const SpanTableRow& row);
std::string spanTableJson(const std::vector<SpanTableRow>& rows, const SpanTableInputs& inputs);

} // namespace proletnik::cli
