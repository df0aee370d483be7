#include "support/diameter_band.h"

#include <cmath>

namespace proletnik {

namespace {

// "0.059" → 5900: the digits of a plain decimal in metres, scaled to 10^-5 m exactly.
constexpr long long hundredthsOf(std::string_view metres) {
    long long value = 0;
    int decimals = -1;
    for (const char c : metres) {
        if (c == '.') {
            decimals = 0;
            continue;
        }
        value = value * 10 + (c - '0');
        if (decimals >= 0) ++decimals;
    }
    for (int d = decimals < 0 ? 0 : decimals; d < 5; ++d)
        value *= 10;
    return value;
}

constexpr std::array<long long, DiameterBandCount> limitHundredths() {
    std::array<long long, DiameterBandCount> limits{};
    for (int i = 0; i < DiameterBandCount; ++i)
        limits[static_cast<std::size_t>(i)] =
            hundredthsOf(DiameterBandLimitTexts[static_cast<std::size_t>(i)]);
    return limits;
}

constexpr auto LimitHundredths = limitHundredths();
static_assert(LimitHundredths[0] == 5900 && LimitHundredths[2] == 9000 &&
              LimitHundredths[5] == 21900);

} // namespace

long long diameterBandLimitHundredths(int i) noexcept {
    return LimitHundredths[static_cast<std::size_t>(i)];
}

std::optional<long long> hundredthsOfMillimetre(double metres) noexcept {
    const double scaled = metres * 100000;
    if (!std::isfinite(scaled) || std::fabs(scaled) >= 1e15) return std::nullopt;
    return std::llround(scaled);
}

DiameterBand DiameterBand::classify(double diameterMetres) noexcept {
    if (std::isnan(diameterMetres)) return DiameterBand(0);
    const auto rounded = hundredthsOfMillimetre(diameterMetres);
    if (!rounded) return diameterMetres < 0 ? DiameterBand(0) : DiameterBand(std::nullopt);
    for (int i = 0; i < DiameterBandCount; ++i)
        if (*rounded < LimitHundredths[static_cast<std::size_t>(i)]) return DiameterBand(i);
    return DiameterBand(std::nullopt);
}

} // namespace proletnik
