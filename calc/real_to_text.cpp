#include "calc/real_to_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>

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

void writePair(char* out, std::uint32_t pair) {
    out[0] = digitPairs[2 * pair];
    out[1] = digitPairs[2 * pair + 1];
}

void writeFour(char* out, std::uint32_t four) {
    writePair(out, four / 100);
    writePair(out + 2, four % 100);
}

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
    // Without branches: the direction of each rounding is as good as random.
    const std::uint64_t half = whole / 2;
    const auto up = static_cast<std::uint64_t>(dropped > half) |
                    (static_cast<std::uint64_t>(dropped == half) & q);
    q += up & 1;
    if (q == 0) [[unlikely]] {
        q = topBit;
        ++x.exponent;
    }
    x.significand = q;
}

void timesTen(Extended& x) {
    const Wide product = static_cast<Wide>(x.significand) * 10;
    const auto high = static_cast<std::uint64_t>(product >> 64); // 5 to 9
    const int shift = 64 - std::countl_zero(high);               // 3 or 4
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
    const auto up = static_cast<std::uint64_t>(dropped > half) |
                    (static_cast<std::uint64_t>(dropped == half) & whole);
    return whole + (up & 1);
}

// The fifteen digits as an integer from 10^14 to 10^15, and where the point goes: after
// `pointAfter` digits, or -pointAfter zeros after "0.".
struct Scaled {
    std::uint64_t digits;
    int pointAfter;
};

constexpr std::uint64_t tenToThe14 = 100'000'000'000'000;
constexpr std::uint64_t tenToThe15 = 1'000'000'000'000'000;

// The scaling step by step, as the extended format does it. Any positive finite value.
Scaled stepwiseScaling(double magnitude) {
    constexpr Extended fiveTimesTenToThe12 = extendedConstant(5'000'000'000'000);
    constexpr Extended tenToThe13 = extendedConstant(10'000'000'000'000);
    Extended x = extendedOf(magnitude);
    int n = significantDigits;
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
    // A value just below 10^14 that rounds up to it has been rounded to fourteen digits only:
    // 99999999999999.6 would print as 1 followed by zeros. One step more takes the fifteenth
    // digit's rounding, which carries to 10^15 only where fifteen digits round up too.
    constexpr Extended tenToThe14Extended = extendedConstant(tenToThe14);
    if (d == tenToThe14 && below(x, tenToThe14Extended)) {
        timesTen(x);
        --n;
        d = nearestInteger(x);
        if (d == tenToThe15) {
            d = tenToThe14;
            ++n;
        }
    }
    return {d, n};
}

constexpr auto powersOfTen = [] {
    std::array<std::uint64_t, 20> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// Most values need no step by step scaling. A value below 5e12 is only multiplied by ten, K
// times, until the nearest integer has fifteen digits; each step rounds by at most 2^-64 of the
// value, so the scaled value lies within K * 2^-14 of value * 10^K, which is exact in 128 bits
// for K up to 19. Unless that exact product is nearly halfway between two integers, or its
// integer is near one of the bounds the steps test against, both give the same digits and the
// same K. Returns false where it cannot tell.
bool quickScaling(double magnitude, Scaled& out) {
    if (!(magnitude >= 1e-5 && magnitude < 5e12)) return false;
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t significand = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1}
                                                                                    << 52;
    const int shift = 1075 - static_cast<int>(bits >> 52); // 10 to 70 here
    // magnitude lies in [2^(b-1), 2^b); floor((b - 1) log10 2) is within one of floor(log10).
    const int b = 53 - shift;
    int k = 14 - ((b - 1) * 78913 >> 18);
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (k < 0 || k > 19) return false;
        const Wide product =
            static_cast<Wide>(significand) * powersOfTen[static_cast<std::size_t>(k)];
        const auto whole = static_cast<std::uint64_t>(product >> shift);
        const Wide fraction = product & ((Wide{1} << shift) - 1);
        const Wide half = Wide{1} << (shift - 1);
        const std::uint64_t d =
            whole + (fraction > half || (fraction == half && (whole & 1)) ? 1 : 0);
        if (d < tenToThe14) {
            ++k;
            continue;
        }
        if (d >= tenToThe15) {
            --k;
            continue;
        }
        const Wide distance = fraction > half ? fraction - half : half - fraction;
        if (distance <= (Wide{1} << (shift - 8))) return false;
        // Only the bounds of the last steps count: the steps multiply until the value is 5e12
        // or more and then until its nearest integer is 10^14 or more, and below 5e12 that
        // integer is below 10^14, so where the first loop stops changes neither the steps
        // taken nor the digits.
        constexpr std::uint64_t near = 10;
        if (d < tenToThe14 + near || d > tenToThe15 - near) return false;
        out = {d, significantDigits - k};
        return true;
    }
    return false;
}

} // namespace

void appendRealText(std::string& text, double value) {
    if (value == 0) {
        text += '0';
        return;
    }
    // Never produced by a calculation, but the scaling would not end on them.
    if (std::isnan(value)) {
        text += "NAN";
        return;
    }
    if (std::isinf(value)) {
        text += value < 0 ? "-INF" : "INF";
        return;
    }
    const double magnitude = std::fabs(value);
    Scaled scaled;
    if (!quickScaling(magnitude, scaled)) scaled = stepwiseScaling(magnitude);
    const std::uint64_t d = scaled.digits;
    const int n = scaled.pointAfter;
    // Fifteen digits in independent groups, so that the divisions do not wait on each other,
    // then zeros: the text is put together by copies of a fixed size, which may read past the
    // fifteen digits and write past the text's end.
    char digits[32];
    const std::uint64_t high = d / 100'000'000; // seven digits
    const auto low = static_cast<std::uint32_t>(d % 100'000'000);
    const auto highRest = static_cast<std::uint32_t>(high % 1'000'000);
    digits[0] = static_cast<char>('0' + high / 1'000'000);
    writePair(digits + 1, highRest / 10'000);
    writeFour(digits + 3, highRest % 10'000);
    writeFour(digits + 7, low / 10'000);
    writeFour(digits + 11, low % 10'000);
    std::memset(digits + significantDigits, '0', sizeof digits - significantDigits);

    // At most a sign, "0.", 323 zeros and fifteen digits, and what the copies write beyond
    // them: composed here, appended at once.
    char line[344 + 32];
    char* end = line;
    *end = '-';
    end += std::signbit(value) ? 1 : 0;
    if (n >= significantDigits) {
        std::memcpy(end, digits, 16);
        end = std::fill_n(end + significantDigits, n - significantDigits, '0');
    } else {
        // Only zeros after the point are dropped, so the last kept digit can be found up front.
        int kept = significantDigits;
        while (kept > n && digits[kept - 1] == '0')
            --kept;
        if (n > 0) {
            std::memcpy(end, digits, 16);
            end[n] = '.';
            std::memcpy(end + n + 1, digits + n, 16);
            end += kept > n ? kept + 1 : n;
        } else {
            end[0] = '0';
            end[1] = '.';
            end += 2;
            if (-n <= 16)
                std::memset(end, '0', 16);
            else
                std::fill_n(end, -n, '0');
            end += -n;
            std::memcpy(end, digits, 16);
            end += kept;
        }
    }
    text.append(line, static_cast<std::size_t>(end - line));
}

std::string RealToText(double value) {
    std::string text;
    appendRealText(text, value);
    return text;
}

} // namespace proletnik
