#pragma once

// The one seam for modal message boxes, used by every layer: the desktop shows a real box, the
// command line prints, tests record.

#include <string>

namespace proletnik {

enum class MessageIcon { None, Question };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows a modal box with an OK button and returns when it is closed. Texts are UTF-8.
    virtual void showMessage(const std::string& text, const std::string& caption,
                             MessageIcon icon) = 0;
};

} // namespace proletnik
