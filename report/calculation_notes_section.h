#pragma once

// The notes of the calculation sheet, a section of their own after the accepted spans: what
// the run warns about, that dynamic stability is not part of the accepted span (with its
// reference values, their formulas and basis), and that the ice weight is for reference only.

#include "calc/dynamic_stability.h"
#include "calc/input_plausibility.h"

#include <string>
#include <vector>

namespace proletnik {

class ResultSet;
struct RunInputs;

struct CalculationNotesSection {
    std::vector<InputWarning> warnings;
    DynamicStability stability;
};

CalculationNotesSection calculationNotesSection(const ResultSet& results, const RunInputs& inputs);

// The section as a fragment of the sheet's HTML (UTF-8, lines ended by CR LF; what the code
// page of the sheet lacks is written as character references).
// `number` is the section's number on the sheet; its rows are numbered under it.
std::string calculationNotesSectionHtml(const CalculationNotesSection& section, int number);

} // namespace proletnik
