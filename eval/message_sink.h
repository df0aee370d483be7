#pragma once

// The one seam for modal message boxes, used by every layer: the desktop shows a real box, the
// command line prints, tests record. The questions only the desktop asks are its own
// (ui/desktop_message_sink.h).

#include <functional>
#include <string>
#include <vector>

namespace proletnik {

enum class MessageIcon { None, Question };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows a modal box with an OK button and returns when it is closed. Texts are UTF-8.
    virtual void showMessage(const std::string& text, const std::string& caption,
                             MessageIcon icon) = 0;
};

// Keeps every message instead of showing it: the command line prints them afterwards, tests
// look at them.
class MessageLog : public MessageSink {
public:
    struct Message {
        std::string text;
        std::string caption;
        MessageIcon icon;
        friend bool operator==(const Message&, const Message&) = default;
    };

    void showMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override {
        messages.push_back({text, caption, icon});
        if (whileShown) whileShown();
    }

    std::vector<Message> messages;
    // Runs while the message counts as open, as the timers do while a real box is up.
    std::function<void()> whileShown;
};

} // namespace proletnik
