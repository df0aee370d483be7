#pragma once

// CSV as batch files are written: records of cells separated by a comma or a semicolon; a cell
// may be quoted, and a quoted cell may hold the separator, doubled quotes ("say ""x""") and
// line breaks. Lines end with CR LF, LF or CR alone. Cells are written by the program's one CSV
// cell writer, appendCsvCell (report/csv_cell.h).
//
// Records are read one at a time from a ByteSource, so that an input of any size takes no more
// memory than its longest record, and a record that passes MaximumRecordSize is refused rather
// than read on (an input without any line end, such as /dev/zero, ends there).

#include "report/csv_cell.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace proletnik::cli {

// The separator a file uses, told from its header record: a semicolon when the
// header has one outside quotes, otherwise a comma.
char detectSeparator(std::string_view headerRecord);

// Splits one record (without its line end) into cells, reusing `cells`.
void splitCsvRecord(std::string_view record, char separator, std::vector<std::string>& cells);

// Where the bytes of an input come from.
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // Up to `size` bytes into `buffer`: how many, 0 at the end, -1 when the input cannot be read.
    virtual std::ptrdiff_t read(char* buffer, std::size_t size) = 0;
    // True when a read may wait for whoever writes the input (a pipe, a terminal): answers are
    // then handed on as soon as they are made, not when a buffer is full.
    virtual bool interactive() const { return false; }
    // Why the last read failed.
    virtual std::string errorText() const { return "read error"; }
};

// An input held in memory, for tests and fuzzing; `piece` bytes per read.
class TextSource : public ByteSource {
public:
    explicit TextSource(std::string_view text, std::size_t piece = 65536)
        : rest_(text), piece_(piece ? piece : 1) {}
    std::ptrdiff_t read(char* buffer, std::size_t size) override;

private:
    std::string_view rest_;
    std::size_t piece_;
};

inline constexpr std::size_t MaximumRecordSize = std::size_t{1} << 20;

// Reads records: a line end inside a quoted cell belongs to the cell, any other ends the
// record. A UTF-8 byte-order mark at the start is nothing.
class CsvRecordReader {
public:
    enum class Status {
        Record,    // `record` holds the record's bytes, without its line end
        End,       // no more input
        TooLong,   // the record passed the maximum size; the input is not read further
        ReadError, // the source failed; the input is not read further
    };

    explicit CsvRecordReader(ByteSource& source, std::size_t maximumSize = MaximumRecordSize);

    // Until it is set, a comma and a semicolon both separate cells (for the header).
    void setSeparator(char separator) { separator_ = separator; }

    Status next(std::string& record);
    // The line on which the last record (or the one that could not be read) began, from 1.
    std::uint64_t lineNumber() const { return recordLine_; }
    // The last record ended with the input inside a quoted cell.
    bool unclosedQuote() const { return unclosedQuote_; }

private:
    bool fill(); // false at the end or on an error (`failed_`)

    ByteSource& source_;
    std::size_t maximumSize_;
    char separator_ = 0;
    std::vector<char> buffer_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    bool started_ = false;
    bool failed_ = false;
    bool finished_ = false;
    bool skipLineFeed_ = false; // a CR ended the last line; an LF right after belongs to it
    bool unclosedQuote_ = false;
    std::uint64_t line_ = 1; // the line the reader stands on
    std::uint64_t recordLine_ = 0;
};

} // namespace proletnik::cli
