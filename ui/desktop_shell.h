#pragma once

#include <QUrl>

namespace proletnik {

// Hands a document or a web address to the desktop's default handler. Tests put a
// recorder in its place.
class DesktopShell {
public:
    virtual ~DesktopShell() = default;
    // Whether a program took the document or address: false where none is set for it or the
    // launcher failed.
    virtual bool openUrl(const QUrl& url) = 0;
};

// The real desktop, through QDesktopServices.
class SystemDesktopShell : public DesktopShell {
public:
    bool openUrl(const QUrl& url) override;
};

} // namespace proletnik
