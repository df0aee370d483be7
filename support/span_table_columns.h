#pragma once

// The columns of the span table, one row each, in the order of the CSV: its name (the CSV's
// header and the JSON's key), its short Russian title and unit in the window, the full caption
// on hover, and how its cell is made. The CSV, the command line's text and JSON and the
// window's model all iterate this table; a new column is a row here.

#include "support/span_table.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace proletnik {

// Where a cell is shown, for the few columns whose cell reads otherwise there.
enum class SpanTableUse {
    Data,   // the CSV, and the JSON where the cell is a text
    Text,   // the aligned table of the command line
    Window, // the window's table
};

// What part of a size's JSON object the column gives.
enum class SpanTableJson {
    Plain,     // "name": the data cell
    SizeText,  // "outerDiameterText": the text as given, and "outerDiameter": its value
    Result,    // an entry of "results"
    Accepted,  // an entry of "accepted"
    Governing, // "governing" and "governingCondition"
    Supports,  // "support": the band, its row, the text and the warning
    Errors,    // "errors": each error of the size
    Warnings,  // "warnings": what the size was calculated with and warned about
};

// How the window draws the column's cells.
enum class SpanTableLook {
    Number,   // a value, aligned right
    Span,     // a span to lay out: a number that stands out, shown before the others
    Text,     // words, aligned left
    LongText, // words shown whole on hover
    Errors,   // the errors, in red, shown whole on hover
};

struct SpanTableColumn {
    std::string_view name = {};
    // The heading of the command line's text table (the name when empty); a column without a
    // place there is left out of it (the text lists the errors under the table).
    std::string_view textHeading = {};
    std::string_view title = {}; // the window's short title
    std::string_view unit = {};
    std::string_view caption = {}; // the full caption: the window's hover text, the JSON's caption
    SpanTableLook look = SpanTableLook::Text;
    SpanTableJson json = SpanTableJson::Plain;
    bool inText = true;
    // Whether the window shows the column before the results, with the spans to lay out.
    bool leadsInWindow = false;
    // The result the column shows, for the result columns.
    std::optional<Result> result = {};
    // The cell of `row` as `use` shows it.
    std::string (*cell)(const SpanTableColumn& column, const SpanTableRow& row,
                        SpanTableUse use) = nullptr;
    // The column's number, for the columns that have one.
    std::optional<double> (*value)(const SpanTableColumn& column,
                                   const SpanTableRow& row) = nullptr;
};

// The support column's name, which the text table's legend names too, and its mark there for a
// diameter beyond the support table.
inline constexpr std::string_view SupportsColumnName = "Supports";
inline constexpr std::string_view BeyondSupportTableMark = "—";

inline constexpr std::size_t SpanTableColumnCount = 2 + ResultCount + 6;
extern const std::array<SpanTableColumn, SpanTableColumnCount> SpanTableColumns;

// The column named `name`, or none.
const SpanTableColumn* findSpanTableColumn(std::string_view name);

// The errors of a row in one cell, separated by "; ".
std::string spanTableErrorsCell(const SpanTableRow& row);
// The warnings of a row in one cell, each "NAME: MESSAGE", separated by "; ".
std::string spanTableWarningsCell(const SpanTableRow& row);

} // namespace proletnik
