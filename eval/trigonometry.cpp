#include "eval/trigonometry.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace proletnik {
namespace {

static_assert(std::numeric_limits<long double>::digits >= 64,
              "the kernels need the 64-bit mantissa of the x87 format");

using Word = std::uint64_t;

// 2/pi to 320 bits, most significant word first: 2/pi = 0.A2F9836E...
constexpr std::array<Word, 5> twoOverPi = {
    0xA2F9836E4E441529, 0xFC2757D1F534DDC0, 0xDB6295993C439041,
    0xFE5163ABDEBBC561, 0xB7246E3A424DD2E0,
};
// pi/2 * 2^126 to 128 bits.
constexpr std::array<Word, 2> piOverTwo = {0x6487ED5110B4611A, 0x62633145C06E0E68};

// pi/4 rounded down: below it the argument needs no reduction.
constexpr long double quarterPi = 0.785398163397448309615L;

struct Wide {
    Word high;
    Word low;
};

// The full 128-bit product, from 32-bit halves so that no compiler extension is
// needed.
Wide multiply(Word a, Word b) {
    const Word a0 = a & 0xFFFFFFFF, a1 = a >> 32;
    const Word b0 = b & 0xFFFFFFFF, b1 = b >> 32;
    const Word p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const Word middle = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), (middle << 32) | (p00 & 0xFFFFFFFF)};
}

// The product of two big-endian word strings, big-endian.
template <std::size_t N, std::size_t M>
std::array<Word, N + M> multiply(const std::array<Word, N>& a, const std::array<Word, M>& b) {
    std::array<Word, N + M> product{};
    for (std::size_t i = N; i-- > 0;) {
        Word carry = 0;
        for (std::size_t j = M; j-- > 0;) {
            const Wide p = multiply(a[i], b[j]);
            Word& slot = product[i + j + 1];
            Word sum = slot + p.low;
            Word high = p.high + (sum < slot);
            const Word withCarry = sum + carry;
            high += withCarry < sum;
            slot = withCarry;
            carry = high;
        }
        product[i] = carry;
    }
    return product;
}

int leadingZeros(Word w) {
    int n = 0;
    for (Word bit = Word{1} << 63; bit != 0 && (w & bit) == 0; bit >>= 1)
        ++n;
    return n;
}

// Shifts a big-endian word string left by `bits` (0 to 63), dropping what leaves the top.
template <std::size_t N> void shiftLeft(std::array<Word, N>& w, int bits) {
    if (bits == 0) return;
    for (std::size_t i = 0; i + 1 < N; ++i)
        w[i] = (w[i] << bits) | (w[i + 1] >> (64 - bits));
    w[N - 1] <<= bits;
}

// t = n pi/2 + (high + low), |high + low| <= pi/4; only n mod 4 is kept.
struct Reduced {
    long double high;
    long double low;
    unsigned quadrant;
};

Reduced reduce(long double t) {
    const long double a = std::fabs(t);
    if (a <= quarterPi) return {t, 0.0L, 0};

    // a = m 2^e with m a 64-bit integer; pi/4 < a < 2^63 puts e in -64..-1.
    int exponent = 0;
    const long double fraction = std::frexp(a, &exponent);
    const std::array<Word, 1> m = {static_cast<Word>(std::ldexp(fraction, 64))};
    const int e = exponent - 64;

    // a 2/pi = m 2/pi 2^e: shifted by 64 + e, the top word holds its integer part and
    // the rest its fraction, 384 bits of which the first 192 are kept.
    const std::array<Word, 6> product = multiply(m, twoOverPi);
    std::array<Word, 7> shifted{};
    for (std::size_t i = 0; i < product.size(); ++i)
        shifted[i + 1] = product[i];
    shiftLeft(shifted, 64 + e);
    unsigned quadrant = static_cast<unsigned>(shifted[0] & 3);
    std::array<Word, 3> f = {shifted[1], shifted[2], shifted[3]};

    // A fraction of one half or more counts as the next quadrant less its complement.
    const bool negative = (f[0] >> 63) != 0;
    if (negative) {
        quadrant = (quadrant + 1) & 3;
        Word borrow = 1;
        for (std::size_t i = f.size(); i-- > 0;) {
            f[i] = ~f[i] + borrow;
            borrow = (borrow != 0 && f[i] == 0) ? 1 : 0;
        }
    }

    // Normalize the fraction so that its top bit is set: f = g 2^(-128 - zeros).
    int zeros = 0;
    while (f[0] == 0 && zeros < 128) {
        f = {f[1], f[2], 0};
        zeros += 64;
    }
    if (f[0] == 0) return {0.0L, 0.0L, quadrant};
    const int lead = leadingZeros(f[0]);
    shiftLeft(f, lead);
    zeros += lead;

    // r = f pi/2 = g (pi/2 2^126) 2^(-254 - zeros), taken as two exact 64-bit halves.
    std::array<Word, 4> r = multiply(std::array<Word, 2>{f[0], f[1]}, piOverTwo);
    const int rLead = leadingZeros(r[0]);
    shiftLeft(r, rLead);
    const int scale = -254 - zeros - rLead;
    long double high = std::ldexp(static_cast<long double>(r[0]), scale + 192);
    long double low = std::ldexp(static_cast<long double>(r[1]), scale + 128);
    if (negative) high = -high, low = -low;
    if (t < 0) {
        high = -high, low = -low;
        quadrant = (4 - quadrant) & 3;
    }
    return {high, low, quadrant};
}

// A value as an unevaluated sum of two long doubles, about 128 bits: the kernels work in
// pairs so that the extended result is the one nearest to the exact value, not merely within
// a bit of it.
struct Pair {
    long double high;
    long double low;
};

constexpr Pair quickTwoSum(long double a, long double b) { // |a| >= |b| or a == 0
    const long double s = a + b;
    return {s, b - (s - a)};
}

constexpr Pair twoSum(long double a, long double b) {
    const long double s = a + b;
    const long double bb = s - a;
    return {s, (a - (s - bb)) + (b - bb)};
}

// The exact product of two long doubles (Dekker: the 64-bit mantissas split in halves).
constexpr Pair twoProduct(long double a, long double b) {
    constexpr long double splitter = 4294967297.0L; // 2^32 + 1
    const long double p = a * b;
    const long double ca = splitter * a, cb = splitter * b;
    const long double ah = ca - (ca - a), al = a - ah;
    const long double bh = cb - (cb - b), bl = b - bh;
    return {p, ((ah * bh - p) + ah * bl + al * bh) + al * bl};
}

constexpr Pair operator+(Pair a, Pair b) {
    const Pair s = twoSum(a.high, b.high);
    return quickTwoSum(s.high, s.low + (a.low + b.low));
}

constexpr Pair operator*(Pair a, Pair b) {
    const Pair p = twoProduct(a.high, b.high);
    return quickTwoSum(p.high, p.low + (a.high * b.low + a.low * b.high));
}

constexpr Pair operator-(Pair a) {
    return {-a.high, -a.low};
}

Pair operator/(Pair a, Pair b) {
    const long double q = a.high / b.high;
    const Pair rest = a + -(b * Pair{q, 0});
    return quickTwoSum(q, rest.high / b.high);
}

// The Taylor coefficients (-1)^(n/2) / n! of sine (odd n) and cosine (even n), to pair
// precision from the exact n!.
constexpr std::array<Pair, 23> taylor = [] {
    std::array<Pair, 23> c{};
    long double factorial = 1;
    for (int n = 0; n < 23; ++n) {
        if (n > 1) factorial *= n;
        const long double high = 1 / factorial;
        const Pair back = twoProduct(high, factorial); // high n! = 1 + error
        const long double low = -((back.high - 1) + back.low) / factorial;
        const long double sign = (n / 2) % 2 == 0 ? 1 : -1;
        c[static_cast<std::size_t>(n)] = {sign * high, sign * low};
    }
    return c;
}();

// Taylor series to the 21st and 22nd power: on |x| <= pi/4 the first term left out is
// below 2^-80 of the value. The terms from the ninth power on add less than 2^-21 of the
// value, so a long double carries them well enough; the larger ones are summed in pairs.
Pair sineKernel(Pair x) {
    const Pair z = x * x;
    long double tail = taylor[21].high;
    for (std::size_t n = 19; n >= 9; n -= 2)
        tail = tail * z.high + taylor[n].high;
    Pair p{tail, 0};
    for (std::size_t n = 7; n >= 3; n -= 2)
        p = p * z + taylor[n];
    return x + x * z * p;
}

Pair cosineKernel(Pair x) {
    const Pair z = x * x;
    long double tail = taylor[22].high;
    for (std::size_t n = 20; n >= 10; n -= 2)
        tail = tail * z.high + taylor[n].high;
    Pair q{tail, 0};
    for (std::size_t n = 8; n >= 2; n -= 2)
        q = q * z + taylor[n];
    return Pair{1, 0} + z * q;
}

Pair sineOfReduced(const Reduced& r) {
    const Pair x{r.high, r.low};
    switch (r.quadrant) {
    case 0:
        return sineKernel(x);
    case 1:
        return cosineKernel(x);
    case 2:
        return -sineKernel(x);
    default:
        return -cosineKernel(x);
    }
}

Pair cosineOfReduced(const Reduced& r) {
    return sineOfReduced({r.high, r.low, (r.quadrant + 1) & 3});
}

// The long double nearest to the pair, which the evaluator then rounds to double as it
// rounds every extended result.
long double extended(Pair v) {
    return v.high;
}

} // namespace

long double sineOf(long double t) {
    if (t == 0) return t; // keeps the sign of zero
    return extended(sineOfReduced(reduce(t)));
}

long double cosineOf(long double t) {
    return extended(cosineOfReduced(reduce(t)));
}

long double tangentOf(long double t) {
    if (t == 0) return t;
    const Reduced r = reduce(t);
    return extended(sineOfReduced(r) / cosineOfReduced(r));
}

long double cotangentOf(long double t) {
    const Reduced r = reduce(t);
    return extended(cosineOfReduced(r) / sineOfReduced(r));
}

} // namespace proletnik
