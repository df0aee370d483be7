#include "report/csv_cell.h"

namespace proletnik {

void appendCsvCell(std::string& out, std::string_view cell, char separator) {
    // A plain loop: find_first_of searches the set once per character of the cell, and every
    // result of a batch passes through here.
    bool needsQuotes = false;
    for (const char c : cell)
        if (c == separator || c == '"' || c == '\r' || c == '\n') {
            needsQuotes = true;
            break;
        }
    if (!needsQuotes) {
        out.append(cell);
        return;
    }
    out += '"';
    for (const char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

} // namespace proletnik
