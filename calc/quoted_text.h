#pragma once

#include <string>
#include <string_view>

namespace proletnik {

// How a message quotes a user's text: 'text', with control characters shown as
// escapes (\n, \r, \t, \x01) and a text longer than 80 characters cut to 80 with "…",
// so that a message stays one readable line whatever the input holds.
std::string inQuotes(std::string_view text);

} // namespace proletnik
