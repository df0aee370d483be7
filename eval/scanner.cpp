#include "eval/scanner.h"

#include "eval/function_library.h"

namespace proletnik::evaluation {

namespace {

constexpr auto keywordKeys = [] {
    std::array<std::uint64_t, std::size(keywords)> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = packName(keywords[i].name);
    return keys;
}();

Tag lookUp(Token& token, std::uint64_t key, std::size_t length) {
    if (length > packedLength) return word(Word::Unknown);
    for (std::size_t i = 0; i < keywordKeys.size(); ++i)
        if (keywordKeys[i] == key) return word(keywords[i].word);
    for (std::size_t i = 0; i < functionKeys.size(); ++i)
        if (functionKeys[i] == key) {
            token.function = static_cast<unsigned char>(i);
            return word(Word::Function);
        }
    return word(Word::Unknown);
}

// The rest of a decimal number from its first character: digits, a point with digits, and an
// exponent after blanks. Returns the position after it.
std::size_t scanDecimal(Token& token, const unsigned char* t, std::size_t p) {
    token.begin = p;
    std::uint64_t digits = 0;
    while (isDigit(t[p])) {
        digits = digits * 10 + (t[p] - '0');
        ++p;
    }
    token.digits = digits;
    token.shortDecimal = p - token.begin <= shortDecimalDigits;
    token.tag = tagOf(TokenKind::IntegerNumber);
    if (t[p] == '.') {
        ++p;
        while (isDigit(t[p]))
            ++p;
        if (p - token.begin == 1) {
            token.tag = invalidTag; // a lone "."
            return p;
        }
        token.tag = tagOf(TokenKind::RealNumber);
        token.shortDecimal = false;
    }
    token.end = p;
    token.hasExponent = false;
    while (isBlank(t[p]))
        ++p;
    if (t[p] == 'E' || t[p] == 'e') {
        ++p;
        while (isBlank(t[p]))
            ++p;
        token.negativeExponent = false;
        if (t[p] == '+' || t[p] == '-') {
            token.negativeExponent = t[p] == '-';
            ++p;
            while (isBlank(t[p]))
                ++p;
        }
        if (!isDigit(t[p])) {
            token.tag = invalidTag;
            return p;
        }
        token.exponentBegin = p;
        while (isDigit(t[p]))
            ++p;
        token.exponentEnd = p;
        token.hasExponent = true;
        token.tag = tagOf(TokenKind::RealNumber);
    }
    return p;
}

// After "$" or "0x": the hexadecimal digits, at least one.
std::size_t scanHex(Token& token, const unsigned char* t, std::size_t p) {
    token.begin = p;
    while (isHexDigit(t[p]))
        ++p;
    token.end = p;
    token.tag = p > token.begin ? tagOf(TokenKind::HexNumber) : invalidTag;
    return p;
}

} // namespace

OUT_OF_LINE void scanToken(Cursor& s) {
    const auto* t = reinterpret_cast<const unsigned char*>(s.text);
    std::size_t p = s.position;
    Token& token = s.token;
    while (isBlank(t[p]))
        ++p;
    const unsigned char c = t[p];
    switch (charClasses[c].kind) {
    case CharClass::End:
        token.tag = endTag;
        break;
    case CharClass::Digit:
        if (c == '0' && t[p + 1] == 'x')
            p = scanHex(token, t, p + 2);
        else
            p = scanDecimal(token, t, p);
        break;
    case CharClass::Point:
        p = scanDecimal(token, t, p);
        break;
    case CharClass::Dollar:
        p = scanHex(token, t, p + 1);
        break;
    case CharClass::Delimiter:
        token.tag = charClasses[c].tag;
        ++p;
        break;
    case CharClass::Relation:
        ++p;
        if (t[p] == '=') {
            token.tag = c == '<' ? lessOrEqual : greaterOrEqual;
            ++p;
        } else {
            token.tag = delimiter(static_cast<char>(c));
        }
        break;
    case CharClass::Operator:
        ++p;
        while (isBlank(t[p]))
            ++p;
        // An operator directly followed by a sign is refused: "2*-3" must be written "2*(-3)".
        token.tag = t[p] == '+' || t[p] == '-' ? invalidTag : charClasses[c].tag;
        break;
    case CharClass::Letter: {
        std::uint64_t key = 0;
        std::size_t length = 0;
        do {
            unsigned char letter = t[p];
            if (letter >= 'A' && letter <= 'Z')
                letter = static_cast<unsigned char>(letter - 'A' + 'a');
            if (length < packedLength) key |= std::uint64_t{letter} << (8 * length);
            ++length;
            ++p;
        } while (continuesIdentifier(t[p]));
        token.tag = lookUp(token, key, length);
        break;
    }
    case CharClass::Blank:
    case CharClass::Other:
        token.tag = invalidTag;
        break;
    }
    s.position = p;
}

} // namespace proletnik::evaluation
