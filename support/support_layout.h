#pragma once

// Supports along a straight run of the pipeline between two fixed supports: where they stand,
// what each carries, and how much the run grows with the temperature.
//
// The run of length L gets n >= 0 equal middle spans l_m and two end spans l_e = 0.8·l_m, so
// that L = 2·l_e + n·l_m; n is the smallest for which l_m does not exceed the accepted span.
// The loads on the supports are those of a continuous beam (support/continuous_beam.h): the
// vertical load q_v = 1.1·PipeWeight + 1.1·GasWeight + 1.4·SnowWeight and the horizontal load
// q_h = 1.2·WindLoad, with the load factors the total design load uses. Ice is not included,
// as in the total.

#include "calc/result_set.h"
#include "calc/span_calculation.h"
#include "support/continuous_beam.h"
#include "support/span_table.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace proletnik {

// The linear thermal expansion coefficient of pipe steel, 1/°C: 0.000012, the value of the
// physical characteristics of pipe steel in СНиП 2.05.06-85* «Магистральные трубопроводы»,
// beside the modulus 206000 MPa and the density 7850 kg/m³ the calculation also takes.
inline constexpr double SteelExpansionCoefficient = 1.2e-5;

// The largest distance between fixed supports that the help text recommends, by the pipeline's
// diameter: up to 300 mm at most 100 m, over 300 mm up to 600 mm at most 200 m, over 600 mm at
// most 300 m. Designers name a pipeline by its nominal bore, and the steel pipes of the bores
// 300 and 600 are 325 and 630 mm across, so the bands end at those outer diameters (a diameter
// equal to a limit belongs to the band below it). Read by the outer diameter alone, a 325 mm
// pipe would be allowed 200 m; so read, no pipe is allowed more than by either reading.
struct FixedSupportRule {
    std::string_view diameterLimitText; // outer diameter, m, read by TextToReal; empty: no limit
    double largestDistance;             // m
    std::string_view wording;           // the band in the help text's words
};
inline constexpr std::array<FixedSupportRule, 3> FixedSupportRules{{
    {"0.325", 100, "для газопроводов диаметром до 300 мм — не более 100 м"},
    {"0.63", 200, "для газопроводов диаметром свыше 300 мм до 600 мм — не более 200 м"},
    {"", 300, "для газопроводов диаметром свыше 600 мм — не более 300 м"},
}};

// The rule for a pipeline of this outer diameter (m).
const FixedSupportRule& fixedSupportRule(double outerDiameter);

// How many fixed supports to add inside a run of `length` so that no part of it is longer
// than `largestDistance`: 0 when it is not.
int intermediateFixedSupports(double length, double largestDistance);

// The smallest number of middle spans n >= 0 for which L / (n + 1.6) does not exceed
// `acceptedSpan`; both positive and finite.
long long middleSpanCount(double length, double acceptedSpan);

// A run longer than this many supports is refused rather than laid out: no run between two
// fixed supports comes near it, and a longer one is a mistyped length.
inline constexpr long long LargestSupportCount = 10000;

enum class SupportKind { Fixed, Sliding };

// "fixed" or "sliding", for files; «неподвижная» or «скользящая», for people.
std::string_view supportKindName(SupportKind kind);
std::string_view supportKindCaption(SupportKind kind);

struct LayoutSupport {
    double position = 0;   // m from the first fixed support
    double vertical = 0;   // N, upwards
    double horizontal = 0; // N, against the wind
    SupportKind kind = SupportKind::Sliding;
};

struct SupportLayout {
    double length = 0;     // m
    double middleSpan = 0; // l_m, m
    double endSpan = 0;    // l_e, m
    long long middleSpanCount = 0;
    double acceptedSpan = 0;   // the span l_m was kept within
    double outerDiameter = 0;  // m
    double verticalLoad = 0;   // q_v, N/m
    double horizontalLoad = 0; // q_h, N/m
    std::vector<double> spans; // from the first fixed support: l_e, l_m ..., l_e
    std::vector<LayoutSupport> supports;
    // Under the design load q_v + q_h, as the strength span takes it.
    BendingMoment maxMoment;
    std::optional<double> temperatureRange; // Δt, °C, when given
    std::optional<double> elongation;       // ΔL = α·L·Δt, m, when Δt is given
    std::vector<std::string> warnings;      // Russian, whole sentences
};

// What the layout is made from: the run and the results of a calculation.
struct LayoutRequest {
    double length = 0;
    std::optional<double> temperatureRange;
};

// A layout, or why there is none (Russian, one sentence).
struct LayoutAnswer {
    std::optional<SupportLayout> layout;
    std::string refusal;
    // The run itself was refused (its length or temperature range), not the calculation.
    bool requestRefused = false;
};

// Checks the run itself: a positive finite length; a temperature range that is a finite number
// not below 0. The refusal, or empty.
std::string checkLayoutRequest(const LayoutRequest& request);

// The layout from the results of a run and the inputs it read (the outer diameter and the load
// factors). Refused without an accepted span, with the reason.
LayoutAnswer layOutSupports(const LayoutRequest& request, const ResultSet& results,
                            const RunInputs& inputs);

// The layout for the fields' texts as they stand (the desktop's inputs): one calculation of
// the pipe they describe, and the run laid out with its results; refused with the reason when
// a text is not a number, the pipe is impossible or there is no accepted span.
LayoutAnswer layOutSupports(const LayoutRequest& request, const SpanTableInputs& inputs);

// The layout from the accepted span, the outer diameter and the two loads directly.
LayoutAnswer layOutSupports(const LayoutRequest& request, double acceptedSpan, double outerDiameter,
                            double verticalLoad, double horizontalLoad);

// A length to the millimetre ("6.410"), a force or a moment to 0.1 ("412.3"), with "." as the
// decimal point; rounded half away from zero, the same on every platform.
std::string millimetreText(double metres);
std::string tenthText(double value);

} // namespace proletnik
