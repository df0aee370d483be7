#pragma once

// Block user states (CSS "-qt-user-state") of the paragraphs of the sheet that must share a
// page with a neighbour, as bits: with what follows (headings, step captions, the closing line
// above the signatures) and with what precedes (the closing line, whichever section ends above
// it). The sheet's HTML sets them; the PDF's page breaks (drawing/sheet_pagination.h) read them.

namespace proletnik {

inline constexpr int KeepWithNextState = 1;
inline constexpr int KeepWithPreviousState = 2;

} // namespace proletnik
