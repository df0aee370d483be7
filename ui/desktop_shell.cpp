#include "ui/desktop_shell.h"

#include <QDesktopServices>

namespace proletnik {

void SystemDesktopShell::openUrl(const QUrl& url) {
    QDesktopServices::openUrl(url);
}

} // namespace proletnik
