// Any finite double through RealToText: plain decimal text (a sign, digits, at most one point,
// never an exponent), at most fifteen significant digits, and TextToReal reads it back to the
// same number within 1e-14 relative (subnormals, which hold fewer digits, within a few steps
// of the smallest one).
//
// Input: eight bytes, the bits of the double (little-endian); shorter inputs are zero-padded.

#include "calc/real_to_text.h"
#include "eval/text_to_real.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

[[noreturn]] void fault(const char* what, double value, const std::string& text) {
    std::fprintf(stderr, "RealToText(%a = %.17g) = \"%s\": %s\n", value, value, text.c_str(), what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < size && i < 8; ++i)
        bits |= std::uint64_t{data[i]} << (8 * i);
    const double value = std::bit_cast<double>(bits);
    if (!std::isfinite(value)) return 0;

    const std::string text = proletnik::RealToText(value);
    if (text.empty()) fault("empty", value, text);
    if (value == 0) {
        if (text != "0") fault("zero is not \"0\"", value, text);
        return 0;
    }

    std::size_t i = 0;
    if (text[0] == '-') {
        if (!std::signbit(value)) fault("a sign on a positive value", value, text);
        i = 1;
    } else if (std::signbit(value)) {
        fault("no sign on a negative value", value, text);
    }
    int points = 0;
    int significant = 0;
    int pendingZeros = 0; // zeros after the last non-zero digit
    bool leading = true;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '.') {
            ++points;
            continue;
        }
        if (c < '0' || c > '9') fault("a character that is not a digit or the point", value, text);
        if (c == '0') {
            if (!leading) ++pendingZeros;
            continue;
        }
        if (!leading) significant += pendingZeros;
        pendingZeros = 0;
        leading = false;
        ++significant;
    }
    if (points > 1) fault("more than one point", value, text);
    if (leading) fault("no significant digit for a value that is not 0", value, text);
    if (significant > 15) fault("more than fifteen significant digits", value, text);
    if (points == 1 && (text.back() == '0' || text.back() == '.'))
        fault("a trailing zero or point", value, text);

    const proletnik::RealConversion back = proletnik::TextToReal(text);
    if (back.overflow) {
        // The largest doubles round up to 1.79769313486232e308, which lies beyond the range.
        const std::string beyondRange = "179769313486232" + std::string(294, '0');
        if (text == beyondRange || text == "-" + beyondRange) return 0;
        fault("reads back as an overflow", value, text);
    }
    const double magnitude = std::fabs(value);
    double tolerance = 1e-14 * magnitude;
    if (magnitude < std::numeric_limits<double>::min()) {
        // A subnormal has fewer than fifteen significant bits' worth of digits to give back, and
        // TextToReal's weights (0.1 to the power of the digit's place, rounded to double at each
        // place) are subnormal too there, each off by up to half a step of the smallest
        // subnormal. Fifteen digits of up to 9 times such a weight, plus the rounding of the
        // value after each digit, stay within 15 * (9 * 0.56 + 0.5) < 90 such steps.
        tolerance += 90 * std::numeric_limits<double>::denorm_min();
    }
    const double error = std::fabs(back.value - value);
    if (!(error <= tolerance)) {
        std::fprintf(stderr, "read back as %.17g, relative error %g\n", back.value,
                     error / magnitude);
        fault("does not read back within 1e-14", value, text);
    }
    return 0;
}
