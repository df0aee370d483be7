#pragma once

// Stand-ins for the two seams through which the windows reach beyond themselves.

#include "eval/message_sink.h"
#include "ui/desktop_shell.h"

#include <functional>
#include <string>
#include <vector>

struct RecordedMessage {
    std::string text;
    std::string caption;
    proletnik::MessageIcon icon;
    friend bool operator==(const RecordedMessage&, const RecordedMessage&) = default;
};

class MessageRecorder : public proletnik::MessageSink {
public:
    void showMessage(const std::string& text, const std::string& caption,
                     proletnik::MessageIcon icon) override {
        messages.push_back({text, caption, icon});
        if (whileOpen) whileOpen();
    }
    std::vector<RecordedMessage> messages;
    // Runs while the "box" is open, as the timers would.
    std::function<void()> whileOpen;
};

class DesktopRecorder : public proletnik::DesktopShell {
public:
    void openUrl(const QUrl& url) override { opened.push_back(url); }
    std::vector<QUrl> opened;
};
