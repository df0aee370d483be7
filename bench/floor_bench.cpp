// The floor under a span run that reads its formulas from their text: the same ten formulas'
// arithmetic written out by hand (every operation in extended precision and rounded to double,
// the fractional powers as square roots, as the evaluator does them), and one pass of the
// scanner's character classification over the ten texts, one character at a time and, beside it,
// 16 at a time with SSE2. No interpreter of the text can be faster than the arithmetic and a
// scan together; see docs/performance.md.

#include "registration.h"
#include "span_fixture.h"

#include "calc/span_formula.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace proletnik::bench {
namespace {

// One operation's result rounded to double, as every operation of the evaluator is.
[[gnu::always_inline]] inline double r(long double v) {
    return static_cast<double>(v);
}

constexpr double pi = 0x1.921fb54442d18p+1;

void BM_SpanArithmeticFloor(benchmark::State& state) {
    const auto values = defaultParameterValues();
    std::array<double, 33> a{};
    for (std::size_t i = 0; i < values.size(); ++i)
        a[i + 1] = values[i];
    for (auto _ : state) {
        benchmark::DoNotOptimize(a.data());
        using L = long double;
        const double pipe = r(L(r(L(r(L(r(L(pi) * a[17])) * a[18])) * r(L(a[1]) - a[2]))) * a[2]);
        const double inner = r(L(a[1]) - r(L(2) * a[2]));
        const double gas = r(L(r(L(10) * a[3])) * r(L(inner) * inner));
        const double snow = r(L(r(L(0.4) * a[13])) * a[1]);
        const double ice = r(L(r(L(r(L(1.9) * a[14])) * a[15])) * a[1]);
        const double wind = r(L(r(L(r(L(a[16]) * a[1])) * a[8])) * r(L(1) + r(L(0.7) * a[9])));
        a[25] = pipe, a[26] = gas, a[27] = snow, a[29] = wind;
        const double total =
            r(L(r(L(r(L(r(L(a[19]) * a[25])) + r(L(a[20]) * a[26]))) + r(L(a[21]) * a[27]))) +
              r(L(a[29]) * a[23]));
        const double resistance = r(L(a[7]) / a[10]);
        a[30] = resistance, a[31] = total;
        double m = r(L(3) * pi);
        m = r(L(m) * a[2]);
        m = r(L(m) * a[30]);
        m = r(L(m) * 1000000);
        m = r(L(m) * a[4]);
        m = r(L(m) / a[31]);
        const double rootM = r(std::sqrt(L(m)));
        const double left = r(L(r(L(a[1]) - a[2])) * rootM);
        double num = r(L(a[5]) * a[3]);
        num = r(L(num) * 1000000);
        num = r(L(num) * r(L(a[1]) - r(L(2) * a[2])));
        double den = r(L(2) * a[2]);
        den = r(L(den) * a[30]);
        den = r(L(den) * 1000000);
        den = r(L(den) * a[4]);
        const double q = r(L(num) / den);
        const double square = r(L(q) * q);
        const double fourth = r(std::sqrt(std::sqrt(L(square))));
        const double strength = r(L(a[12]) * r(L(left) * r(L(1) - r(L(0.75) * fourth))));
        const double c = r(L(r(L(r(L(a[24]) * 1000000)) * a[2])) / a[31]);
        const double condensate =
            r(L(r(L(r(L(r(L(a[12]) * 1.3)) * a[6])) * a[1])) * r(std::sqrt(std::sqrt(L(c)))));
        a[32] = condensate;
        const double end = r(L(0.8) * a[32]);
        benchmark::DoNotOptimize(ice);
        benchmark::DoNotOptimize(strength);
        benchmark::DoNotOptimize(end);
    }
}
PROLETNIK_BENCHMARK(BM_SpanArithmeticFloor);

// The scanner's character classes: digits and the point, letters, operators, anything else.
constexpr auto scanClasses = [] {
    std::array<std::uint8_t, 256> c{};
    for (int i = '0'; i <= '9'; ++i)
        c[static_cast<std::size_t>(i)] = 1;
    c['.'] = 1;
    for (int i = 'a'; i <= 'z'; ++i)
        c[static_cast<std::size_t>(i)] = 2;
    for (const char d : {'%', '(', ')', '*', '+', '-', '/', '^', ',', '<', '>', '='})
        c[static_cast<unsigned char>(d)] = 3;
    return c;
}();

// Where tokens start: at a change of class, and at every operator.
[[gnu::always_inline]] inline unsigned scalarTokenStarts(std::string_view text) {
    unsigned tokens = 0;
    std::uint8_t previous = 0;
    for (const char ch : text) {
        const std::uint8_t k = scanClasses[static_cast<unsigned char>(ch)];
        tokens += k != previous || k == 3;
        previous = k;
    }
    return tokens;
}

// Every character of the ten texts through a class table, counting where tokens start.
void BM_SpanScanFloor(benchmark::State& state) {
    for (auto _ : state) {
        unsigned tokens = 0;
        for (const SpanFormula& step : SpanFormulaTable)
            tokens += scalarTokenStarts(step.formula);
        benchmark::DoNotOptimize(tokens);
    }
}
PROLETNIK_BENCHMARK(BM_SpanScanFloor);

#if defined(__SSE2__) || defined(_M_X64)
// The same classification 16 characters at a time with SSE2, counting the same token starts: the
// floor of a scanner that classifies the text in a vector pass before the grammar walks it. The
// texts are copied once, before the timing, into buffers padded to whole blocks, so that no load
// reads past a text; the count is checked against the one-character loop.
void BM_SpanScanFloorSse2(benchmark::State& state) {
    std::vector<std::vector<char>> texts;
    unsigned expected = 0;
    for (const SpanFormula& step : SpanFormulaTable) {
        std::vector<char> padded((step.formula.size() + 15) / 16 * 16, '\0');
        std::copy(step.formula.begin(), step.formula.end(), padded.begin());
        texts.push_back(std::move(padded));
        expected += scalarTokenStarts(step.formula);
    }
    const auto range = [](char low, char high) {
        return std::pair{_mm_set1_epi8(static_cast<char>(low - 1)),
                         _mm_set1_epi8(static_cast<char>(high + 1))};
    };
    const auto [digitLow, digitHigh] = range('0', '9');
    const auto [letterLow, letterHigh] = range('a', 'z');
    // The operators are three runs of the character set and two characters: ( ) * + , - . /
    // without the point, < = >, % and ^.
    const auto [groupLow, groupHigh] = range('(', '/');
    const auto [compareLow, compareHigh] = range('<', '>');
    const __m128i dot = _mm_set1_epi8('.'), percent = _mm_set1_epi8('%');
    const __m128i caret = _mm_set1_epi8('^');
    const __m128i one = _mm_set1_epi8(1), two = _mm_set1_epi8(2), three = _mm_set1_epi8(3);
    const auto within = [](__m128i c, __m128i low, __m128i high) {
        return _mm_and_si128(_mm_cmpgt_epi8(c, low), _mm_cmplt_epi8(c, high));
    };
    const auto classify = [&](__m128i c) {
        const __m128i isDot = _mm_cmpeq_epi8(c, dot);
        const __m128i digit = _mm_or_si128(within(c, digitLow, digitHigh), isDot);
        const __m128i letter = within(c, letterLow, letterHigh);
        const __m128i op =
            _mm_or_si128(_mm_or_si128(_mm_andnot_si128(isDot, within(c, groupLow, groupHigh)),
                                      within(c, compareLow, compareHigh)),
                         _mm_or_si128(_mm_cmpeq_epi8(c, percent), _mm_cmpeq_epi8(c, caret)));
        return _mm_or_si128(_mm_or_si128(_mm_and_si128(digit, one), _mm_and_si128(letter, two)),
                            _mm_and_si128(op, three));
    };
    // 16 bytes that count, then 16 that do not: the mask of a text's last, shorter block.
    alignas(16) static constexpr std::array<std::uint8_t, 32> tail = [] {
        std::array<std::uint8_t, 32> t{};
        for (std::size_t i = 0; i < 16; ++i)
            t[i] = 0xFF;
        return t;
    }();
    unsigned tokens = 0;
    for (auto _ : state) {
        // Every start adds one (a true lane is -1) to its lane, which holds up to 255 blocks, a
        // text of 4,080 characters; the lanes are summed per text.
        __m128i total = _mm_setzero_si128();
        for (std::size_t t = 0; t < texts.size(); ++t) {
            const char* text = texts[t].data();
            const std::size_t length = SpanFormulaTable[t].formula.size();
            __m128i previousBlock = _mm_setzero_si128();
            __m128i counts = _mm_setzero_si128();
            for (std::size_t at = 0; at < length; at += 16) {
                const __m128i k =
                    classify(_mm_loadu_si128(reinterpret_cast<const __m128i*>(text + at)));
                const __m128i previous =
                    _mm_or_si128(_mm_slli_si128(k, 1), _mm_srli_si128(previousBlock, 15));
                __m128i starts =
                    _mm_or_si128(_mm_andnot_si128(_mm_cmpeq_epi8(k, previous), _mm_set1_epi8(-1)),
                                 _mm_cmpeq_epi8(k, three));
                if (length - at < 16)
                    starts = _mm_and_si128(starts, _mm_loadu_si128(reinterpret_cast<const __m128i*>(
                                                       tail.data() + 16 - (length - at))));
                counts = _mm_sub_epi8(counts, starts);
                previousBlock = k;
            }
            total = _mm_add_epi64(total, _mm_sad_epu8(counts, _mm_setzero_si128()));
        }
        tokens = static_cast<unsigned>(_mm_cvtsi128_si32(total) +
                                       _mm_cvtsi128_si32(_mm_srli_si128(total, 8)));
        benchmark::DoNotOptimize(tokens);
    }
    if (tokens != expected) state.SkipWithError("the SSE2 scan counts other token starts");
}
PROLETNIK_BENCHMARK(BM_SpanScanFloorSse2);
#endif

} // namespace
} // namespace proletnik::bench
