#include "ui/user_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace proletnik {

bool isWritableFolder(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return false;
    QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".proletnik-XXXXXX")));
    return probe.open();
}

QString chooseUserFilesFolder(const QString& working, const QString& program,
                              const QString& documents) {
    const bool programFolder = !program.isEmpty() && QFileInfo(working) == QFileInfo(program);
    if (!programFolder && isWritableFolder(working)) return working;
    if (documents.isEmpty()) return working;
    const QString own = QDir(documents).filePath(QStringLiteral("Пролетник"));
    if (!QDir().mkpath(own)) return working;
    return own;
}

QString userFilesFolder() {
    return chooseUserFilesFolder(
        QDir::currentPath(), QCoreApplication::applicationDirPath(),
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

} // namespace proletnik
