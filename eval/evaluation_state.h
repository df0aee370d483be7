#pragma once

// The state of one evaluation, passed down through every grammar level: the cursor, the error
// found (every level returns as soon as it sees one), the nesting depth, the argument slots and
// the values that feed unbound ones.

#include "eval/expression_evaluator.h"
#include "eval/extended_value.h"
#include "eval/scanner.h"
#include "eval/text_to_real.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#if defined(__SSE2__) && (defined(__x86_64__) || defined(_M_X64))
#include <emmintrin.h>
#endif

namespace proletnik::evaluation {

using Slot = ExpressionEvaluator::Slot;

struct State : Cursor {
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

inline void fail(State& s, ErrorKind kind) {
    if (s.failed) return;
    s.failed = true;
    s.errorKind = kind;
    s.errorPosition = s.position;
}

inline bool isDelimiter(const State& s, char symbol) {
    return s.token.tag == delimiter(symbol);
}
inline bool isOperator(const State& s, char symbol) {
    return s.token.tag == operatorTag(symbol);
}

// Requires the closing delimiter of a parenthesis, call or reference.
inline bool expect(State& s, char symbol) {
    if (isDelimiter(s, symbol)) return true;
    fail(s, ErrorKind::Syntax);
    return false;
}

inline bool enter(State& s) {
    if (++s.depth <= ExpressionEvaluator::maximumNesting) return true;
    fail(s, ErrorKind::Syntax);
    return false;
}

inline void leave(State& s) {
    --s.depth;
}

// Rounds an extended result to double. Invalid operations, division by zero and overflow show
// as a value that is not finite although its operands were.
inline Value rounded(State& s, long double r, Value a, Value b = 0) {
    const double d = static_cast<double>(r);
    if (!std::isfinite(d) && std::isfinite(a) && std::isfinite(b)) fail(s, ErrorKind::Calculation);
    return d;
}

// Rounds an extended result r to double as `rounded` does, given `quick`, the same operation
// done in double arithmetic. The two agree unless the exact result lies right next to the tie
// between two doubles, where rounding twice can differ from rounding once; r decides then. Where
// they agree, which the processor comes to predict, the value goes on from the double operation
// at once instead of waiting for the extended one to come back through memory, so a chain of
// operations is not a chain of such round trips.
inline Value roundedAlongside(State& s, double quick, long double r, Value a, Value b) {
    const double d = static_cast<double>(r);
    const auto bits = std::bit_cast<std::uint64_t>(quick);
    if (bits != std::bit_cast<std::uint64_t>(d)) [[unlikely]]
        return rounded(s, r, a, b);
#if defined(__GNUC__) && defined(__x86_64__)
    // Keeps the compiler from taking d for quick once it knows the two are equal.
    __asm__("" : "+x"(quick));
#endif
    // Not finite: the exponent's bits all set.
    if ((bits >> 52 & 0x7ff) == 0x7ff && std::isfinite(a) && std::isfinite(b))
        fail(s, ErrorKind::Calculation);
    return quick;
}

// Rounds to the nearest integer, ties to even, as a 64-bit integer. A double of magnitude below
// 2^63 converts exactly in the current rounding mode, which the program never moves from
// to-nearest; on x86-64 that is one SSE conversion (rint of an extended value would switch the
// x87 control word twice, and nearbyint would save and restore the floating-point environment).
inline std::int64_t roundedInteger(State& s, Value v) {
    if (!(std::fabs(v) < 0x1p63)) {
        fail(s, ErrorKind::Calculation);
        return 0;
    }
#if defined(__SSE2__) && (defined(__x86_64__) || defined(_M_X64))
    return _mm_cvtsd_si64(_mm_set_sd(v));
#else
    return static_cast<std::int64_t>(std::rint(v));
#endif
}

inline double toReal(State& s, const ArgumentValue& v) {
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

} // namespace proletnik::evaluation
