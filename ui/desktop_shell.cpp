#include "ui/desktop_shell.h"

#include <QDesktopServices>

namespace proletnik {

bool SystemDesktopShell::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

} // namespace proletnik
