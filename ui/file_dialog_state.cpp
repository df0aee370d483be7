#include "ui/file_dialog_state.h"

#include <QFile>
#include <QSettings>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace proletnik {

namespace {

const QString DialogGroup = QStringLiteral("FileDialog");

} // namespace

FileDialogState::FileDialogState() {
    const QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    hadState_ = settings.childGroups().contains(DialogGroup);
    hadSettings_ = !settings.allKeys().isEmpty();
}

FileDialogState::~FileDialogState() {
    if (hadState_) return;
    QSettings settings(QSettings::UserScope, QStringLiteral("QtProject"));
    if (!settings.childGroups().contains(DialogGroup)) return;
    settings.remove(DialogGroup);
    settings.sync();
    if (hadSettings_ || !settings.allKeys().isEmpty()) return;
        // Nothing else was there: neither is the empty place that held it.
#ifdef Q_OS_WIN
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\QtProject\\OrganizationDefaults");
    RegDeleteKeyW(HKEY_CURRENT_USER, L"Software\\QtProject"); // fails while it holds others
#else
    QFile::remove(settings.fileName());
#endif
}

} // namespace proletnik
