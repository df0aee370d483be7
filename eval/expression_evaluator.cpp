#include "eval/expression_evaluator.h"

#include "eval/text_to_real.h"
#include "eval/trigonometry.h"

#include <array>
#include <cmath>
#include <new>
#include <utility>

// The formula is interpreted straight from its text on every evaluation: a scanner that reads
// one token at a time and one function per grammar level, loosest first, each calling the next
// tighter one for its operands. Nothing is built or allocated while evaluating, so a formula can
// be replaced before every evaluation at no cost; a failure sets the error fields of the state
// and every level returns as soon as it sees them set.
//
// Arithmetic is done in long double (the x87 extended format on x86) and every result is rounded
// to double before it is used further. Faults are detected on the values themselves, because
// floating-point exception flags do not survive the optimiser.

namespace proletnik {

namespace {

using Slot = ExpressionEvaluator::Slot;

constexpr char endMarker = '\x01';
constexpr long double twoToThe63 = 9223372036854775808.0L;

// The constants, bit for bit (400921FB54442D18 and 4005BF0A8B145769).
constexpr double piValue = 0x1.921fb54442d18p+1;
constexpr double eValue = 0x1.5bf0a8b145769p+1;
// pi/180 as a double (3F91DF46A2529D39), the angle factor in degrees.
constexpr double degreeFactor = 0x1.1df46a2529d39p-6;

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

// Every value is a double; between operations it is held in the extended format, which holds a
// double exactly, so that an operand goes straight into the extended arithmetic without passing
// through memory. Each operation's result is still rounded to double at once.
using Value = long double;

struct State {
    const char* text;
    std::size_t position = 0; // index of the next unread character = characters consumed
    Token token;
    bool failed = false;
    ErrorKind errorKind = ErrorKind::Syntax;
    std::size_t errorPosition = 0;
    int depth = 0;
    Slot* slots;
    std::size_t slotCount;
    std::uint32_t evaluationNumber;
    std::span<const ArgumentValue> incoming;
    std::size_t nextIncoming = 0;
    long double angleFactor;
    double previousResult;
};

// ---------------------------------------------------------------------------------------------
// The function library.

// x and y are the first and second argument, k the angle factor. A definition sets `fault` for
// the failures it detects itself; a non-finite value from finite arguments is a fault as well.
using Definition = long double (*)(long double x, long double y, long double k, bool& fault);

enum class Arity : unsigned char {
    One,
    Two,       // exactly two
    OneOrTwo,  // the second, the step, defaults to 1
    OneOrMore, // the definition folds each further argument into the value so far
};

struct Function {
    std::string_view name;
    Arity arity;
    Definition definition;
};

// Trigonometric arguments of 2^63 and more are not reduced: the sine and cosine are 0 there
// and the tangents fail, as the x87 instructions behave.
bool reducible(long double t) {
    return std::fabs(t) < twoToThe63;
}

// e^x rounded to double, as the hyperbolic functions keep it; an overflow there is a fault
// even when the final value would be in range.
long double doubleExp(long double x, bool& fault) {
    const double v = static_cast<double>(std::exp(x));
    if (std::isinf(v)) fault = true;
    return v;
}

// Near 0 (arcch near 1, arccth far from 0) the plain forms of the hyperbolic functions subtract
// nearly equal numbers and lose the digits of a small result; there they are computed from
// e^x - 1 and ln(1 + x), which do not cancel. Elsewhere the plain forms are as accurate.
constexpr long double sinhNearZero = 1;
constexpr long double tanhNearZero = 0.5;
constexpr long double areaSinhNearZero = 0.5;
constexpr long double areaCoshNearOne = 1.5;
constexpr long double areaTanhNearZero = 0.5;
constexpr long double areaCothBeyond = 2;

// Rounding or truncation to a 64-bit integer; a magnitude of 2^63 or more does not convert.
long double toInt64(long double v, bool& fault) {
    if (!(std::fabs(v) < twoToThe63)) fault = true;
    return v;
}

constexpr Function functions[] = {
    {"cos", Arity::One,
     [](long double x, long double, long double k, bool&) {
         const long double t = x * k;
         return reducible(t) ? cosineOf(t) : 0.0L;
     }},
    {"sin", Arity::One,
     [](long double x, long double, long double k, bool&) {
         const long double t = x * k;
         return reducible(t) ? sineOf(t) : 0.0L;
     }},
    {"tg", Arity::One,
     [](long double x, long double, long double k, bool& fault) {
         const long double t = x * k;
         if (!reducible(t)) {
             fault = true;
             return 0.0L;
         }
         return tangentOf(t);
     }},
    {"ctg", Arity::One,
     [](long double x, long double, long double k, bool& fault) {
         const long double t = x * k;
         // The tangent is 0 only at 0 itself.
         if (t == 0 || !reducible(t)) {
             fault = true;
             return 0.0L;
         }
         return cotangentOf(t);
     }},
    {"arccos", Arity::One,
     [](long double x, long double, long double k, bool& fault) {
         if (!(x >= -1 && x <= 1)) {
             fault = true;
             return 0.0L;
         }
         return std::atan2(std::sqrt(1 - x * x), x) / k;
     }},
    {"arcsin", Arity::One,
     [](long double x, long double, long double k, bool& fault) {
         if (!(x >= -1 && x <= 1)) {
             fault = true;
             return 0.0L;
         }
         return std::atan2(x, std::sqrt(1 - x * x)) / k;
     }},
    {"arctg", Arity::One,
     [](long double x, long double, long double k, bool&) { return std::atan2(x, 1.0L) / k; }},
    {"arcctg", Arity::One,
     [](long double x, long double, long double k, bool&) { return std::atan2(1.0L, x) / k; }},
    {"atan", Arity::Two,
     [](long double y, long double x, long double k, bool&) { return std::atan2(y, x) / k; }},
    {"ch", Arity::One,
     [](long double x, long double, long double, bool& fault) {
         const long double e = doubleExp(x, fault);
         return (1 / e + e) / 2;
     }},
    {"sh", Arity::One,
     [](long double x, long double, long double, bool&) {
         if (x == 0) return 0.0L; // +0 for -0 as well, as the plain form gives
         if (std::fabs(x) < sinhNearZero) {
             const long double m = std::expm1(x);
             return (m + m / (m + 1)) / 2;
         }
         const double e = static_cast<double>(std::exp(x));
         // Beyond about 709 e^x or its inverse leaves the double range although sh may not.
         if (!std::isnormal(e)) return (std::exp(x) - std::exp(-x)) / 2;
         return (e - 1 / static_cast<long double>(e)) / 2;
     }},
    {"th", Arity::One,
     [](long double x, long double, long double, bool&) {
         if (x == 0) return 0.0L;
         if (std::fabs(x) < tanhNearZero) {
             const long double m = std::expm1(2 * x);
             return m / (m + 2);
         }
         const long double f = static_cast<double>(std::exp(2 * x));
         // th rounds to 1 long before e^(2x) overflows.
         if (std::isinf(f)) return 1.0L;
         return (f - 1) / (f + 1);
     }},
    {"cth", Arity::One,
     [](long double x, long double, long double, bool& fault) {
         if (std::fabs(x) < tanhNearZero) {
             const long double m = std::expm1(2 * x);
             if (m == 0) {
                 fault = true;
                 return 0.0L;
             }
             return (m + 2) / m;
         }
         const long double f = static_cast<double>(std::exp(2 * x));
         if (std::isinf(f)) return 1.0L;
         return (f + 1) / (f - 1);
     }},
    {"arcch", Arity::One,
     [](long double x, long double, long double, bool& fault) {
         if (!(x >= 1)) {
             fault = true;
             return 0.0L;
         }
         if (x < areaCoshNearOne) {
             const long double d = x - 1; // exact
             return std::log1p(d + std::sqrt(d * (x + 1)));
         }
         return std::log(x + std::sqrt(x * x - 1));
     }},
    {"arcsh", Arity::One,
     [](long double x, long double, long double, bool&) {
         // Odd: a negative argument would otherwise take the logarithm of a difference.
         const long double a = std::fabs(x);
         const long double r = a < areaSinhNearZero
                                   ? std::log1p(a + a * a / (1 + std::sqrt(1 + a * a)))
                                   : std::log(a + std::sqrt(a * a + 1));
         return x < 0 ? -r : r;
     }},
    {"arcth", Arity::One,
     [](long double x, long double, long double, bool& fault) {
         if (!(x > -1 && x < 1)) {
             fault = true;
             return 0.0L;
         }
         if (x == 0) return 0.0L;
         if (std::fabs(x) < areaTanhNearZero) return std::log1p(2 * x / (1 - x)) / 2;
         return std::log((1 + x) / (1 - x)) / 2;
     }},
    {"arccth", Arity::One,
     [](long double x, long double, long double, bool& fault) {
         if (!(x < -1 || x > 1)) {
             fault = true;
             return 0.0L;
         }
         if (std::fabs(x) > areaCothBeyond) return std::log1p(2 / (x - 1)) / 2;
         return std::log((x + 1) / (x - 1)) / 2;
     }},
    {"log", Arity::Two,
     [](long double x, long double y, long double, bool& fault) {
         if (!(x > 0 && y > 0) || x == 1) {
             fault = true;
             return 0.0L;
         }
         return std::log2(y) / std::log2(x);
     }},
    {"lg", Arity::One,
     [](long double x, long double, long double, bool& fault) {
         if (!(x > 0)) {
             fault = true;
             return 0.0L;
         }
         return std::log10(x);
     }},
    {"ln", Arity::One,
     [](long double x, long double, long double, bool& fault) {
         if (!(x > 0)) {
             fault = true;
             return 0.0L;
         }
         return std::log(x);
     }},
    {"exp", Arity::One, [](long double x, long double, long double, bool&) { return std::exp(x); }},
    {"sqr", Arity::One, [](long double x, long double, long double, bool&) { return x * x; }},
    {"sqrt", Arity::One,
     [](long double x, long double, long double, bool& fault) {
         if (x < 0) {
             fault = true;
             return 0.0L;
         }
         return std::sqrt(x);
     }},
    {"abs", Arity::One,
     [](long double x, long double, long double, bool&) { return x >= 0 ? x : -x; }},
    {"sign", Arity::One,
     [](long double x, long double, long double, bool&) {
         return x < 0 ? -1.0L : x > 0 ? 1.0L : x;
     }},
    {"round", Arity::OneOrTwo,
     [](long double x, long double y, long double, bool& fault) {
         if (y == 0) {
             fault = true;
             return 0.0L;
         }
         return toInt64(std::rint(x / y), fault) * y;
     }},
    {"frac", Arity::OneOrTwo,
     [](long double x, long double y, long double, bool& fault) {
         if (y == 0) {
             fault = true;
             return 0.0L;
         }
         const long double q = x / y;
         return (q - std::trunc(q)) * y;
     }},
    {"trunc", Arity::OneOrTwo,
     [](long double x, long double y, long double, bool& fault) {
         if (y == 0) {
             fault = true;
             return 0.0L;
         }
         return toInt64(std::trunc(x / y), fault) * y;
     }},
    {"min", Arity::OneOrMore,
     [](long double x, long double y, long double, bool& fault) {
         if (std::isnan(x) || std::isnan(y)) fault = true;
         return y < x ? y : x;
     }},
    {"max", Arity::OneOrMore,
     [](long double x, long double y, long double, bool& fault) {
         if (std::isnan(x) || std::isnan(y)) fault = true;
         return y > x ? y : x;
     }},
};

// ---------------------------------------------------------------------------------------------
// Names. An identifier is compared by its first eight lower-cased bytes packed into one integer;
// no name is longer than six, so a longer identifier never matches.

constexpr std::size_t packedLength = 8;

constexpr std::uint64_t packName(std::string_view name) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < name.size() && i < packedLength; ++i)
        key |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
    return key;
}

struct Keyword {
    std::string_view name;
    Word word;
};

constexpr Keyword keywords[] = {
    {"div", Word::Div}, {"mod", Word::Mod}, {"and", Word::And}, {"or", Word::Or},
    {"xor", Word::Xor}, {"pi", Word::Pi},   {"e", Word::E},
};

constexpr auto keywordKeys = [] {
    std::array<std::uint64_t, std::size(keywords)> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = packName(keywords[i].name);
    return keys;
}();

constexpr auto functionKeys = [] {
    std::array<std::uint64_t, std::size(functions)> keys{};
    for (std::size_t i = 0; i < keys.size(); ++i)
        keys[i] = packName(functions[i].name);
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

// ---------------------------------------------------------------------------------------------
// The scanner.

#if defined(__GNUC__)
#define ALWAYS_INLINE [[gnu::always_inline]] inline
#define OUT_OF_LINE [[gnu::noinline]]
#elif defined(_MSC_VER)
#define ALWAYS_INLINE __forceinline
#define OUT_OF_LINE __declspec(noinline)
#else
#define ALWAYS_INLINE inline
#define OUT_OF_LINE
#endif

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
    Tag tag = invalidTag;
};

constexpr auto charClasses = [] {
    std::array<CharInfo, 256> classes{};
    classes[' '] = classes['\t'] = {CharClass::Blank};
    classes[static_cast<unsigned char>(endMarker)] = {CharClass::End};
    for (int c = '0'; c <= '9'; ++c)
        classes[c] = {CharClass::Digit};
    classes['.'] = {CharClass::Point};
    classes['$'] = {CharClass::Dollar};
    for (char c : {'%', '(', ')', ',', '[', ']', '='})
        classes[static_cast<unsigned char>(c)] = {CharClass::Delimiter, delimiter(c)};
    classes['<'] = classes['>'] = {CharClass::Relation};
    for (char c : {'*', '+', '-', '/', '^'})
        classes[static_cast<unsigned char>(c)] = {CharClass::Operator, operatorTag(c)};
    // Latin letters, "_" and the windows-1251 letters 192-255.
    for (int c = 'A'; c <= 'Z'; ++c)
        classes[c] = classes[c + 'a' - 'A'] = {CharClass::Letter};
    classes['_'] = {CharClass::Letter};
    for (int c = 192; c <= 255; ++c)
        classes[c] = {CharClass::Letter};
    return classes;
}();

bool isDigit(unsigned char c) {
    return static_cast<unsigned>(c - '0') < 10;
}
bool isHexDigit(unsigned char c) {
    return isDigit(c) || static_cast<unsigned>((c | 0x20) - 'a') < 6;
}
bool isBlank(unsigned char c) {
    return c == ' ' || c == '\t';
}
bool continuesIdentifier(unsigned char c) {
    const CharClass k = charClasses[c].kind;
    return k == CharClass::Letter || k == CharClass::Digit;
}

// Below 10^15 a run of digits is an integer that a double holds exactly: the value of a short
// integer literal or argument number is at hand without converting its text.
constexpr std::size_t shortDecimalDigits = 15;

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

// Reads any token from the scan position.
OUT_OF_LINE void scanToken(State& s) {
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

// A run of at most 15 digits standing directly before an operator, a delimiter or the end is an
// integer whose value is at hand without converting its text. Returns false, having read
// nothing, for anything else: a point, a blank (before an exponent) or a letter ("E", "x")
// would make it another token.
ALWAYS_INLINE bool shortInteger(State& s, std::size_t begin) {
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
ALWAYS_INLINE void next(State& s) {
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

// The token after "%" is mostly an argument number of a digit or two standing directly before
// an operator or delimiter.
ALWAYS_INLINE void nextAfterPercent(State& s) {
    if (!shortInteger(s, s.position)) scanToken(s);
}

// ---------------------------------------------------------------------------------------------
// Helpers of the grammar.

void fail(State& s, ErrorKind kind) {
    if (s.failed) return;
    s.failed = true;
    s.errorKind = kind;
    s.errorPosition = s.position;
}

bool isDelimiter(const State& s, char symbol) {
    return s.token.tag == delimiter(symbol);
}
bool isOperator(const State& s, char symbol) {
    return s.token.tag == operatorTag(symbol);
}

// Requires the closing delimiter of a parenthesis, call or reference.
bool expect(State& s, char symbol) {
    if (isDelimiter(s, symbol)) return true;
    fail(s, ErrorKind::Syntax);
    return false;
}

bool enter(State& s) {
    if (++s.depth <= ExpressionEvaluator::maximumNesting) return true;
    fail(s, ErrorKind::Syntax);
    return false;
}

void leave(State& s) {
    --s.depth;
}

// Rounds an extended result to double. Invalid operations, division by zero and overflow show
// as a value that is not finite although its operands were.
Value rounded(State& s, long double r, Value a, Value b = 0) {
    const double d = static_cast<double>(r);
    if (!std::isfinite(d) && std::isfinite(a) && std::isfinite(b)) fail(s, ErrorKind::Calculation);
    return d;
}

// Rounds to the nearest integer, ties to even, as a 64-bit integer. rint rounds in the current
// mode, which the program never moves from to-nearest; nearbyint would cost a save and restore
// of the floating-point environment on every call.
std::int64_t roundedInteger(State& s, Value v) {
    const long double r = std::rint(v);
    if (!(std::fabs(r) < twoToThe63)) {
        fail(s, ErrorKind::Calculation);
        return 0;
    }
    return static_cast<std::int64_t>(r);
}

// Beyond this an exponent overflows or vanishes in extended precision anyway.
constexpr std::int64_t exponentCap = 100000;

OUT_OF_LINE double literal(State& s) {
    const Token& t = s.token;
    RealConversion c = TextToReal(std::string_view(s.text + t.begin, t.end - t.begin));
    if (!c.overflow && t.hasExponent) {
        std::int64_t exponent = 0;
        for (std::size_t i = t.exponentBegin; i < t.exponentEnd; ++i)
            if (exponent < exponentCap) exponent = exponent * 10 + (s.text[i] - '0');
        c = scaleByPowerOfTen(c.value, t.negativeExponent ? -exponent : exponent);
    }
    if (c.overflow) fail(s, ErrorKind::Calculation);
    return c.value;
}

double toReal(State& s, const ArgumentValue& v) {
    switch (v.kind) {
    case ArgumentValue::Kind::Integer:
        return v.integer;
    case ArgumentValue::Kind::Real:
        // An infinite or undefined argument would carry on through the arithmetic unnoticed,
        // since the faults are recognised as a finite operand giving a value that is not.
        if (!std::isfinite(v.real)) fail(s, ErrorKind::Calculation);
        return v.real;
    case ArgumentValue::Kind::Text: {
        const RealConversion c = TextToReal(v.text);
        if (c.overflow) fail(s, ErrorKind::Calculation);
        return c.value;
    }
    default:
        return 0;
    }
}

// ---------------------------------------------------------------------------------------------
// The operators, applied to the value so far and the next operand.

// x^y for a positive base and an exponent that is not a 32-bit integer, as 2^(y * log2 x) the
// way the x87 forms it. The square and fourth roots that the span formulas take are drawn as
// square roots instead: as close as the logarithm gets or closer, and many times faster.
long double fractionalPower(double x, double y) {
    const long double base = x;
    if (y == 0.5) return std::sqrt(base);
    if (y == 0.25) return std::sqrt(std::sqrt(base));
    return std::exp2(y * std::log2(base));
}

// x^y: exponents that are 32-bit integers by binary powering, others through the logarithm.
Value raise(State& s, Value x, Value y) {
    const std::int64_t rounded64 = roundedInteger(s, y);
    if (s.failed) return 0;
    const auto n = static_cast<std::int32_t>(static_cast<std::uint32_t>(rounded64));
    if (n == y) {
        long double base = x;
        std::uint32_t bits = static_cast<std::uint32_t>(n);
        if (n <= 0) {
            // The reciprocal comes first, so 0^0 fails like 0 to a negative power.
            if (x == 0) {
                fail(s, ErrorKind::Calculation);
                return 0;
            }
            base = 1 / base;
            bits = static_cast<std::uint32_t>(-static_cast<std::int64_t>(n));
        }
        long double r = 1;
        for (;;) {
            if (bits & 1) r *= base;
            bits >>= 1;
            if (bits == 0) break;
            base *= base;
        }
        return rounded(s, r, x, y);
    }
    if (x < 0 && y == static_cast<double>(rounded64)) {
        // An integral exponent beyond 32 bits. Squaring doubles the relative error of the base
        // each time, so the magnitude comes through the logarithm, as it does for a positive
        // base, and the exponent's parity gives the sign: (-1)^4294967297 is -1.
        const long double magnitude =
            fractionalPower(-static_cast<double>(x), static_cast<double>(y));
        return rounded(s, rounded64 % 2 != 0 ? -magnitude : magnitude, x, y);
    }
    if (x == 0 && y > 0) return 0;
    if (!(x > 0)) {
        // The logarithm of a negative base or of 0 (with a negative exponent).
        fail(s, ErrorKind::Calculation);
        return 0;
    }
    return rounded(s, fractionalPower(static_cast<double>(x), static_cast<double>(y)), x, y);
}

Value relate(State& s, Tag relation, Value x, Value y) {
    if (std::isnan(x) || std::isnan(y)) {
        fail(s, ErrorKind::Calculation);
        return 0;
    }
    switch (relation) {
    case delimiter('<'):
        return x < y;
    case delimiter('>'):
        return x > y;
    case delimiter('='):
        return x == y;
    case lessOrEqual:
        return x <= y;
    default:
        return x >= y;
    }
}

Value add(State& s, Tag op, Value x, Value y) {
    const long double wide = x;
    return rounded(s, op == operatorTag('+') ? wide + y : wide - y, x, y);
}

Value multiply(State& s, Tag op, Value x, Value y) {
    if (op == operatorTag('*')) return rounded(s, x * y, x, y);
    if (op == operatorTag('/')) return rounded(s, x / y, x, y);
    const std::int64_t a = roundedInteger(s, x);
    const std::int64_t b = roundedInteger(s, y);
    if (s.failed) return 0;
    if (b == 0) {
        fail(s, ErrorKind::Calculation);
        return 0;
    }
    // Both lie strictly inside the 64-bit range, so a / b cannot overflow.
    return static_cast<double>(op == word(Word::Div) ? a / b : a % b);
}

Value logical(State& s, Tag op, Value x, Value y) {
    if (std::isnan(x) || std::isnan(y)) {
        fail(s, ErrorKind::Calculation);
        return 0;
    }
    const bool a = x != 0;
    const bool b = y != 0;
    return op == word(Word::And) ? a && b : op == word(Word::Or) ? a || b : a != b;
}

// ---------------------------------------------------------------------------------------------
// The grammar, by the binding levels above:
//
//   comparison  = sum { ("<" | ">" | "=" | "<=" | ">=") sum }
//   sum         = product { ("+" | "-") product }
//   product     = power { ("*" | "/" | "div" | "mod") power }
//   power       = signedTerm { "^" signedTerm }          "2^3^2" is (2^3)^2
//   signedTerm  = [ "+" | "-" ] logicalTerm               "-2^2" is (-2)^2
//   logicalTerm = primary { ("and" | "or" | "xor") primary }
//
// The four loosest levels are read as one chain of signed terms and operators: an operator
// waits on a short stack until the next one binds no tighter, then combines the value before it
// with the one after, so every operator is applied exactly where the level above would apply
// it, left to right, with no short-circuit, and an operand costs one look at its operator's
// level instead of a call of every level.

Value primary(State& s);

Value combine(State& s, Tag op, Value x, Value y) {
    switch (levelOf(op)) {
    case RelationLevel:
        return relate(s, op, x, y);
    case SumLevel:
        return add(s, op, x, y);
    case ProductLevel:
        return multiply(s, op, x, y);
    default:
        return raise(s, x, y);
    }
}

// The logical operators bind tightest of all; their operands are primaries.
ALWAYS_INLINE Value logicalTerm(State& s) {
    Value x = primary(s);
    while (!s.failed && levelOf(s.token.tag) == LogicalLevel) {
        const Tag op = s.token.tag;
        next(s);
        const Value y = primary(s);
        if (s.failed) return 0;
        x = logical(s, op, x, y);
    }
    return s.failed ? 0 : x;
}

// At most one sign, binding looser than "^".
ALWAYS_INLINE Value signedTerm(State& s) {
    const bool negate = isOperator(s, '-');
    if (negate || isOperator(s, '+')) next(s);
    const Value x = logicalTerm(s);
    return negate ? -x : x;
}

Value comparison(State& s) {
    // One waiting operator per level at most: a new one first combines every waiting one that
    // binds at least as tightly.
    struct Waiting {
        double value; // held as a double: an extended spill costs more
        Tag op;
    };
    Waiting waiting[PowerLevel];
    unsigned count = 0;
    Value x = signedTerm(s);
    for (;;) {
        if (s.failed) return 0;
        const Tag op = s.token.tag;
        Level level = levelOf(op);
        if (level > PowerLevel) level = NoOperator;
        while (count > 0 && levelOf(waiting[count - 1].op) >= level) {
            --count;
            x = combine(s, waiting[count].op, waiting[count].value, x);
            if (s.failed) return 0;
        }
        if (level == NoOperator) return x;
        waiting[count++] = {static_cast<double>(x), op};
        next(s);
        x = signedTerm(s);
    }
}

// A function call; the current token is the function's name.
OUT_OF_LINE Value call(State& s, const Function& f) {
    next(s);
    if (!expect(s, '(') || !enter(s)) return 0;
    next(s);
    Value x = comparison(s);
    if (s.failed) return 0;
    Value y = 1;
    bool fault = false;
    long double value = 0;
    switch (f.arity) {
    case Arity::One:
        break;
    case Arity::Two:
        if (!expect(s, ',')) return 0;
        next(s);
        y = comparison(s);
        break;
    case Arity::OneOrTwo:
        if (isDelimiter(s, ',')) {
            next(s);
            y = comparison(s);
        }
        break;
    case Arity::OneOrMore:
        while (!s.failed && isDelimiter(s, ',')) {
            next(s);
            const Value z = comparison(s);
            if (s.failed) return 0;
            x = static_cast<double>(f.definition(x, z, 0, fault));
            if (fault) {
                fail(s, ErrorKind::Calculation);
                return 0;
            }
        }
        break;
    }
    if (s.failed) return 0;
    if (f.arity == Arity::OneOrMore) {
        value = x;
    } else {
        value = f.definition(x, y, s.angleFactor, fault);
        if (fault) {
            fail(s, ErrorKind::Calculation);
            return 0;
        }
    }
    const Value result = rounded(s, value, x, y);
    if (s.failed || !expect(s, ')')) return 0;
    leave(s);
    next(s);
    return result;
}

// Reads a slot for a plain reference: its source, or the next incoming value when the slot is
// unbound or its source passes.
ArgumentValue readSlot(State& s, const Slot& slot) {
    ArgumentValue v = slot.source ? slot.source->read() : ArgumentValue::pass();
    if (v.kind == ArgumentValue::Kind::Pass)
        v = s.nextIncoming < s.incoming.size() ? s.incoming[s.nextIncoming++]
                                               : ArgumentValue::nothing();
    if (v.kind == ArgumentValue::Kind::Nothing && v.text == ArgumentValue::errorMarkerText)
        fail(s, v.integer > 0 ? ErrorKind::Calculation : ErrorKind::Syntax);
    return v;
}

// %N[i] and %N[i,j]; the current token is "[".
OUT_OF_LINE Value element(State& s, Slot& slot) {
    if (!enter(s)) return 0;
    next(s);
    const Value first = comparison(s);
    if (s.failed) return 0;
    ArgumentValue e;
    if (isDelimiter(s, ',')) {
        if (!slot.source || !slot.source->isMatrix()) {
            fail(s, ErrorKind::Calculation);
            return 0;
        }
        next(s);
        const Value second = comparison(s);
        if (s.failed || !expect(s, ']')) return 0;
        const std::int64_t i = roundedInteger(s, first);
        const std::int64_t j = roundedInteger(s, second);
        if (s.failed) return 0;
        e = slot.source->readElement(i, j);
        if (e.kind == ArgumentValue::Kind::Nothing) {
            fail(s, ErrorKind::Calculation);
            return 0;
        }
    } else {
        if (!slot.source || !slot.source->isArray()) {
            fail(s, ErrorKind::Calculation);
            return 0;
        }
        if (!expect(s, ']')) return 0;
        if (!slot.source->readElement(static_cast<double>(first), e)) {
            fail(s, ErrorKind::Calculation);
            return 0;
        }
    }
    leave(s);
    next(s);
    return toReal(s, e);
}

// %N(request); the current token is "(".
OUT_OF_LINE Value request(State& s, Slot& slot) {
    if (!enter(s)) return 0;
    next(s);
    const Value r = comparison(s);
    if (s.failed || !expect(s, ')')) return 0;
    const ArgumentValue answer =
        slot.source ? slot.source->read(static_cast<double>(r)) : ArgumentValue::pass();
    if (answer.kind == ArgumentValue::Kind::Nothing) {
        fail(s, ErrorKind::Calculation);
        return 0;
    }
    leave(s);
    next(s);
    return toReal(s, answer);
}

// An argument reference; the current token is "%".
Value argument(State& s) {
    nextAfterPercent(s);
    if (s.token.tag != tagOf(TokenKind::IntegerNumber)) {
        fail(s, ErrorKind::Syntax);
        return 0;
    }
    std::size_t n = 0;
    if (s.token.shortDecimal) {
        n = s.token.digits;
        if (n > s.slotCount) {
            fail(s, ErrorKind::Syntax);
            return 0;
        }
    } else {
        for (std::size_t i = s.token.begin; i < s.token.end; ++i) {
            n = n * 10 + static_cast<std::size_t>(s.text[i] - '0');
            if (n > s.slotCount) {
                fail(s, ErrorKind::Syntax);
                return 0;
            }
        }
    }
    next(s);
    if (n == 0) return s.previousResult;
    Slot& slot = s.slots[n - 1];
    if (isDelimiter(s, '[')) return element(s, slot);
    if (isDelimiter(s, '(')) return request(s, slot);
    if (slot.cachedIn == s.evaluationNumber) return slot.cachedValue;
    const ArgumentValue v = readSlot(s, slot);
    if (s.failed) return 0;
    const double value = toReal(s, v);
    if (s.failed) return 0;
    slot.cachedValue = value;
    slot.cachedIn = s.evaluationNumber;
    return value;
}

Value primary(State& s) {
    const Token& t = s.token;
    if (t.tag == delimiter('%')) return argument(s);
    switch (t.tag) {
    case delimiter('('): {
        if (!enter(s)) return 0;
        next(s);
        const Value x = comparison(s);
        if (s.failed || !expect(s, ')')) return 0;
        leave(s);
        next(s);
        return x;
    }
    case word(Word::Pi):
        next(s);
        return piValue;
    case word(Word::E):
        next(s);
        return eValue;
    case word(Word::Function):
        return call(s, functions[t.function]);
    case tagOf(TokenKind::IntegerNumber):
    case tagOf(TokenKind::RealNumber): {
        double x;
        if (t.shortDecimal && !t.hasExponent) {
            x = static_cast<double>(t.digits);
        } else {
            x = literal(s);
            if (s.failed) return 0;
        }
        next(s);
        return x;
    }
    case tagOf(TokenKind::HexNumber): {
        const double x = HexToInteger(std::string_view(s.text + t.begin, t.end - t.begin));
        next(s);
        return x;
    }
    default:
        break;
    }
    fail(s, ErrorKind::Syntax);
    return 0;
}

} // namespace

// ---------------------------------------------------------------------------------------------

ExpressionEvaluator::ExpressionEvaluator() : slots_(32) {}

void ExpressionEvaluator::setFormula(std::string_view windows1251) {
    formula_.assign(windows1251);
    formula_.push_back(endMarker);
}

bool ExpressionEvaluator::setArgumentCount(std::int32_t count) {
    if (count > maximumArgumentCount) return false;
    try {
        slots_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    } catch (const std::bad_alloc&) {
        return false; // the slots are as they were
    }
    return true;
}

std::int32_t ExpressionEvaluator::argumentCount() const {
    return static_cast<std::int32_t>(slots_.size());
}

void ExpressionEvaluator::setResultKind(ResultKind kind) {
    resultKind_ = kind;
}

void ExpressionEvaluator::setAngleUnit(AngleUnit unit) {
    angleUnit_ = unit;
}

void ExpressionEvaluator::setDefaultResult(double value) {
    defaultResult_ = value;
    previousResult_ = value;
    errorKind_.reset();
    errorPosition_ = -1;
}

void ExpressionEvaluator::bind(std::int32_t slot, ArgumentSource* source) {
    if (slot >= 1 && static_cast<std::size_t>(slot) <= slots_.size())
        slots_[static_cast<std::size_t>(slot) - 1].source = source;
}

void ExpressionEvaluator::setErrorHandler(std::function<void(ErrorKind)> handler) {
    errorHandler_ = std::move(handler);
}

void ExpressionEvaluator::setMessageSink(MessageSink* sink) {
    messageSink_ = sink;
}

bool ExpressionEvaluator::evaluate(std::span<const ArgumentValue> incomingValues) {
    if (++evaluationNumber_ == 0) {
        for (Slot& slot : slots_)
            slot.cachedIn = 0;
        evaluationNumber_ = 1;
    }
    if (errorPosition_ >= 0) previousResult_ = defaultResult_;
    errorKind_.reset();
    errorPosition_ = -1;

    State s;
    s.text = formula_.data();
    s.slots = slots_.data();
    s.slotCount = slots_.size();
    s.evaluationNumber = evaluationNumber_;
    s.incoming = incomingValues;
    s.angleFactor = angleUnit_ == AngleUnit::Degrees ? degreeFactor : 1.0;
    s.previousResult = previousResult_;

    next(s);
    const double value = static_cast<double>(comparison(s));
    if (!s.failed && s.token.tag != endTag) fail(s, ErrorKind::Syntax);
    std::int64_t whole = 0;
    if (!s.failed) {
        previousResult_ = value;
        if (resultKind_ == ResultKind::Integer) whole = roundedInteger(s, value);
    }
    if (s.failed) {
        report(s.errorKind, static_cast<std::int64_t>(s.errorPosition));
        return false;
    }
    result_ = value;
    roundedResult_ = whole;
    return true;
}

void ExpressionEvaluator::report(ErrorKind kind, std::int64_t position) {
    errorKind_ = kind;
    errorPosition_ = position;
    if (errorHandler_)
        errorHandler_(kind);
    else if (messageSink_)
        messageSink_->showMessage(errorMessage(kind, position), errorCaption, MessageIcon::None);
}

double ExpressionEvaluator::result() const {
    return result_;
}

std::int32_t ExpressionEvaluator::integerResult() const {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(roundedResult_)));
}

std::int64_t ExpressionEvaluator::roundedResult() const {
    return roundedResult_;
}

std::optional<ErrorKind> ExpressionEvaluator::errorKind() const {
    return errorKind_;
}

std::int64_t ExpressionEvaluator::errorPosition() const {
    return errorPosition_;
}

double ExpressionEvaluator::previousResult() const {
    return previousResult_;
}

std::string ExpressionEvaluator::errorMessage(ErrorKind kind, std::int64_t position) {
    std::string text = kind == ErrorKind::Syntax ? "Ошибка синтаксиса в элементе MathParser"
                                                 : "Ошибка вычисления в элементе MathParser";
    text += "\r\nОбнаружена в позиции ";
    text += std::to_string(position);
    return text;
}

} // namespace proletnik
