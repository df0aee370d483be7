#pragma once

// Spans across pipe sizes: the same calculation from the same inputs, once per pipe size, with
// only the outer diameter and the wall changed. Each size is calculated from its own empty
// results, so nothing of one size reaches the next.

#include "calc/accepted_spans.h"
#include "calc/calculation_model.h"
#include "calc/parameter_set.h"
#include "calc/shared_values.h"
#include "support/diameter_band.h"

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace proletnik {

class InputSelectors;

struct PipeSize {
    std::string_view outerDiameter; // metres, as typed into the field
    std::string_view wallThickness; // metres
};

// Common steel gas pipe sizes from 57 to 530 mm. The outer diameters are those of the range of
// electric-welded straight-seam steel pipes of ГОСТ 10704-91 that gas pipelines use; each wall is
// a wall of that standard commonly chosen for above-ground gas pipelines of low and medium
// pressure. The sizes shared with docs/examples/pipes.csv have the same walls there.
// clang-format off
inline constexpr std::array<PipeSize, 13> CommonPipeSizes{{
    {"0.057", "0.003"},
    {"0.076", "0.0035"},
    {"0.089", "0.0035"},
    {"0.108", "0.004"},
    {"0.114", "0.004"},
    {"0.133", "0.004"},
    {"0.159", "0.0045"},
    {"0.219", "0.006"},
    {"0.273", "0.007"},
    {"0.325", "0.008"},
    {"0.377", "0.009"},
    {"0.426", "0.009"},
    {"0.53", "0.01"},
}};
// clang-format on

// The texts of the 24 fields and the selected entries: what every size starts from.
struct SpanTableInputs {
    std::array<std::string, ParameterCount> texts;
    int terrainIndex = 0;
    int slopeIndex = 0;

    // The fields' current texts (finished or not) and the selectors' current entries.
    static SpanTableInputs capture(const ParameterSet& parameters, const InputSelectors& selectors);
    // Every field at its default text, the selectors on their start entries.
    static SpanTableInputs defaults();
};

struct SpanTableRow {
    std::string outerDiameterText, wallThicknessText;
    std::optional<double> outerDiameter, wallThickness; // none when the text was refused
    std::array<std::optional<double>, ResultCount> results{};
    AcceptedSpans accepted;
    std::optional<DiameterBand> band; // none for a size that was refused or not calculated
    // The texts of the size that the fields refused; the size was then not calculated.
    std::vector<std::string> refusals;
    // An impossible pipe, refused before the first step (every step then fails).
    std::optional<InputRefusal> pipeRefusal;
    std::vector<StepFailure> failures;  // in step order, each with its message
    std::vector<InputWarning> warnings; // calculated, and warned about
    RunInputs runInputs;                // what the calculation read

    bool calculated() const { return refusals.empty(); }
    bool succeeded() const { return refusals.empty() && failures.empty(); }
    // Each error in the user's words: a refused text, the impossible pipe, or a failed step by
    // its name with why ("SpanStrength: ...").
    std::vector<std::string> errors() const;
    // The same errors, each failed result or refused field named by its Russian caption
    // ("Ветровая нагрузка на газопровод: ...").
    std::vector<std::string> captionedErrors() const;
    std::optional<double> result(Result r) const { return results[static_cast<std::size_t>(r)]; }
};

class SpanTable {
public:
    explicit SpanTable(SpanTableInputs inputs);
    SpanTable(const SpanTable&) = delete;
    SpanTable& operator=(const SpanTable&) = delete;

    // One size from the inputs, with the outer diameter and wall typed in as given.
    SpanTableRow calculate(std::string_view outerDiameter, std::string_view wallThickness);
    std::vector<SpanTableRow> calculate(std::span<const PipeSize> sizes);

    const SpanTableInputs& inputs() const { return inputs_; }

private:
    SpanTableInputs inputs_;
    SharedValues shared_;
    CalculationModel model_;
};

} // namespace proletnik
