#include "support/diameter_band.h"

#include "eval/text_to_real.h"

namespace proletnik {

namespace {

const std::array<double, DiameterBandCount>& limits() noexcept {
    static const std::array<double, DiameterBandCount> values = [] {
        std::array<double, DiameterBandCount> v{};
        for (int i = 0; i < DiameterBandCount; ++i)
            v[i] = TextToReal(DiameterBandLimitTexts[i]).value;
        return v;
    }();
    return values;
}

} // namespace

double diameterBandLimit(int i) noexcept {
    return limits()[i];
}

DiameterBand DiameterBand::classify(double diameterMetres) noexcept {
    const auto& l = limits();
    for (int i = 0; i < DiameterBandCount; ++i)
        if (!(diameterMetres >= l[i])) return DiameterBand(i);
    return DiameterBand(std::nullopt);
}

} // namespace proletnik
