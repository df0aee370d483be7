#pragma once

// Which row of the support table suits a pipeline of a given outer diameter.

#include <array>
#include <optional>
#include <string_view>

namespace proletnik {

// The band limits in metres, as the table states them.
inline constexpr std::array<std::string_view, 6> DiameterBandLimitTexts = {
    "0.059", "0.070", "0.09", "0.108", "0.159", "0.219"};

inline constexpr int DiameterBandCount = static_cast<int>(DiameterBandLimitTexts.size());

// The band of a diameter: the index 0 to 5 of the recommended support-table row,
// or too large for the table.
class DiameterBand {
public:
    // The diameter rounded to 0.01 mm, then the limits tested in order with >=: a
    // diameter equal to a limit belongs to the band above it. So however a diameter
    // is spelled (0.059, 59e-3, 0.0590) it falls into the band of the number meant,
    // not of the last bit its reading happens to leave. Zero and negative
    // diameters fall into band 0.
    static DiameterBand classify(double diameterMetres) noexcept;

    bool isTooLarge() const noexcept { return !index_; }
    // The row index 0 to 5; empty when the diameter is too large.
    std::optional<int> index() const noexcept { return index_; }

    friend bool operator==(const DiameterBand&, const DiameterBand&) = default;

private:
    explicit DiameterBand(std::optional<int> index) : index_(index) {}
    std::optional<int> index_;
};

// Limit `i` (0 to 5) in hundredths of a millimetre, read from its text exactly.
long long diameterBandLimitHundredths(int i) noexcept;

// A diameter in metres rounded to hundredths of a millimetre (halves away from zero); none
// for a value that is not finite or too large to count so.
std::optional<long long> hundredthsOfMillimetre(double metres) noexcept;

} // namespace proletnik
