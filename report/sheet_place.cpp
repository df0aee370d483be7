#include "report/sheet_place.h"

#include <QDir>
#include <QFileInfo>

namespace proletnik {

namespace {

constexpr int LastNumber = 1000;

bool isTaken(const QString& path) {
    const QFileInfo info(path);
    // A dangling link is taken too: writing through it would create a file elsewhere.
    return info.exists() || info.isSymLink() || isOpenInEditor(path);
}

} // namespace

QString editorLockPath(const QString& documentPath) {
    const QFileInfo info(documentPath);
    return info.dir().filePath(QStringLiteral(".~lock.%1#").arg(info.fileName()));
}

bool isOpenInEditor(const QString& documentPath) {
    return QFileInfo::exists(editorLockPath(documentPath));
}

QString nextFreeSheetPath(const QString& documentPath) {
    const QFileInfo info(documentPath);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int number = 2; number <= LastNumber; ++number) {
        const QString candidate =
            info.dir().filePath(QStringLiteral("%1 (%2)%3").arg(base).arg(number).arg(suffix));
        if (!isTaken(candidate)) return candidate;
    }
    return {};
}

} // namespace proletnik
