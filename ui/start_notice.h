#pragma once

#include <string_view>

namespace proletnik {

class MessageSink;

// The first argument that makes the program show only the notice of how it was made
// and end. Compared exactly: "/IH" starts the program as usual.
inline constexpr std::string_view NoticeArgument = "/ih";

inline bool isNoticeArgument(const char* word) {
    return word && std::string_view(word) == NoticeArgument;
}

// The box "Сделано в HiAsm." captioned "HiAsm Info".
void showStartNotice(MessageSink& messages);

} // namespace proletnik
