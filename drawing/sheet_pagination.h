#pragma once

// Page breaks that keep a paper sheet readable, for a document laid out on pages by
// QTextDocument: the rich-text layout moves a line that would cross the foot of a page, but
// leaves a heading at the foot with its body on the next page, splits a table between its rows
// or a row of several lines inside, and may leave the signatures alone on a page.

#include "report/page_keeping.h"

#include <QTextDocument>

namespace proletnik {

// Walks the paragraphs and tables of the root frame, already laid out on pages of the
// document's page size, and makes each run of pieces joined by these states, and each
// table and paragraph alone, begin on a new page where it would otherwise cross a page's foot
// and fits on one page. A run too long for a page keeps its first pieces with the start of its
// last: a heading with a table's header and first row. Returns how many page breaks it set.
int keepTogetherOnPages(QTextDocument& document);

} // namespace proletnik
