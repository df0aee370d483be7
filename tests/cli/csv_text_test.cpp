#include "cli/csv_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <ostream>
#include <utility>

#include <string>
#include <vector>

namespace proletnik::cli {
namespace {

using Cells = std::vector<std::string>;

TEST(CsvText, SplitsLines) {
    const struct {
        const char* line;
        char separator;
        Cells cells;
    } cases[] = {
        {"a,b,c", ',', {"a", "b", "c"}},
        {"a;b;c", ';', {"a", "b", "c"}},
        {"a,b;c", ';', {"a,b", "c"}},
        {"", ',', {""}},
        {",", ',', {"", ""}},
        {"a,,", ',', {"a", "", ""}},
        {"\"a,b\",c", ',', {"a,b", "c"}},
        {"\"say \"\"x\"\"\";1", ';', {"say \"x\"", "1"}},
        {"\"\",x", ',', {"", "x"}},
        {"\"unclosed,x", ',', {"unclosed,x"}},
        {" 1 , 2", ',', {" 1 ", " 2"}}, // blanks are part of the text
    };
    Cells cells;
    for (const auto& c : cases) {
        splitCsvRecord(c.line, c.separator, cells);
        EXPECT_EQ(cells, c.cells) << c.line;
    }
}

TEST(CsvText, TellsTheSeparatorFromTheHeader) {
    const struct {
        const char* header;
        char separator;
    } cases[] = {
        {"OuterDiameter,WallThickness", ','},
        {"OuterDiameter;WallThickness", ';'},
        {"OuterDiameter", ','},
        {"\"a;b\",c", ','},
        {"a,b;c", ';'},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detectSeparator(c.header), c.separator) << c.header;
}

TEST(CsvText, QuotedCellsReadBackAsWritten) {
    const char* texts[] = {"plain", "a,b", "a;b", "say \"x\"", "", "line\nbreak"};
    for (char separator : {',', ';'})
        for (const char* text : texts) {
            std::string line;
            appendCsvCell(line, text, separator);
            line += separator;
            appendCsvCell(line, "next", separator);
            if (std::string(text).find('\n') != std::string::npos) {
                EXPECT_EQ(line.front(), '"') << text;
                continue; // a record is one line: only check that it is quoted
            }
            Cells cells;
            splitCsvRecord(line, separator, cells);
            EXPECT_EQ(cells, (Cells{text, "next"})) << line;
        }
    std::string line;
    appendCsvCell(line, "a,b", ';');
    EXPECT_EQ(line, "a,b"); // the other separator needs no quotes
}

struct Read {
    std::string record;
    std::uint64_t line;
    bool unclosed = false;
    friend bool operator==(const Read&, const Read&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Read& r) {
        return os << "{" << ::testing::PrintToString(r.record) << " line " << r.line
                  << (r.unclosed ? " unclosed" : "") << "}";
    }
};

std::vector<Read> readAll(std::string_view text, std::size_t piece, char separator = 0) {
    TextSource source(text, piece);
    CsvRecordReader reader(source);
    reader.setSeparator(separator);
    std::vector<Read> records;
    std::string record;
    while (reader.next(record) == CsvRecordReader::Status::Record)
        records.push_back({record, reader.lineNumber(), reader.unclosedQuote()});
    return records;
}

// Every case is read in pieces of 1, 2, 3 and 65536 bytes: a line end, a doubled quote or the
// byte-order mark falling across two reads changes nothing.
TEST(CsvText, ReadsRecordsWithEveryLineEndAndQuotedLineBreaks) {
    const struct {
        const char* name;
        std::string_view text;
        std::vector<Read> records;
    } cases[] = {
        {"LF, CR LF and CR alone",
         "\xEF\xBB\xBFhead\r\none\n\ntwo\rthree\r\rlast",
         {{"head", 1}, {"one", 2}, {"", 3}, {"two", 4}, {"three", 5}, {"", 6}, {"last", 7}}},
        {"a line break in a quoted cell",
         "a,b\n\"x\ny\",\"p\r\nq\"\n1,2\n",
         {{"a,b", 1}, {"\"x\ny\",\"p\r\nq\"", 2}, {"1,2", 5}}},
        {"doubled quotes and a line end right after them",
         "\"say \"\"x\"\"\"\r\n\"\"\"\"\n",
         {{"\"say \"\"x\"\"\"", 1}, {"\"\"\"\"", 2}}},
        {"a quote inside an unquoted cell is a character", "ab\"c\nd\n", {{"ab\"c", 1}, {"d", 2}}},
        {"text after a closing quote, then the line end", "\"a\"b\nc\n", {{"\"a\"b", 1}, {"c", 2}}},
        {"a quote opening the cell after a separator",
         "a;\"b\nc\";d\ne",
         {{"a;\"b\nc\";d", 1}, {"e", 3}}},
        {"a quoted cell never closed", "a\n\"b\nc\n", {{"a", 1}, {"\"b\nc\n", 2, true}}},
        {"nothing", "", {}},
        {"only the mark", "\xEF\xBB\xBF", {}},
    };
    for (const auto& c : cases)
        for (const std::size_t piece :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{65536}}) {
            SCOPED_TRACE(std::string(c.name) + ", pieces of " + std::to_string(piece));
            EXPECT_EQ(readAll(c.text, piece), c.records);
        }
}

// The separator decides where a cell, and so a quoted cell, may begin.
TEST(CsvText, AQuoteOpensACellOnlyAfterTheSeparator) {
    EXPECT_EQ(readAll("a,\"b\nc\"\n", 65536, ';'), (std::vector<Read>{{"a,\"b", 1}, {"c\"", 2}}));
    EXPECT_EQ(readAll("a,\"b\nc\"\n", 65536, ','), (std::vector<Read>{{"a,\"b\nc\"", 1}}));
}

TEST(CsvText, ARecordOverTheLimitIsRefusedWithItsLine) {
    const std::string longLine(MaximumRecordSize + 1, 'x');
    const std::string quotedOpen = "\"" + std::string(MaximumRecordSize, '\n');
    const struct {
        const char* name;
        std::string text;
        std::uint64_t line;
    } cases[] = {
        {"a long line", "head\nshort\n" + longLine + "\nafter\n", 3},
        {"a quoted cell that takes in every line", "head\n" + quotedOpen, 2},
        {"no line end at all", std::string(3 * MaximumRecordSize, '\0'), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TextSource source(c.text);
        CsvRecordReader reader(source);
        std::string record;
        CsvRecordReader::Status status;
        while ((status = reader.next(record)) == CsvRecordReader::Status::Record) {
        }
        EXPECT_EQ(status, CsvRecordReader::Status::TooLong);
        EXPECT_EQ(reader.lineNumber(), c.line);
        EXPECT_LE(record.size(), MaximumRecordSize);
    }
    const std::string justFits(MaximumRecordSize, 'x');
    EXPECT_EQ(readAll(justFits + "\n", 65536).size(), 1u);
}

// Counting five billion lines to pass 32 bits would take minutes; the type is what matters.
static_assert(sizeof(std::declval<CsvRecordReader>().lineNumber()) == 8);

} // namespace
} // namespace proletnik::cli
