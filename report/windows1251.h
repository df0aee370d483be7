#pragma once

// The report document and the bytes the evaluator scans are windows-1251; the
// program's texts are UTF-8. These are the two crossings. The code page is
// fixed, so the program carries its upper half as its own table rather than
// relying on a converter that not every Qt build has (Qt without ICU, as on
// Windows, has none for windows-1251).

#include <string>
#include <string_view>

namespace proletnik {

// A character the code page lacks, and each byte of a sequence that is not
// UTF-8, becomes the substitute byte 0x1A, as code page converters write it.
std::string toWindows1251(std::string_view utf8);
// 0x98, the one byte without a character, becomes U+FFFD.
std::string fromWindows1251(std::string_view windows1251);

} // namespace proletnik
