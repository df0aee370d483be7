#pragma once

// The span table on the command line: reading a file of pipe sizes and writing the rows as
// text, CSV or JSON.

#include "cli/csv_text.h"
#include "support/span_table.h"

#include <memory>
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

// Reads "OuterDiameter,WallThickness" lines (comma or semicolon, as the first line shows) one
// at a time, so that a file of any length takes no more memory than its longest line. A first
// line naming the two columns, in either order and ignoring case, is a header; without one the
// columns are the outer diameter, then the wall. Blank lines are skipped.
class SizeReader {
public:
    enum class Status {
        Size,    // `size` holds the next line's size, or why that line names none
        End,     // no more lines
        Refused, // the file cannot be used from here on: refusal() says why
    };

    explicit SizeReader(ByteSource& source);
    Status next(SizeLine& size);
    // "line N: why" (a header naming other columns, an overlong line, a read error).
    const std::string& refusal() const { return refusal_; }

private:
    CsvRecordReader lines_;
    std::string line_;
    std::vector<std::string> cells_;
    char separator_ = 0;
    std::size_t diameterColumn_ = 0, wallColumn_ = 1;
    std::string refusal_;
};

// The whole of `text` through a SizeReader. Gives false with `refusal` when the file as a whole
// cannot be used (a header naming other columns, no size at all).
bool readSizeLines(std::string_view text, std::vector<SizeLine>& sizes, std::string& refusal);

// The refusal of a file that names no size.
std::string noSizesRefusal();

// The errors of a row: the refused texts, or the failed steps and what the calculation said.
std::vector<std::string> spanTableErrors(const SpanTableRow& row);

enum class SpanTableFormat { Text, Csv, Json };

// Writes the table a row at a time, each row as soon as it is given, so that a table of any
// length is written in bounded memory: begin() before the first row, row() for each, end()
// after the last, each appending to `out`.
class SpanTableWriter {
public:
    virtual ~SpanTableWriter() = default;
    virtual void begin(std::string& out) = 0;
    virtual void row(std::string& out, const SpanTableRow& row) = 0;
    virtual void end(std::string& out) = 0;
};

// The text table aligns its columns to the rows of its first block: a table of at most
// `blockRows` rows is aligned to all of them, with the errors after the legend; a longer one
// keeps the first block's widths (a wider cell widens only its own line) and writes each row,
// with its errors beneath it, as soon as it is given.
inline constexpr std::size_t SpanTableTextBlockRows = 1000;

std::unique_ptr<SpanTableWriter>
makeSpanTableWriter(SpanTableFormat format, const SpanTableInputs& inputs,
                    std::size_t textBlockRows = SpanTableTextBlockRows);

// A whole table at once, through the writers.
std::string spanTableText(const std::vector<SpanTableRow>& rows);
// One size as the JSON's "sizes" hold it.
QJsonObject spanTableRowJson(const SpanTableRow& row);
std::string spanTableJson(const std::vector<SpanTableRow>& rows, const SpanTableInputs& inputs);

} // namespace proletnik::cli
