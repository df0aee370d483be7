#pragma once

// The working of the calculation on the sheet («Ход расчёта»): the symbols once, then every
// step with its formula, the values put in and the result; and the closing line that names
// what the calculation follows.

#include "calc/worked_steps.h"
#include "report/page_keeping.h"

#include <QDateTime>

#include <string>

namespace proletnik {

// Paragraphs kept on one page with what follows them: Word reads page-break-after: avoid, the
// PDF's layout the block user state (keepTogetherOnPages), which Word passes over.
inline constexpr std::string_view KeepWithNextStyle = "page-break-after: avoid; -qt-user-state: 1;";
// The closing line: with the signatures below and with whatever ends the sheet above it.
inline constexpr std::string_view KeepWithBothStyle = "page-break-after: avoid; -qt-user-state: 3;";
static_assert(KeepWithNextState == 1 && (KeepWithNextState | KeepWithPreviousState) == 3,
              "the states the styles set");

// The section as a fragment of the sheet's HTML (UTF-8, lines ended by CR LF), numbered
// `number`: a heading, the table of symbols, then one paragraph pair per step. The last step
// keeps with what follows: the closing line and the signatures.
std::string workedStepsSectionHtml(const std::vector<WorkedStep>& steps, int number);

// The codes of practice the calculation follows, the program's version and when it was
// calculated (an invalid time: not said), as one paragraph of the sheet's HTML.
std::string basisLineHtml(const QDateTime& calculatedAt);

// The same as plain text.
std::string basisLineText(const QDateTime& calculatedAt);

} // namespace proletnik
