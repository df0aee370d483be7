#include "eval/grammar.h"

#include "eval/function_library.h"
#include "eval/operators.h"

#include <string_view>

// The grammar, by the binding levels of the operators (loosest first):
//
//   comparison  = sum { ("<" | ">" | "=" | "<=" | ">=") sum }
//   sum         = product { ("+" | "-") product }
//   product     = power { ("*" | "/" | "div" | "mod") power }
//   power       = signedTerm { "^" signedTerm }          "2^3^2" is (2^3)^2
//   signedTerm  = [ "+" | "-" ] logicalTerm               "-2^2" is (-2)^2
//   logicalTerm = primary { ("and" | "or" | "xor") primary }
//   primary     = argument | "(" comparison ")" | "pi" | "e" | call | number
//
// The four loosest levels are read as one chain of signed terms and operators: an operator
// waits on a short stack until the next one binds no tighter, then combines the value before it
// with the one after, so every operator is applied exactly where the level above would apply
// it, left to right, with no short-circuit, and an operand costs one look at its operator's
// level instead of a call of every level. The chain reads its common operands (an argument
// with a short number, a short number, pi, a parenthesis) straight from the text itself; every
// other operand goes through signedTerm and primary, which read the token first, as the levels
// of the table do.

namespace proletnik::evaluation {

namespace {

// The constants, bit for bit (400921FB54442D18 and 4005BF0A8B145769).
constexpr double piValue = 0x1.921fb54442d18p+1;
constexpr double eValue = 0x1.5bf0a8b145769p+1;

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

Value primary(State& s);
Value argument(State& s);

// logicalTerm = primary { ("and" | "or" | "xor") primary }
// The logical operators bind tightest of all; their operands are primaries. Entered with the
// operator after the first primary as the current token.
OUT_OF_LINE Value logicalRest(State& s, Value x) {
    while (!s.failed && levelOf(s.token.tag) == LogicalLevel) {
        const Tag op = s.token.tag;
        next(s);
        const Value y = primary(s);
        if (s.failed) return 0;
        x = logical(s, op, x, y);
    }
    return s.failed ? 0 : x;
}

// signedTerm = [ "+" | "-" ] logicalTerm
// At most one sign, binding looser than "^". This is the way for every operand that the chain
// below does not read itself; its first token is not read yet.
OUT_OF_LINE Value signedTerm(State& s) {
    next(s);
    const bool negate = isOperator(s, '-');
    if (negate || isOperator(s, '+')) next(s);
    Value x = primary(s);
    if (!s.failed && levelOf(s.token.tag) == LogicalLevel) x = logicalRest(s, x);
    if (s.failed) return 0;
    return negate ? -x : x;
}

// A plain reference's value that is not simply a finite real: the next incoming value for an
// unbound slot or a passing source, the error marker, an integer or a text to convert.
OUT_OF_LINE Value readOther(State& s, ArgumentValue v) {
    if (v.kind == ArgumentValue::Kind::Pass)
        v = s.nextIncoming < s.incoming.size() ? s.incoming[s.nextIncoming++]
                                               : ArgumentValue::nothing();
    if (v.kind == ArgumentValue::Kind::Nothing && v.text == ArgumentValue::errorMarkerText) {
        fail(s, v.integer > 0 ? ErrorKind::Calculation : ErrorKind::Syntax);
        return 0;
    }
    return toReal(s, v);
}

// A plain reference, read at its first use in this evaluation and taken from the slot's cache
// after that.
ALWAYS_INLINE Value plainReference(State& s, Slot& slot) {
    if (slot.cachedIn == s.evaluationNumber) return slot.cachedValue;
    const ArgumentValue v = slot.source ? slot.source->read() : ArgumentValue::pass();
    Value x;
    if (v.kind == ArgumentValue::Kind::Real && std::isfinite(v.real)) {
        x = v.real;
    } else {
        x = readOther(s, v);
        if (s.failed) return 0;
    }
    slot.cachedValue = x;
    slot.cachedIn = s.evaluationNumber;
    return x;
}

// The fraction digits of a number from its point at q, read as TextToReal reads them, when
// they are few and neither a blank nor an exponent follows them: the value, and q moved past
// them. Anything else (false) is left to the scanner.
OUT_OF_LINE bool shortFraction(const unsigned char* t, std::size_t& q, std::uint64_t whole,
                               Value& x) {
    const double* weights = fractionWeights();
    double value = static_cast<double>(static_cast<std::int64_t>(whole));
    std::size_t i = q + 1;
    std::size_t k = 0;
    for (unsigned d; (d = static_cast<unsigned>(t[i] - '0')) < 10; ++i) {
        if (k == tabulatedFractionWeights) return false;
        value = static_cast<double>(value + static_cast<Extended>(d) * weights[k++]);
    }
    if (isBlank(t[i]) || t[i] == 'E' || t[i] == 'e') return false;
    x = value;
    q = i;
    return true;
}

// A number of at most 15 digits standing before an operator, a delimiter or the end, or with
// a few fraction digits after its point: its value, read straight from the text exactly as
// TextToReal reads it, and p moved past it. Anything else (false) is left to the scanner.
ALWAYS_INLINE bool shortNumber(const unsigned char* t, std::size_t& p, Value& x) {
    std::uint64_t digits;
    std::size_t end = digitRun(t, p, digits);
    if (end - p > shortDecimalDigits) return false;
    if (charClasses[t[end]].endsNumber) {
        x = static_cast<double>(static_cast<std::int64_t>(digits));
    } else if (t[end] != '.') {
        return false;
    } else {
        // Mostly a digit before the point and one or two after it.
        const auto first = static_cast<unsigned>(t[end + 1] - '0');
        const auto second = first < 10 ? static_cast<unsigned>(t[end + 2] - '0') : 10;
        if (end - p == 1 && first < 10 && charClasses[t[end + 2]].endsNumber) {
            x = shortFractionValue(static_cast<unsigned>(digits), first, 1);
            end += 2;
        } else if (end - p == 1 && second < 10 && charClasses[t[end + 3]].endsNumber) {
            x = shortFractionValue(static_cast<unsigned>(digits), first * 10 + second, 2);
            end += 3;
        } else if (!shortFraction(t, end, digits, x)) {
            return false;
        }
    }
    p = end;
    return true;
}

// The number of an argument reference at p ("%" directly followed by at most 15 digits that
// stand directly before an operator, a delimiter or the end): its value and the position after
// it. Mostly one digit or two. Anything else (false) is left to the scanner.
ALWAYS_INLINE bool argumentNumber(const unsigned char* t, std::size_t p, std::uint64_t& n,
                                  std::size_t& end) {
    const auto first = static_cast<unsigned>(t[p + 1] - '0');
    if (first >= 10) return false;
    const auto second = static_cast<unsigned>(t[p + 2] - '0');
    if (second >= 10) {
        n = first;
        end = p + 2;
    } else if (!isDigit(t[p + 3])) {
        n = first * 10 + second;
        end = p + 3;
    } else {
        end = digitRun(t, p + 1, n);
        if (end - p > 1 + shortDecimalDigits) return false;
    }
    return charClasses[t[end]].endsNumber;
}

OUT_OF_LINE Value element(State& s, Slot& slot);
OUT_OF_LINE Value request(State& s, Slot& slot);

// comparison = sum { ("<" | ">" | "=" | "<=" | ">=") sum }, sum to power in the same chain
// Entered where an operand starts, its first token not read yet; returns with the token after
// the comparison as the current one.
//
// The chain reads the common operands itself, straight from the text: an argument %N with a
// short number, a short integer and a parenthesis. Everything else (a sign, a blank, a
// fraction, a name, a hexadecimal number, a faulty text) goes through signedTerm, which reads
// the token first, so each token is read, and each fault found, exactly where the grammar's
// levels would read and find it. The token after an operand is mostly an operator, a
// delimiter or the end, which need no more than their tag.
Value comparison(State& s) {
    // One waiting operator per level at most, each binding tighter than the one below it: a new
    // one first combines every waiting one that binds at least as tightly. The bottom entry
    // binds looser than any operator and than the end of the chain, so it is never combined.
    struct Waiting {
        Value value;
        Tag op;
        unsigned char above; // the operator's level + 1, 0 for the bottom
    };
    Waiting waiting[PowerLevel + 1];
    waiting[0].above = 0;
    Waiting* top = waiting;
    const auto* t = reinterpret_cast<const unsigned char*>(s.text);
    std::size_t p = s.position;
    for (;;) {
        Value x;
        Tag op;
        const unsigned char c = t[p];
        std::uint64_t digits;
        std::size_t end;
        if (c == '%' && argumentNumber(t, p, digits, end)) {
            // argument = "%" IntegerNumber [ element | request ]
            p = end;
            if (digits > s.slotCount) {
                s.position = p;
                fail(s, ErrorKind::Syntax);
                return 0;
            }
            op = tokenAfterOperand(s, t, p);
            if (digits == 0) {
                x = s.previousResult;
            } else {
                Slot& slot = s.slots[digits - 1];
                if (op == delimiter('[') || op == delimiter('(')) {
                    s.token.tag = op;
                    s.position = p;
                    x = op == delimiter('[') ? element(s, slot) : request(s, slot);
                    if (s.failed) return 0;
                    op = s.token.tag;
                    p = s.position;
                } else {
                    s.position = p;
                    x = plainReference(s, slot);
                    if (s.failed) return 0;
                }
            }
        } else if (isDigit(c) && shortNumber(t, p, x)) {
            op = tokenAfterOperand(s, t, p);
        } else if (c == '(') {
            s.position = ++p;
            if (!enter(s)) return 0;
            x = comparison(s);
            if (s.failed || !expect(s, ')')) return 0;
            leave(s);
            p = s.position;
            op = tokenAfterOperand(s, t, p);
        } else if ((c | 0x20) == 'p' && (t[p + 1] | 0x20) == 'i' &&
                   !continuesIdentifier(t[p + 2])) {
            x = piValue;
            p += 2;
            op = tokenAfterOperand(s, t, p);
        } else {
            s.position = p;
            x = signedTerm(s);
            if (s.failed) return 0;
            op = s.token.tag;
            p = s.position;
        }
        if (levelOf(op) == LogicalLevel) {
            s.token.tag = op;
            s.position = p;
            x = logicalRest(s, x);
            if (s.failed) return 0;
            op = s.token.tag;
            p = s.position;
        }
        // A logical operator has been taken as part of the operand, so this is NoOperator to
        // PowerLevel.
        const Level level = levelOf(op);
        s.position = p;
        while (top->above > level) {
            x = combine(s, static_cast<Level>(top->above - 1), top->op, top->value, x);
            if (s.failed) return 0;
            --top;
        }
        if (level == NoOperator) {
            s.token.tag = op;
            return x;
        }
        ++top;
        top->value = x;
        top->op = op;
        top->above = static_cast<unsigned char>(level + 1);
    }
}

// call = name "(" comparison { "," comparison } ")", as many as the function takes
// A function call; the current token is the function's name.
OUT_OF_LINE Value call(State& s, const Function& f) {
    next(s);
    if (!expect(s, '(') || !enter(s)) return 0;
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
        y = comparison(s);
        break;
    case Arity::OneOrTwo:
        if (isDelimiter(s, ',')) {
            y = comparison(s);
        }
        break;
    case Arity::OneOrMore:
        while (!s.failed && isDelimiter(s, ',')) {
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

// element = "[" comparison [ "," comparison ] "]"
// %N[i] and %N[i,j]; the current token is "[".
OUT_OF_LINE Value element(State& s, Slot& slot) {
    if (!enter(s)) return 0;
    const Value first = comparison(s);
    if (s.failed) return 0;
    ArgumentValue e;
    if (isDelimiter(s, ',')) {
        if (!slot.source || !slot.source->isMatrix()) {
            fail(s, ErrorKind::Calculation);
            return 0;
        }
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

// request = "(" comparison ")"
// %N(request); the current token is "(".
OUT_OF_LINE Value request(State& s, Slot& slot) {
    if (!enter(s)) return 0;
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

// argument = "%" IntegerNumber [ element | request ]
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
    return plainReference(s, slot);
}

// primary = argument | "(" comparison ")" | "pi" | "e" | call | number
Value primary(State& s) {
    const Token& t = s.token;
    if (t.tag == delimiter('%')) return argument(s);
    switch (t.tag) {
    case delimiter('('): {
        if (!enter(s)) return 0;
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

Value formula(State& s) {
    const Value x = comparison(s);
    if (!s.failed && s.token.tag != endTag) fail(s, ErrorKind::Syntax);
    return s.failed ? 0 : x;
}

} // namespace proletnik::evaluation
