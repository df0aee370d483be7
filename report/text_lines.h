#pragma once

// Line and placeholder rules of the report document. The texts are byte
// strings (the document is windows-1251); nothing here looks at characters.

#include <string>
#include <string_view>
#include <vector>

namespace proletnik {

// A line ends at each CR; an LF directly after it is dropped with it, a lone LF
// stays inside the line. The text after the last CR, if not empty, is the last
// line. An empty text gives no lines.
std::vector<std::string> splitLines(std::string_view text);

// Every line followed by CR LF, the last one included.
std::string joinLines(const std::vector<std::string>& lines);

// Replaces every occurrence of `placeholder` in `text` by `value`, byte for
// byte, continuing the search just behind the inserted value, so a value is
// never searched again within the same call. An empty placeholder changes
// nothing.
void replaceAll(std::string& text, std::string_view placeholder, std::string_view value);

} // namespace proletnik
