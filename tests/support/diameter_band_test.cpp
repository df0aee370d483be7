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

// A limit belongs to the band above it (the test is >=, not >), however the limit is spelled:
// the digit-by-digit reading gives 0.059000000000000004 for one spelling and 0.059 for another,
// and both are 59.00 mm.
TEST(DiameterBand, EveryLimitInEverySpellingBelongsToTheUpperBand) {
    struct Limit {
        const char* spellings[3];
        const char* justBelow; // 0.01 mm below the limit
        int upperBand;         // 6: too large
    };
    const Limit limits[] = {
        {{"0.059", "59e-3", "0.0590"}, "0.05899", 1},
        {{"0.070", "70e-3", "0.07"}, "0.06999", 2},
        {{"0.09", "90e-3", "0.0900"}, "0.08999", 3},
        {{"0.108", "108e-3", "0.1080"}, "0.10799", 4},
        {{"0.159", "159e-3", "0.1590"}, "0.15899", 5},
        {{"0.219", "219e-3", "0.2190"}, "0.21899", 6},
    };
    for (const auto& limit : limits) {
        for (const char* spelling : limit.spellings) {
            const auto band = DiameterBand::classify(TextToReal(spelling).value);
            if (limit.upperBand == 6)
                EXPECT_TRUE(band.isTooLarge()) << spelling;
            else
                EXPECT_EQ(band.index(), std::optional<int>(limit.upperBand)) << spelling;
        }
        EXPECT_EQ(DiameterBand::classify(TextToReal(limit.justBelow).value).index(),
                  std::optional<int>(limit.upperBand - 1))
            << limit.justBelow;
    }
}

// Compared after rounding to 0.01 mm: less than half of that below a limit is the limit.
TEST(DiameterBand, RoundsToHundredthsOfAMillimetreBeforeComparing) {
    const BandCase cases[] = {
        {"0.058996", 1}, // 58.996 mm is 59.00 mm
        {"0.058994", 0}, // 58.994 mm is 58.99 mm
        {"0.0589999999999", 1}, {"0.21899499", 5}, {"0.218996", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiameterBand::classify(TextToReal(c.diameter).value).index(), c.band)
            << "diameter " << c.diameter;
    const int hundredths[] = {5900, 7000, 9000, 10800, 15900, 21900};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(diameterBandLimitHundredths(i), hundredths[i]);
    EXPECT_EQ(hundredthsOfMillimetre(TextToReal("59e-3").value), 5900);
    EXPECT_EQ(hundredthsOfMillimetre(std::nan("")), std::nullopt);
}

// 0.07 typed in the field equals the limit written "0.070".
TEST(DiameterBand, DiameterTypedLikeALimitLandsOnIt) {
    EXPECT_EQ(DiameterBand::classify(TextToReal("0.07").value).index(), std::optional<int>(2));
    EXPECT_EQ(DiameterBand::classify(TextToReal("0.0700").value).index(), std::optional<int>(2));
}

} // namespace
} // namespace proletnik
