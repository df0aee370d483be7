#include "calc/quoted_text.h"

#include <cstdio>

namespace proletnik {

namespace {

// The length of the well-formed UTF-8 sequence at `i`, 0 when there is none.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                         : c >= 0xE0 && c <= 0xEF ? 3
                         : c >= 0xF0 && c <= 0xF4 ? 4
                                                  : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // No overlong forms, no surrogates, nothing beyond U+10FFFF.
    if ((c == 0xE0 && byte(i + 1) < 0xA0) || (c == 0xED && byte(i + 1) >= 0xA0) ||
        (c == 0xF0 && byte(i + 1) < 0x90) || (c == 0xF4 && byte(i + 1) >= 0x90))
        return 0;
    return length;
}

void appendEscape(std::string& out, const char* format, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, format, value);
    out.append(escape);
}

} // namespace

std::string inQuotes(std::string_view text) {
    constexpr int maximumCharacters = 80;
    std::string q = "'";
    int characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (characters == maximumCharacters) {
            q.append("…");
            break;
        }
        ++characters;
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = utf8Length(text, i);
        if (length == 0) { // a byte that is no part of a character: shown by its value
            appendEscape(q, "\\x%02X", c);
            ++i;
            continue;
        }
        if (c == '\n')
            q.append("\\n");
        else if (c == '\r')
            q.append("\\r");
        else if (c == '\t')
            q.append("\\t");
        else if (c < 0x20 || c == 0x7F)
            appendEscape(q, "\\x%02X", c);
        else if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            appendEscape(q, "\\u%04X", static_cast<unsigned char>(text[i + 1])); // U+0080 to U+009F
        else
            q.append(text.substr(i, length));
        i += length;
    }
    q += '\'';
    return q;
}

} // namespace proletnik
