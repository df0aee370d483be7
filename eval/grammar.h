#pragma once

// The grammar, read straight from the text token by token: the four loosest levels as one
// chain over the binding levels, the tighter ones a function each (grammar.cpp).

#include "eval/evaluation_state.h"

namespace proletnik::evaluation {

// formula = comparison End
// Reads the whole formula from the start of the state's text. On a failure the state says so
// and the value is 0.
Value formula(State& s);

} // namespace proletnik::evaluation
