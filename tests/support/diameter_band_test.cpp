#include "support/diameter_band.h"

#include "eval/text_to_real.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace proletnik {
namespace {

// Diameters as the outer-diameter field reads them: through TextToReal, whose
// digit-by-digit rounding need not agree with the compiler's literal.
struct BandCase {
    const char* diameter;
    std::optional<int> band; // empty: too large
};

TEST(DiameterBand, ClassifiesTypicalDiameters) {
    const BandCase cases[] = {
        {"0.089", 2}, // the default outer diameter
        {"0.057", 0},
        {"0.059", 1},
        {"0.076", 2},
        {"0.108", 4},
        {"0.159", 5},
        {"0.12", 4},
        {"0.2", 5},
        {"0.219", std::nullopt},
        {"0.5", std::nullopt},
        {"0", 0},
        {"-0", 0},
        {"-0.1", 0},
        {"-1e300", 0},
        {"1e300", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiameterBand::classify(TextToReal(c.diameter).value).index(), c.band)
            << "diameter " << c.diameter;
}

TEST(DiameterBand, InfinityIsTooLarge) {
    EXPECT_TRUE(DiameterBand::classify(HUGE_VAL).isTooLarge());
    EXPECT_EQ(DiameterBand::classify(-HUGE_VAL).index(), std::optional<int>(0));
}

// The limits are the numbers their texts read as, and a limit belongs to the
// band above it: the test is >=, not >.
TEST(DiameterBand, LimitBelongsToTheUpperBand) {
    const char* texts[] = {"0.059", "0.070", "0.09", "0.108", "0.159", "0.219"};
    for (int i = 0; i < 6; ++i) {
        const double limit = TextToReal(texts[i]).value;
        EXPECT_EQ(diameterBandLimit(i), limit) << texts[i];
        const double below = std::nextafter(limit, 0.0);
        EXPECT_EQ(DiameterBand::classify(below).index(), std::optional<int>(i))
            << "below " << texts[i];
        const auto at = DiameterBand::classify(limit);
        if (i < 5)
            EXPECT_EQ(at.index(), std::optional<int>(i + 1)) << "at " << texts[i];
        else
            EXPECT_TRUE(at.isTooLarge()) << "at " << texts[i];
    }
}

// 0.07 typed in the field equals the limit written "0.070".
TEST(DiameterBand, DiameterTypedLikeALimitLandsOnIt) {
    EXPECT_EQ(DiameterBand::classify(TextToReal("0.07").value).index(), std::optional<int>(2));
    EXPECT_EQ(DiameterBand::classify(TextToReal("0.0700").value).index(), std::optional<int>(2));
}

} // namespace
} // namespace proletnik
