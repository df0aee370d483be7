#pragma once

// Numbers as a design document writes them for people: four significant digits and a decimal
// comma. The fifteen-digit texts of RealToText stay where a value must be read back exactly.

#include <string>

namespace proletnik {

// Rounded to four significant digits (to nearest, from the double's exact value), trailing
// zeros dropped, "," as the decimal separator: 137.655836055405 is "137,7", 0.0002046828 is
// "0,0002047", 206000 is "206000". Below 0.00001 and from 10000000 on the power of ten is
// written apart: "1,5·10⁻⁷". A negative value has "−" (the minus sign) in front; 0 is "0".
std::string RoundedText(double value);

// A span as it may be laid out, rounded down to 0.1 m from the value's fifteen-digit text, so
// that no length is ever rounded up and no binary digit tips it below: 12.2999 gives "12,2",
// 12.3 gives "12,3", 12 gives "12,0". Empty for a value below 0.1 (or not a positive number),
// for which there is no such length.
std::string SpanLimitText(double span);

} // namespace proletnik
