#include "report/text_lines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace proletnik {
namespace {

using Lines = std::vector<std::string>;

TEST(TextLines, SplitsAtEachCarriageReturn) {
    struct Case {
        const char* name;
        std::string text;
        Lines lines;
    };
    const Case cases[] = {
        {"empty text", "", {}},
        {"one line without end", "abc", {"abc"}},
        {"one line with CR LF", "abc\r\n", {"abc"}},
        {"two lines", "a\r\nb\r\n", {"a", "b"}},
        {"last line without end", "a\r\nb", {"a", "b"}},
        {"lone CR ends a line", "a\rb", {"a", "b"}},
        {"lone LF stays in the line", "a\nb\r\n", {"a\nb"}},
        {"LF only after its CR is dropped", "a\r\n\nb", {"a", "\nb"}},
        {"empty lines", "\r\n\r\n", {"", ""}},
        {"CR CR LF", "a\r\r\nb", {"a", "", "b"}},
        {"lone CR at the end", "a\r", {"a"}},
        {"only LF", "\n", {"\n"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(splitLines(c.text), c.lines) << c.name;
}

TEST(TextLines, JoinEndsEveryLineWithCarriageReturnLineFeed) {
    EXPECT_EQ(joinLines({}), "");
    EXPECT_EQ(joinLines({""}), "\r\n");
    EXPECT_EQ(joinLines({"a", "b\nc"}), "a\r\nb\nc\r\n");
}

TEST(TextLines, SplitUndoesJoinForLinesWithoutCarriageReturn) {
    const Lines lines = {"<html>", "", "a\nb", "  [1] [2]"};
    EXPECT_EQ(splitLines(joinLines(lines)), lines);
}

TEST(TextLines, ReplaceAll) {
    struct Case {
        const char* name;
        std::string text;
        const char* placeholder;
        const char* value;
        std::string expected;
    };
    const Case cases[] = {
        {"every occurrence", "[1]a[1]b[1]", "[1]", "x", "xaxbx"},
        {"not inside a longer number", "[1] [10] [11] [19] [1]", "[1]", "v", "v [10] [11] [19] v"},
        {"empty value removes it", "a[2]b", "[2]", "", "ab"},
        {"no occurrence", "abc", "[3]", "x", "abc"},
        {"inserted text not searched again", "[1]", "[1]", "[1][1]", "[1][1]"},
        {"search goes on behind the value", "[1][1]", "[1]", "[", "[["},
        {"value completing a placeholder with what follows", "[1]1]", "[1]", "[", "[1]"},
        {"case-sensitive bytes", "[A][a]", "[a]", "x", "[A]x"},
        {"windows-1251 bytes", "\xd2[1]\xd2", "[1]", "\xc4", "\xd2\xc4\xd2"},
        {"empty placeholder changes nothing", "abc", "", "x", "abc"},
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        replaceAll(text, c.placeholder, c.value);
        EXPECT_EQ(text, c.expected) << c.name;
    }
}

} // namespace
} // namespace proletnik
