// How messages quote a user's text: one readable line whatever the text holds.

#include "calc/quoted_text.h"

#include <gtest/gtest.h>

#include <string>

namespace proletnik {
namespace {

std::string times(std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text.append(piece);
    return text;
}

TEST(QuotedText, ControlCharactersAreEscapedAndLongTextsCut) {
    const struct {
        std::string text;
        std::string quoted;
    } cases[] = {
        {"0.108", "'0.108'"},
        {"", "''"},
        {"a\nb\r\tc", "'a\\nb\\r\\tc'"},
        {std::string("\x01\x1b\x7f", 3) + std::string(1, '\0'), "'\\x01\\x1B\\x7F\\x00'"},
        {"\xc2\x85", "'\\u0085'"},                        // a control character beyond ASCII
        {"диаметр", "'диаметр'"},                         // letters stay letters
        {"\xff\xd0", "'\\xFF\\xD0'"},                     // bytes that are no UTF-8
        {"\xed\xa0\x80", "'\\xED\\xA0\\x80'"},            // a surrogate
        {"\xc0\xaf", "'\\xC0\\xAF'"},                     // an overlong form
        {times("x", 80), "'" + times("x", 80) + "'"},     // just fits
        {times("x", 81), "'" + times("x", 80) + "…'"},    // cut
        {times("ж", 100), "'" + times("ж", 80) + "…'"},   // counted in characters
        {times("\n", 81), "'" + times("\\n", 80) + "…'"}, // an escape is one character
    };
    for (const auto& c : cases)
        EXPECT_EQ(inQuotes(c.text), c.quoted) << c.text;
}

} // namespace
} // namespace proletnik
