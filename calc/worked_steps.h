#pragma once

// The working of a calculation as a checker reads it: for each of the ten formula steps and
// the two accepted spans, the formula in ordinary notation, the same with the values put in,
// and the result. Made from SpanFormulaTable and the values of one run, so that the working
// shows what was evaluated.

#include "calc/formula_notation.h"
#include "calc/span_calculation.h"

#include <string>
#include <vector>

namespace proletnik {

class ResultSet;

struct WorkedStep {
    std::string caption;     // the result's caption
    std::string symbol;      // "L₁"
    std::string notation;    // "kгр·1,3·k·D·⁴√(E·10⁶·t/q)"
    std::string substituted; // the notation with the values in; empty without a result
    std::string value;       // RoundedText of the result; empty without one
    std::string unit;        // "м"
    std::string limit;       // spans: SpanLimitText of the result ("12,2"), else empty
    std::string failure;     // why there is no result; empty when there is one
};

// What the working is made from: the results of a run and what it read.
struct WorkedCalculation {
    const ResultSet& results;
    const RunInputs& inputs;
    const std::vector<StepFailure>& failures;
    bool calculated = true; // false before any run: every step says so
};

// The ten steps in evaluation order, then the accepted span and the accepted end span.
std::vector<WorkedStep> workedSteps(const WorkedCalculation& calculation);

// The parameters some formula reads, in table order: the symbols a sheet lists.
std::vector<Parameter> parametersInUse();

// Why a step has no value, in the sheet's words: "не рассчитано: …".
std::string notCalculatedText(const StepFailure& failure);

} // namespace proletnik
