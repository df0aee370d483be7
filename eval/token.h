#pragma once

// The tokens of a formula, each tagged in one word with its kind, its character or keyword and
// the binding level of the operator it is.

#include <cstddef>
#include <cstdint>

namespace proletnik::evaluation {

enum class TokenKind : unsigned char {
    Invalid,
    End,
    HexNumber,
    IntegerNumber,
    RealNumber,
    Delimiter,
    Operator,
    Identifier
};

// What an identifier means. Anything else is an unknown name.
enum class Word : unsigned char { Unknown, Div, Mod, And, Or, Xor, Pi, E, Function };

// How tightly a binary operator binds, loosest first; every level is left associative. The
// logical operators bind tightest, even tighter than a sign, which binds tighter than "^".
enum Level : unsigned {
    NoOperator,
    RelationLevel, // < > = <= >=
    SumLevel,      // + -
    ProductLevel,  // * / div mod
    PowerLevel,    // ^
    LogicalLevel,  // and or xor
};

// Kind, detail and binding level of a token in one word, so that the grammar tests "is this the
// "^" operator" with a single comparison and finds an operator's level with a shift.
using Tag = std::uint16_t;

constexpr Tag tagOf(TokenKind kind, unsigned char detail = 0, Level level = NoOperator) {
    return static_cast<Tag>(level << 12 | static_cast<unsigned>(kind) << 8 | detail);
}
constexpr Tag tagOf(TokenKind kind, Word word) {
    const Level level = word == Word::Div || word == Word::Mod                       ? ProductLevel
                        : word == Word::And || word == Word::Or || word == Word::Xor ? LogicalLevel
                                                                                     : NoOperator;
    return tagOf(kind, static_cast<unsigned char>(word), level);
}
// "{" and "}" stand for "<=" and ">=".
constexpr Tag delimiter(char c) {
    const bool relation = c == '<' || c == '>' || c == '=' || c == '{' || c == '}';
    return tagOf(TokenKind::Delimiter, static_cast<unsigned char>(c),
                 relation ? RelationLevel : NoOperator);
}
constexpr Tag operatorTag(char c) {
    const Level level = c == '+' || c == '-' ? SumLevel : c == '^' ? PowerLevel : ProductLevel;
    return tagOf(TokenKind::Operator, static_cast<unsigned char>(c), level);
}
constexpr Tag word(Word w) {
    return tagOf(TokenKind::Identifier, w);
}
constexpr Level levelOf(Tag t) {
    return static_cast<Level>(t >> 12);
}
constexpr Tag invalidTag = tagOf(TokenKind::Invalid);
constexpr Tag endTag = tagOf(TokenKind::End);
// "<=" and ">=" are read as one delimiter each.
constexpr Tag lessOrEqual = delimiter('{');
constexpr Tag greaterOrEqual = delimiter('}');

struct Token {
    Tag tag = invalidTag;       // kind, and the delimiter or operator character or the Word
    unsigned char function = 0; // index into the function table for Word::Function
    bool hasExponent = false;
    bool negativeExponent = false;
    bool shortDecimal = false; // digits only, at most 15 of them: `digits` holds their value
    std::uint64_t digits = 0;  // a decimal number's leading digits as an integer
    // Numbers: the digits (with the point) of the mantissa or the hexadecimal digits, and the
    // exponent digits of a decimal number written with "E".
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t exponentBegin = 0;
    std::size_t exponentEnd = 0;
};

} // namespace proletnik::evaluation
