#pragma once

// How the command line names a failed step and why, the same for calc and report. The short
// forms, which batch and table put in their cells, are failureText() and refusalText() of
// calc/span_calculation.h.

#include "calc/span_calculation.h"

#include <string>

namespace proletnik::cli {

// Why the step failed, in a few words that name what a script can match (the position, the
// parameter or result by its name): "ошибка вычисления в позиции 12", "нет значения SnowLoad", ...
std::string failureReason(const StepFailure& failure);

// "шаг 7 SpanStrength: REASON: MESSAGE", the message being what the desktop says.
std::string failureLine(const StepFailure& failure);

} // namespace proletnik::cli
