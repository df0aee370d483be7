#pragma once

// The remainder of one double by another, exactly: x - T(x / y) * y with T(q) the quotient
// truncated toward zero, found on the integer significands, so that however large the quotient
// no digit of the remainder is lost. The remainder of two doubles is itself a double, so the
// answer is exact; it has the sign of x (a zero remainder is +0).

namespace proletnik {

// For finite x and finite y other than 0.
double exactRemainder(double x, double y);

} // namespace proletnik
