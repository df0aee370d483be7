#pragma once

// Stand-ins for the two seams through which the windows reach beyond themselves.

#include "eval/message_sink.h"
#include "ui/desktop_shell.h"

#include <functional>
#include <string>
#include <vector>

using RecordedMessage = proletnik::MessageLog::Message;
using MessageRecorder = proletnik::MessageLog;

class DesktopRecorder : public proletnik::DesktopShell {
public:
    void openUrl(const QUrl& url) override { opened.push_back(url); }
    std::vector<QUrl> opened;
};
