#pragma once

// The description of a calculation on its sheet. The template marks where each text goes with
// the field's key in brackets ("[object]", "[section]", "[author]", "[checker]"); the report
// puts the texts there when it collects its values.

#include "calc/calculation_document.h"

#include <string>
#include <string_view>
#include <vector>

namespace proletnik {

// A free UTF-8 text as windows-1251 HTML text: markup characters and brackets as character
// references (so that no text can become markup or a placeholder of the template), characters
// the code page lacks as numeric references, line breaks and tabs as blanks. An empty text
// gives a non-breaking space, so that an empty cell keeps its height.
std::string sheetText(std::string_view utf8);

// "[object]" ... "[checker]" in the windows-1251 lines replaced by the description's texts.
void fillDescription(std::vector<std::string>& lines, const CalculationDescription& description);

} // namespace proletnik
