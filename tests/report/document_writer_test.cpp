// The sheet file is replaced only by a whole new one: a write that fails anywhere leaves the
// previous sheet byte for byte as it was, with a message naming the file's full path and the
// reason in Russian; only regular files are written, a symbolic link is followed.

#include "failing_document_writer.h"
#include "file_bytes.h"
#include "report_harness.h"

#include "document/document_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace proletnik {
namespace {

using testing::FailingDocumentWriter;
using testing::readFile;

QStringList entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                               QDir::System);
}

bool hasCyrillicOnly(const QString& reason) {
    // No English system text: every letter of the reason is Russian, but for a path it quotes.
    int quoted = 0;
    for (const QChar c : reason) {
        if (c == QChar(u'«')) ++quoted;
        if (c == QChar(u'»')) --quoted;
        if (!quoted && c.isLetter() && c.script() != QChar::Script_Cyrillic) return false;
    }
    return true;
}

const QByteArray previousSheet = "previous sheet\r\n\r\n";
const QByteArray newSheet(100000, 'n');

TEST(DocumentWriter, AWriteThatFailsAnywhereLeavesThePreviousSheetAsItWas) {
    const qint64 failures[] = {0, 1, 4096, newSheet.size() / 2, newSheet.size() - 1};
    for (const qint64 failAfter : failures) {
        SCOPED_TRACE(failAfter);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Отчет.doc"));
        ASSERT_TRUE(testing::writeBytes(path, previousSheet));
        FailingDocumentWriter writer;
        writer.failAfter = failAfter;
        writer.piece = 1000;
        const auto error = writer.write(path, newSheet);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, DocumentWriteError::Kind::Failed);
        EXPECT_EQ(error->path, QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()));
        EXPECT_TRUE(hasCyrillicOnly(error->reason)) << error->reason.toStdString();
        EXPECT_EQ(readFile(path), previousSheet.toStdString());
        EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("Отчет.doc")})
            << "nothing left beside it";

        writer.failAfter = -1;
        EXPECT_FALSE(writer.write(path, newSheet)) << "written once the disk has room";
        EXPECT_EQ(readFile(path), newSheet.toStdString());
    }
}

TEST(DocumentWriter, ANewFileIsCreatedAndAnEmptyDocumentIsWrittenWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("новый.doc"));
    EXPECT_FALSE(fileDocumentWriter().write(path, newSheet));
    EXPECT_EQ(readFile(path), newSheet.toStdString());
    EXPECT_FALSE(fileDocumentWriter().write(path, QByteArray()));
    EXPECT_TRUE(QFileInfo(path).isFile());
    EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(DocumentWriter, TheReportRunShowsTheFailureAndOpensNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Отчет.doc"));
    ASSERT_TRUE(testing::writeBytes(path, previousSheet));
    FailingDocumentWriter writer;
    writer.failAfter = 10;
    testing::ReportHarness h(ReportTemplate::fromText("[1] and more than ten bytes"), path);
    std::vector<DocumentWriteError> failures;
    h.run = ReportRun(ReportTemplate::fromText("[1] and more than ten bytes"), path, [&] {
        ReportRun::Hooks hooks = h.hooks();
        hooks.writer = &writer;
        hooks.writeFailed = [&](const DocumentWriteError& e) { failures.push_back(e); };
        return hooks;
    }());
    h.run.print();
    h.runToEnd();
    EXPECT_EQ(writer.writes, 1);
    EXPECT_TRUE(h.opened.empty());
    ASSERT_EQ(h.sink.messages.size(), 1u);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(h.sink.messages[0].text, documentWriteMessage(failures[0]).toStdString());
    EXPECT_EQ(h.sink.messages[0].text.rfind("Не удалось сохранить отчет в файл «" +
                                                failures[0].path.toStdString() + "»: ",
                                            0),
              0u);
    EXPECT_EQ(readFile(path), previousSheet.toStdString());
}

// Two writers of one file, side by side: the file is always one of their documents whole,
// never a mixture.
TEST(DocumentWriter, TwoWritersNeverMixTheirDocuments) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Отчет.doc"));
    const QByteArray first(300000, 'a'), second(200000, 'b');
    for (int round = 0; round < 20; ++round) {
        std::thread one([&] { FileDocumentWriter().write(path, first); });
        std::thread two([&] { FileDocumentWriter().write(path, second); });
        one.join();
        two.join();
        const std::string now = readFile(path);
        ASSERT_TRUE(now == first.toStdString() || now == second.toStdString())
            << "round " << round << ": " << now.size() << " bytes";
    }
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("Отчет.doc")});
}

TEST(DocumentWriter, ASymbolicLinkIsFollowedToItsFile) {
#ifdef Q_OS_WIN
    GTEST_SKIP() << "QFile::link makes shortcut files on Windows, not symbolic links";
#endif
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("sheets/Отчет.doc"));
    QDir().mkpath(dir.filePath(QStringLiteral("sheets")));
    ASSERT_TRUE(testing::writeBytes(target, previousSheet));
    const QString link = dir.filePath(QStringLiteral("link.doc"));
    const QString linkToLink = dir.filePath(QStringLiteral("link2.doc"));
    if (!QFile::link(target, link) || !QFile::link(link, linkToLink))
        GTEST_SKIP() << "symbolic links cannot be made here";
    EXPECT_FALSE(fileDocumentWriter().write(linkToLink, newSheet));
    EXPECT_TRUE(QFileInfo(link).isSymbolicLink());
    EXPECT_TRUE(QFileInfo(linkToLink).isSymbolicLink());
    EXPECT_EQ(readFile(target), newSheet.toStdString());
}

#ifdef Q_OS_UNIX
TEST(DocumentWriter, TheFilesPermissionsAreKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Отчет.doc"));
    ASSERT_TRUE(testing::writeBytes(path, previousSheet));
    const auto permissions = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                             QFileDevice::ReadGroup | QFileDevice::ReadOther;
    QFile::setPermissions(path, permissions);
    EXPECT_FALSE(fileDocumentWriter().write(path, newSheet));
    EXPECT_EQ(QFile::permissions(path) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
              permissions);
}
#endif

// A file its owner made read-only is refused, also where the process could write it all the
// same (an administrator), and keeps its bytes and its mode.
TEST(DocumentWriter, AReadOnlyFileIsRefusedAndKept) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Отчет.doc"));
    const struct {
        const char* mode;
        QFileDevice::Permissions permissions;
    } cases[] = {
        {"0444", QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther},
        {"0400", QFileDevice::ReadOwner},
#ifndef Q_OS_WIN
        // Windows has only the read-only mark, which 0400 has set already; it refuses a mode
        // without a read bit.
        {"0000", {}},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        ASSERT_TRUE(testing::writeBytes(path, previousSheet));
        ASSERT_TRUE(QFile::setPermissions(path, c.permissions));
        const QFileDevice::Permissions before = QFile::permissions(path);
        const auto error = fileDocumentWriter().write(path, newSheet);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, DocumentWriteError::Kind::ReadOnly);
        EXPECT_EQ(error->reason.left(22), QStringLiteral("файл только для чтения"));
        EXPECT_TRUE(hasCyrillicOnly(error->reason)) << error->reason.toStdString();
        EXPECT_EQ(proletnik::testing::comparableMode(QFile::permissions(path)),
                  proletnik::testing::comparableMode(before));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(readFile(path), previousSheet.toStdString());
    }
    EXPECT_EQ(entries(dir.path()), QStringList{QStringLiteral("Отчет.doc")});
}

#ifdef Q_OS_UNIX
// The new file has the old one's mode, every bit of it, and its owner and group where the
// process may give them (an administrator may; others skip that part).
TEST(DocumentWriter, AReplacedFileKeepsItsModeAndOwner) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Отчет.doc"));
    const QByteArray name = QFile::encodeName(path);
    for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0604}, mode_t{0755}}) {
        SCOPED_TRACE(mode);
        ASSERT_TRUE(testing::writeBytes(path, previousSheet));
        ASSERT_EQ(::chmod(name.constData(), mode), 0);
        EXPECT_FALSE(fileDocumentWriter().write(path, newSheet));
        struct stat after {};
        ASSERT_EQ(::stat(name.constData(), &after), 0);
        EXPECT_EQ(after.st_mode & 07777, mode);
        EXPECT_EQ(readFile(path), newSheet.toStdString());
    }
    if (geteuid() != 0) GTEST_SKIP() << "only an administrator may give a file to another user";
    ASSERT_EQ(::chown(name.constData(), 4321, 8765), 0);
    EXPECT_FALSE(fileDocumentWriter().write(path, previousSheet));
    struct stat after {};
    ASSERT_EQ(::stat(name.constData(), &after), 0);
    EXPECT_EQ(after.st_uid, 4321u);
    EXPECT_EQ(after.st_gid, 8765u);
    EXPECT_EQ(readFile(path), previousSheet.toStdString());
}

// Links that lead round in a loop name no file: refused like any target that is no file, and
// left as they were.
TEST(DocumentWriter, ALoopOfSymbolicLinksIsRefused) {
    QTemporaryDir dir;
    const QString a = dir.filePath(QStringLiteral("a.doc"));
    const QString b = dir.filePath(QStringLiteral("b.doc"));
    const QString self = dir.filePath(QStringLiteral("self.doc"));
    if (!QFile::link(b, a) || !QFile::link(a, b) || !QFile::link(self, self))
        GTEST_SKIP() << "symbolic links cannot be made here";
    for (const QString& path : {a, self}) {
        const auto error = fileDocumentWriter().write(path, newSheet);
        ASSERT_TRUE(error) << path.toStdString();
        EXPECT_EQ(error->kind, DocumentWriteError::Kind::NotRegularFile);
        EXPECT_TRUE(hasCyrillicOnly(error->reason)) << error->reason.toStdString();
    }
    EXPECT_TRUE(QFileInfo(a).isSymbolicLink());
    EXPECT_TRUE(QFileInfo(b).isSymbolicLink());
    EXPECT_TRUE(QFileInfo(self).isSymbolicLink());
    EXPECT_EQ(entries(dir.path()).size(), 3);
}
#endif

// Targets that exist and are no regular file: refused before anything is written, and left
// as they were.
TEST(DocumentWriter, OnlyRegularFilesAreWritten) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QString path;
        bool available;
    };
    const QString folder = dir.filePath(QStringLiteral("Отчет.doc"));
    QDir().mkdir(folder);
    const QString fifo = dir.filePath(QStringLiteral("канал.doc"));
    bool haveFifo = false;
#ifdef Q_OS_UNIX
    haveFifo = mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0;
#endif
    const QString linkToFolder = dir.filePath(QStringLiteral("ссылка.doc"));
    const Case cases[] = {
        {"a folder", folder, true},
        {"a device", QStringLiteral("/dev/null"), QFileInfo::exists(QStringLiteral("/dev/null"))},
        {"a pipe", fifo, haveFifo},
        {"a link to a folder", linkToFolder, QFile::link(folder, linkToFolder)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.available) {
            std::printf("[  SKIPPED ] %s: cannot be made here\n", c.name);
            continue;
        }
        const auto before = QFileInfo(c.path);
        const auto error = fileDocumentWriter().write(c.path, newSheet);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->kind, DocumentWriteError::Kind::NotRegularFile);
        EXPECT_TRUE(hasCyrillicOnly(error->reason)) << error->reason.toStdString();
        const QFileInfo after(c.path);
        EXPECT_TRUE(after.exists());
        EXPECT_FALSE(after.isFile()) << "not replaced by a regular file";
        EXPECT_EQ(after.isDir(), before.isDir());
    }
    EXPECT_TRUE(QDir(folder).isEmpty());
}

#ifdef Q_OS_UNIX
// A read-only sheet is held against writing; a read-only folder lets no new file in. Both
// fail with the previous sheet kept. An administrator passes every permission: skipped.
TEST(DocumentWriter, PermissionsThatStopTheWriteKeepThePreviousSheet) {
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop an administrator";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Отчет.doc"));
    ASSERT_TRUE(testing::writeBytes(path, previousSheet));
    QFile::setPermissions(path, QFileDevice::ReadOwner);
    auto error = fileDocumentWriter().write(path, newSheet);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, DocumentWriteError::Kind::ReadOnly);
    EXPECT_EQ(readFile(path), previousSheet.toStdString());

    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    error = fileDocumentWriter().write(path, newSheet);
    QFile::setPermissions(dir.path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->kind, DocumentWriteError::Kind::Failed);
    EXPECT_TRUE(hasCyrillicOnly(error->reason)) << error->reason.toStdString();
    EXPECT_EQ(readFile(path), previousSheet.toStdString());
}
#endif

} // namespace
} // namespace proletnik
