#pragma once

// A file's bytes read or written whole, for tests that inspect or prepare documents.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace proletnik::testing {

// Empty when the file cannot be read.
inline QByteArray readBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Writes `bytes` as the file `name` in `dir` and gives its path; a failed write fails the test.
inline QString writeFileIn(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    EXPECT_TRUE(writeBytes(path, bytes)) << path.toStdString();
    return path;
}

// The part of a file's mode a test can hold on every platform. A POSIX mode keeps every bit but
// the "user" ones, which Qt adds for the process itself. Windows keeps no mode, only the
// read-only mark: Qt reads every file as readable by all, and writable by all where the mark is
// off, so only whether the owner may write says anything there.
inline QFileDevice::Permissions comparableMode(QFileDevice::Permissions permissions) {
#ifdef Q_OS_WIN
    return permissions & (QFileDevice::ReadOwner | QFileDevice::WriteOwner);
#else
    return permissions & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser);
#endif
}

} // namespace proletnik::testing
