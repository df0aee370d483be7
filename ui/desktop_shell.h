#pragma once

#include <QUrl>

namespace proletnik {

// Hands a document or a web address to the desktop's default handler. Tests put a
// recorder in its place.
class DesktopShell {
public:
    virtual ~DesktopShell() = default;
    // The answer does not matter to the program: a failure to open is ignored.
    virtual void openUrl(const QUrl& url) = 0;
};

// The real desktop, through QDesktopServices.
class SystemDesktopShell : public DesktopShell {
public:
    void openUrl(const QUrl& url) override;
};

} // namespace proletnik
