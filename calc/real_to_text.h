#pragma once

// The one rule by which a real becomes display text, for the results and the report.

#include <string>

namespace proletnik {

// Fifteen significant digits, never exponent notation, "." as the decimal point: 1e300 is
// written out with all its zeros and a tiny value with all its leading zeros after "0.".
// Trailing zeros after the point are dropped; 0 (either sign) is "0".
std::string RealToText(double value);

// The same text appended to `text`, for writers that build a line in one buffer.
void appendRealText(std::string& text, double value);

} // namespace proletnik
