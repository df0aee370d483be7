#include "cli/csv_text.h"

#include <gtest/gtest.h>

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
        splitCsvLine(c.line, c.separator, cells);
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
            splitCsvLine(line, separator, cells);
            EXPECT_EQ(cells, (Cells{text, "next"})) << line;
        }
    std::string line;
    appendCsvCell(line, "a,b", ';');
    EXPECT_EQ(line, "a,b"); // the other separator needs no quotes
}

TEST(CsvText, ReadsLinesWithEitherLineEnd) {
    LineReader reader("\xEF\xBB\xBFhead\r\none\n\ntwo\r\nlast");
    std::vector<std::string> lines;
    std::string_view line;
    while (reader.next(line))
        lines.emplace_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{"head", "one", "", "two", "last"}));
    EXPECT_EQ(reader.lineNumber(), 5);
}

} // namespace
} // namespace proletnik::cli
