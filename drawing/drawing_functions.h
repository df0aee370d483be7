#pragma once

// The drawing table (report/drawing.h) filled with this folder's drawing; its application
// object is left to whoever runs with it.

#include "report/drawing.h"

namespace proletnik {

const Drawing& drawingFunctions();

} // namespace proletnik
