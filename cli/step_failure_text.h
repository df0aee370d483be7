#pragma once

// How the command line names a failed step and why, the same for calc and report. The short
// forms, which batch and table put in their cells, are failureText() and refusalText() of
// calc/span_calculation.h.

#include "calc/span_calculation.h"

#include <string>

namespace proletnik::cli {

// Why the step failed, in a few English words a script can match:
// "Calculation error at position 12", "the span is not positive", "no value for SnowLoad", ...
std::string failureReason(const StepFailure& failure);

// "step 7 SpanStrength: REASON: MESSAGE", the message being what the desktop says.
std::string failureLine(const StepFailure& failure);

} // namespace proletnik::cli
