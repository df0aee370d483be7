#pragma once

#include "eval/message_sink.h"

#include <string>
#include <vector>

namespace proletnik::cli {

// On the command line no box may open: the messages are kept and become part
// of the output.
class CollectingMessageSink : public MessageSink {
public:
    struct Message {
        std::string text;
        std::string caption;
        MessageIcon icon;
    };

    void showMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override {
        messages.push_back({text, caption, icon});
    }

    std::vector<Message> messages;
};

} // namespace proletnik::cli
