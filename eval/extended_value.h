#pragma once

// How the evaluator holds its numbers between operations.

namespace proletnik::evaluation {

// Every value is a double; between operations it is held in the extended format, which holds a
// double exactly, so that an operand goes straight into the extended arithmetic without passing
// through memory. Each operation's result is still rounded to double at once.
using Value = long double;

// The bound of the conversions to a 64-bit integer: a magnitude of 2^63 or more does not convert.
constexpr long double twoToThe63 = 9223372036854775808.0L;

} // namespace proletnik::evaluation
