#include "calc/real_to_text.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace proletnik {

namespace {

constexpr int significantDigits = 15;

// "00" to "99", two characters each.
constexpr auto digitPairs = [] {
    std::array<char, 200> pairs{};
    for (int i = 0; i < 100; ++i) {
        pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// The digits are found by scaling by ten in the x87 extended format, one step at a time, so
// that the text shows exactly what the extended scaling gives. The scaling is done on the
// format's 64-bit significand with integer arithmetic: each step rounds to 64 bits, to nearest
// with ties to even, exactly as the extended multiplication and division round, so the digits
// are the same on every platform and cost a fraction of the floating-point steps.
struct Extended {
    std::uint64_t significand; // normalised: the top bit is set
    int exponent;              // value = significand * 2^exponent
};

// GCC and Clang have a 128-bit integer on every 64-bit target the program is built for.
__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t topBit = std::uint64_t{1} << 63;

Extended extendedOf(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    std::uint64_t significand = bits & ((std::uint64_t{1} << 52) - 1);
    const int biased = static_cast<int>(bits >> 52 & 0x7ff);
    int exponent = -1074;
    if (biased != 0) {
        significand |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    const int shift = std::countl_zero(significand);
    return {significand << shift, exponent - shift};
}

constexpr Extended extendedConstant(std::uint64_t integer) {
    const int shift = std::countl_zero(integer);
    return {integer << shift, -shift};
}

// Sets q + dropped / whole (dropped < whole, whole even), rounded to nearest with ties to even,
// renormalising when the rounding carries out of the top bit.
void roundInto(Extended& x, std::uint64_t q, std::uint64_t dropped, std::uint64_t whole) {
    const std::uint64_t half = whole / 2;
    if (dropped > half || (dropped == half && (q & 1))) {
        ++q;
        if (q == 0) {
            q = topBit;
            ++x.exponent;
        }
    }
    x.significand = q;
}

void timesTen(Extended& x) {
    const Wide product = static_cast<Wide>(x.significand) * 10;
    const auto high = static_cast<std::uint64_t>(product >> 64); // 5 to 9
    const int shift = 64 - std::countl_zero(high);                 // 3 or 4
    const auto dropped = static_cast<std::uint64_t>(product) & ((std::uint64_t{1} << shift) - 1);
    x.exponent += shift;
    roundInto(x, static_cast<std::uint64_t>(product >> shift), dropped, std::uint64_t{1} << shift);
}

void dividedByTen(Extended& x) {
    // significand * 16 / 10 lies between 2^63.6 and 2^64.7.
    const Wide scaled = static_cast<Wide>(x.significand) << 4;
    const Wide quotient = scaled / 10;
    const auto remainder = static_cast<std::uint64_t>(scaled % 10);
    x.exponent -= 4;
    if (quotient >> 64) {
        // One bit more goes: what is dropped is (lowest bit * 10 + remainder) / 20.
        ++x.exponent;
        const auto low = static_cast<std::uint64_t>(quotient) & 1;
        roundInto(x, static_cast<std::uint64_t>(quotient >> 1), low * 10 + remainder, 20);
        return;
    }
    roundInto(x, static_cast<std::uint64_t>(quotient), remainder, 10);
}

// Normalised values compare by exponent, then by significand.
bool below(const Extended& a, const Extended& b) {
    return a.exponent != b.exponent ? a.exponent < b.exponent : a.significand < b.significand;
}

// The nearest integer, ties to even, of a value between 1 and 2^63.
std::uint64_t nearestInteger(const Extended& x) {
    const int fraction = -x.exponent;
    const std::uint64_t whole = x.significand >> fraction;
    const std::uint64_t dropped = x.significand & ((std::uint64_t{1} << fraction) - 1);
    const std::uint64_t half = std::uint64_t{1} << (fraction - 1);
    return whole + (dropped > half || (dropped == half && (whole & 1)) ? 1 : 0);
}

} // namespace

std::string RealToText(double value) {
    if (value == 0) return "0";
    // Never produced by a calculation, but the scaling below would not end on them.
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    constexpr Extended fiveTimesTenToThe12 = extendedConstant(5'000'000'000'000);
    constexpr Extended tenToThe13 = extendedConstant(10'000'000'000'000);
    constexpr std::uint64_t tenToThe14 = 100'000'000'000'000;
    Extended x = extendedOf(std::fabs(value));
    int n = significantDigits; // digits before the decimal point
    bool scaledUp = false;
    while (below(x, fiveTimesTenToThe12)) {
        timesTen(x);
        --n;
        scaledUp = true;
    }
    if (!scaledUp)
        while (!below(x, tenToThe13)) {
            dividedByTen(x);
            ++n;
        }
    std::uint64_t d = nearestInteger(x);
    while (d < tenToThe14) {
        timesTen(x);
        --n;
        d = nearestInteger(x);
    }
    // Fifteen digits: the last alone, then seven pairs, which halves the divisions.
    char digits[significantDigits];
    std::uint64_t whole = d;
    digits[significantDigits - 1] = static_cast<char>('0' + whole % 10);
    whole /= 10;
    for (int i = significantDigits - 1; i > 0; i -= 2) {
        const auto pair = static_cast<std::size_t>(whole % 100) * 2;
        whole /= 100;
        digits[i - 2] = digitPairs[pair];
        digits[i - 1] = digitPairs[pair + 1];
    }

    std::string text;
    const bool negative = std::signbit(value);
    if (n >= significantDigits) {
        text.reserve((negative ? 1 : 0) + static_cast<std::size_t>(n));
        if (negative) text += '-';
        text.append(digits, significantDigits);
        text.append(static_cast<std::size_t>(n - significantDigits), '0');
        return text;
    }
    // Only zeros after the point are dropped, so the last kept digit can be found up front.
    int kept = significantDigits;
    while (kept > 0 && kept > n && digits[kept - 1] == '0')
        --kept;
    if (n > 0) {
        text.reserve((negative ? 1 : 0) + static_cast<std::size_t>(kept) + 1);
        if (negative) text += '-';
        text.append(digits, static_cast<std::size_t>(n));
        if (kept > n) {
            text += '.';
            text.append(digits + n, static_cast<std::size_t>(kept - n));
        }
    } else {
        text.reserve((negative ? 1 : 0) + 2 + static_cast<std::size_t>(-n + kept));
        if (negative) text += '-';
        text += "0.";
        text.append(static_cast<std::size_t>(-n), '0');
        text.append(digits, static_cast<std::size_t>(kept));
    }
    return text;
}

} // namespace proletnik
