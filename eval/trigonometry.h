#pragma once

// Sine, cosine and tangent in extended precision, computed by the program itself
// so that every platform prints the same digits: the argument is reduced by a
// multiple of pi/2 known to 320 bits (exact for every argument below 2^63, where
// the x87 instructions some C libraries use carry pi to only 66 bits), and the
// reduced argument goes through the program's own polynomial kernels rather than
// the platform's.

namespace proletnik {

// Each answers the long double nearest to the exact value. Valid
// for |t| < 2^63; beyond that the caller decides (the function table gives 0 or
// a calculation error). The cotangent is for t other than 0.
long double sineOf(long double t);
long double cosineOf(long double t);
long double tangentOf(long double t);
long double cotangentOf(long double t);

} // namespace proletnik
