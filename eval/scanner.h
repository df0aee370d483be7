#pragma once

// The scanner: reads one token at a time from a cursor over the formula's text. The most common
// tokens are taken by the inline fast paths below, in the grammar's own loops; everything else by
// scanToken.

#include "eval/inlining.h"
#include "eval/token.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace proletnik::evaluation {

// Scanning stops at the first character with code 1, which the evaluator appends to the text.
constexpr char endMarker = '\x01';

// Where the scanner stands in a formula, and the token it read last.
struct Cursor {
    const char* text;
    std::size_t position = 0; // index of the next unread character = characters consumed
    Token token;
};

// What the first character of a token makes of it.
enum class CharClass : unsigned char {
    Other, // an invalid token that does not move the scan position
    Blank,
    End,
    Digit,
    Point,
    Dollar,
    Delimiter,
    Relation,
    Operator,
    Letter,
};

// The class of every character, with the tag of the delimiters and operators, which are a
// token by themselves.
struct CharInfo {
    CharClass kind = CharClass::Other;
    // A run of digits before this character is a whole number token: it is neither a point, a
    // blank (an exponent may follow it), a letter ("E", "x") nor a digit.
    bool endsNumber = false;
    Tag tag = invalidTag;
};

inline constexpr auto charClasses = [] {
    std::array<CharInfo, 256> classes{};
    classes[' '] = classes['\t'] = {CharClass::Blank};
    classes[static_cast<unsigned char>(endMarker)] = {CharClass::End};
    for (int c = '0'; c <= '9'; ++c)
        classes[c] = {CharClass::Digit};
    classes['.'] = {CharClass::Point};
    classes['$'] = {CharClass::Dollar};
    for (char c : {'%', '(', ')', ',', '[', ']', '='})
        classes[static_cast<unsigned char>(c)] = {.kind = CharClass::Delimiter,
                                                  .tag = delimiter(c)};
    classes['<'] = classes['>'] = {CharClass::Relation};
    for (char c : {'*', '+', '-', '/', '^'})
        classes[static_cast<unsigned char>(c)] = {.kind = CharClass::Operator,
                                                  .tag = operatorTag(c)};
    // Latin letters, "_" and the windows-1251 letters 192-255.
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[c] = classes[c + 'a' - 'A'] = {CharClass::Letter};
    classes['_'] = {CharClass::Letter};
    for (int c = 192; c <= 255; ++c)
        classes[c] = {CharClass::Letter};
    for (CharInfo& c : classes)
        c.endsNumber = c.kind != CharClass::Point && c.kind != CharClass::Blank &&
                       c.kind != CharClass::Letter && c.kind != CharClass::Digit;
    return classes;
}();

inline bool isDigit(unsigned char c) {
    return static_cast<unsigned>(c - '0') < 10;
}

// The digits from q on: their value (modulo 2^64) and the position after them.
ALWAYS_INLINE std::size_t digitRun(const unsigned char* t, std::size_t q, std::uint64_t& value) {
    value = 0;
    for (unsigned d; (d = static_cast<unsigned>(t[q] - '0')) < 10; ++q)
        value = value * 10 + d;
    return q;
}
inline bool isHexDigit(unsigned char c) {
    return isDigit(c) || static_cast<unsigned>((c | 0x20) - 'a') < 6;
}
inline bool isBlank(unsigned char c) {
    return c == ' ' || c == '\t';
}
inline bool continuesIdentifier(unsigned char c) {
    const CharClass k = charClasses[c].kind;
    return k == CharClass::Letter || k == CharClass::Digit;
}

// Below 10^15 a run of digits is an integer that a double holds exactly: the value of a short
// integer literal or argument number is at hand without converting its text.
constexpr std::size_t shortDecimalDigits = 15;

// Reads any token from the scan position.
OUT_OF_LINE void scanToken(Cursor& s);

// A run of at most 15 digits standing directly before an operator, a delimiter or the end is an
// integer whose value is at hand without converting its text. Returns false, having read
// nothing, for anything else: a point, a blank (before an exponent) or a letter ("E", "x")
// would make it another token.
ALWAYS_INLINE bool shortInteger(Cursor& s, std::size_t begin) {
    const auto* t = reinterpret_cast<const unsigned char*>(s.text);
    std::size_t p = begin;
    std::uint64_t digits = 0;
    while (isDigit(t[p])) {
        digits = digits * 10 + (t[p] - '0');
        ++p;
    }
    const CharClass after = charClasses[t[p]].kind;
    if (p == begin || p - begin > shortDecimalDigits || after == CharClass::Point ||
        after == CharClass::Blank || after == CharClass::Letter)
        return false;
    Token& token = s.token;
    token.tag = tagOf(TokenKind::IntegerNumber);
    token.begin = begin;
    token.end = p;
    token.digits = digits;
    token.shortDecimal = true;
    token.hasExponent = false;
    s.position = p;
    return true;
}

// Reads one token from the scan position. The most common tokens, a delimiter, an operator
// directly followed by its operand and a short integer, are taken here; everything else by
// scanToken.
ALWAYS_INLINE void next(Cursor& s) {
    const auto* t = reinterpret_cast<const unsigned char*>(s.text);
    const std::size_t p = s.position;
    const CharInfo& c = charClasses[t[p]];
    if (c.kind == CharClass::Delimiter ||
        (c.kind == CharClass::Operator && charClasses[t[p + 1]].kind != CharClass::Blank &&
         t[p + 1] != '+' && t[p + 1] != '-')) {
        s.token.tag = c.tag;
        s.position = p + 1;
        return;
    }
    if (c.kind == CharClass::Digit && shortInteger(s, p)) return;
    scanToken(s);
}

// The token after an operand, read from p, which it moves past the token: mostly an operator
// or a delimiter, which is one character, or the end. The grammar's chain keeps the position
// and the tag of such a token to itself; any other token is read whole into the cursor.
ALWAYS_INLINE Tag tokenAfterOperand(Cursor& s, const unsigned char* t, std::size_t& p) {
    const CharInfo& c = charClasses[t[p]];
    if (c.kind == CharClass::Operator) {
        const unsigned char following = t[p + 1];
        if (!isBlank(following) && following != '+' && following != '-') {
            ++p;
            return c.tag;
        }
    } else if (c.kind == CharClass::Delimiter) {
        ++p;
        return c.tag;
    } else if (c.kind == CharClass::End) {
        return endTag;
    }
    s.position = p;
    scanToken(s);
    p = s.position;
    return s.token.tag;
}

// The token after "%" is mostly an argument number of a digit or two standing directly before
// an operator or delimiter.
ALWAYS_INLINE void nextAfterPercent(Cursor& s) {
    if (!shortInteger(s, s.position)) scanToken(s);
}

} // namespace proletnik::evaluation
