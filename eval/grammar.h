#pragma once

// The grammar: one function per level, loosest first, each calling the next tighter one for its
// operands, read straight from the text token by token.

#include "eval/evaluation_state.h"

namespace proletnik::evaluation {

// formula = comparison End
// Reads the whole formula from the start of the state's text. On a failure the state says so
// and the value is 0.
Value formula(State& s);

} // namespace proletnik::evaluation
