#pragma once

// The sheet's section «Раскладка опор», when a layout was made: the run and its model in a few
// sentences, the warnings, the table of supports with both loads and the drawing, or why there
// is no layout.

#include "support/support_layout.h"

#include <string>

namespace proletnik {

// The section as a fragment of the sheet's HTML (UTF-8, lines ended by CR LF; characters the
// sheet's code page lacks as character references), numbered `number`; lengths to the
// millimetre, forces and moments to four significant digits, with a decimal comma. The drawing is a
// PNG inside the document; without the drawing in place (report/drawing.h) or a QGuiApplication,
// which draw it, the section has none.
std::string supportLayoutSectionHtml(const LayoutAnswer& answer, int number);

} // namespace proletnik
