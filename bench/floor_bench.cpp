// The floor under a span run that reads its formulas from their text: the same ten formulas'
// arithmetic written out by hand (every operation in extended precision and rounded to double,
// the fractional powers as square roots, as the evaluator does them), and one pass of the
// scanner's character classification over the ten texts. No interpreter of the text can be
// faster than the two together; see docs/performance.md.

#include "registration.h"
#include "span_fixture.h"

#include "calc/span_formula.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>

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

// Every character of the ten texts through a class table, counting where tokens start.
void BM_SpanScanFloor(benchmark::State& state) {
    static constexpr auto classes = [] {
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
    for (auto _ : state) {
        unsigned tokens = 0;
        for (const SpanFormula& step : SpanFormulaTable) {
            std::uint8_t previous = 0;
            for (const char ch : step.formula) {
                const std::uint8_t k = classes[static_cast<unsigned char>(ch)];
                tokens += k != previous || k == 3;
                previous = k;
            }
        }
        benchmark::DoNotOptimize(tokens);
    }
}
PROLETNIK_BENCHMARK(BM_SpanScanFloor);

} // namespace
} // namespace proletnik::bench
