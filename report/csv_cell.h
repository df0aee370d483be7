#pragma once

// The one writer of a CSV cell in the program, as RFC 4180 has it: a cell that holds the
// separator, a double quote or a line break is put in double quotes, its quotes doubled; any
// other cell stands as it is.

#include <string>
#include <string_view>

namespace proletnik {

void appendCsvCell(std::string& out, std::string_view cell, char separator);

} // namespace proletnik
