#pragma once

// How the evaluator holds its numbers between operations.

namespace proletnik::evaluation {

// Every value is a double: each operation is computed in the extended format and its result
// rounded to double at once, so that is all a value ever holds. Between operations it stays in
// an SSE register, which a call keeps cheaply (an extended value would be spilled in ten bytes
// around every call); an operation loads its operands into the extended format explicitly.
using Value = double;

// The extended format, in which every operation is computed.
using Extended = long double;

// The bound of the conversions to a 64-bit integer: a magnitude of 2^63 or more does not convert.
constexpr long double twoToThe63 = 9223372036854775808.0L;

// pi/180 as a double (3F91DF46A2529D39), the angle factor in degrees.
constexpr double degreeFactor = 0x1.1df46a2529d39p-6;

} // namespace proletnik::evaluation
