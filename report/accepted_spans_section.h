#pragma once

// The closing section of the calculation sheet: the two accepted spans, the condition that
// governs them, and the support pipes recommended for the pipeline's outer diameter (or the
// warning that the diameter is beyond the support table).

#include "calc/accepted_spans.h"
#include "support/diameter_band.h"

#include <optional>
#include <string>
#include <string_view>

namespace proletnik {

class ResultSet;
struct RunInputs;

// What a sheet prints where a value could not be worked out.
inline constexpr std::string_view NotCalculatedText = "не рассчитано";

struct AcceptedSpansSection {
    AcceptedSpans accepted;
    std::optional<double> outerDiameter; // metres, as the calculation read it
    std::optional<DiameterBand> band;    // none without an outer diameter
};

AcceptedSpansSection acceptedSpansSection(const ResultSet& results, const RunInputs& inputs);

// The section as a fragment of the sheet's HTML (UTF-8, lines ended by CR LF): a heading, a
// table of the accepted spans and the governing condition, then the recommended support row
// as a small table, or the warning text.
std::string acceptedSpansSectionHtml(const AcceptedSpansSection& section);

// The recommended support pipes as one line of plain text, for any sheet that is not HTML:
// "Для D не менее 70 и менее 90 мм (строка Dу 80 таблицы): скользящая опора h 0,6-3,5м 89х3,5,
// ...",
// the warning text when the diameter is too large, or why there is no recommendation.
std::string supportRecommendationText(const AcceptedSpansSection& section);

} // namespace proletnik
