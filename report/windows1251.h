#pragma once

// The report document is windows-1251; the program's texts are UTF-8. These are
// the two crossings, done by Qt's code page tables.

#include <string>
#include <string_view>

namespace proletnik {

std::string toWindows1251(std::string_view utf8);
std::string fromWindows1251(std::string_view windows1251);

} // namespace proletnik
