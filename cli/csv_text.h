#pragma once

// The small piece of CSV that batch files need: one record per line, cells
// separated by a comma or a semicolon, a cell may be quoted ("a;b", "say ""x""").

#include <string>
#include <string_view>
#include <vector>

namespace proletnik::cli {

// The separator a file uses, told from its header line: a semicolon when the
// header has one outside quotes, otherwise a comma.
char detectSeparator(std::string_view headerLine);

// Splits one line (without its line end) into cells, reusing `cells`.
void splitCsvLine(std::string_view line, char separator, std::vector<std::string>& cells);

// Appends one cell, quoted when it holds the separator, a quote or a line break.
void appendCsvCell(std::string& out, std::string_view cell, char separator);

// Walks a text line by line, taking LF or CR LF as the line end and a UTF-8
// byte-order mark at the start as nothing.
class LineReader {
public:
    explicit LineReader(std::string_view text);
    bool next(std::string_view& line);
    int lineNumber() const { return lineNumber_; } // of the last line read, from 1

private:
    std::string_view rest_;
    int lineNumber_ = 0;
};

} // namespace proletnik::cli
