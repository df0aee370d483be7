#pragma once

// Which row of the support table suits a pipeline of a given outer diameter.

#include <array>
#include <optional>
#include <string_view>

namespace proletnik {

// The band limits in metres, as texts: they are turned into numbers by the same
// conversion as the outer-diameter field, so a diameter typed as a limit's text
// lands exactly on that limit.
inline constexpr std::array<std::string_view, 6> DiameterBandLimitTexts = {
    "0.059", "0.070", "0.09", "0.108", "0.159", "0.219"};

inline constexpr int DiameterBandCount = static_cast<int>(DiameterBandLimitTexts.size());

// The band of a diameter: the index 0 to 5 of the recommended support-table row,
// or too large for the table.
class DiameterBand {
public:
    // Tests the limits in order with >=: a diameter equal to a limit belongs to
    // the band above it. Zero and negative diameters fall into band 0.
    static DiameterBand classify(double diameterMetres) noexcept;

    bool isTooLarge() const noexcept { return !index_; }
    // The row index 0 to 5; empty when the diameter is too large.
    std::optional<int> index() const noexcept { return index_; }

    friend bool operator==(const DiameterBand&, const DiameterBand&) = default;

private:
    explicit DiameterBand(std::optional<int> index) : index_(index) {}
    std::optional<int> index_;
};

// The numeric value of limit `i` (0 to 5), as TextToReal reads its text.
double diameterBandLimit(int i) noexcept;

} // namespace proletnik
