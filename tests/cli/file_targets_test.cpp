// What the command line writes keeps its owner's wishes: a file made read-only is refused, also
// for an administrator; a loop of symbolic links is refused like any target that is no file.

#include "file_bytes.h"
#include "proletnik_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace proletnik::cli::testing {
namespace {

using proletnik::testing::readBytes;
using proletnik::testing::writeFileIn;

TEST(FileTargets, AReadOnlyFileIsRefusedAndKept) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        QStringList arguments; // the target's path follows
        const char* message;
    } cases[] = {
        {"sheet.doc", {"report", "--out"}, "Не удалось сохранить отчет в файл «"},
        {"sheet.pdf", {"report", "--out"}, "Не удалось сохранить отчет в файл «"},
        {"inputs.prl", {"calc", "--save"}, "Не удалось сохранить расчёт в файл «"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = writeFileIn(dir, QString::fromLatin1(c.name), "kept");
        ASSERT_TRUE(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        const auto run = runProletnik(c.arguments + QStringList{path});
        EXPECT_EQ(run.exitCode, 1) << run.errText();
        EXPECT_NE(run.errText().find(c.message), std::string::npos) << run.errText();
        EXPECT_NE(run.errText().find("»: файл только для чтения: снимите этот признак или "
                                     "сохраните под другим именем"),
                  std::string::npos)
            << run.errText();
        EXPECT_EQ(
            proletnik::testing::comparableMode(QFile::permissions(path)),
            proletnik::testing::comparableMode(QFileDevice::ReadOwner | QFileDevice::ReadGroup));
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(readBytes(path), "kept");
    }
}

TEST(FileTargets, ALoopOfSymbolicLinksIsRefused) {
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "QFile::link makes shortcut files on Windows, not symbolic links";
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString loop = dir.filePath(QStringLiteral("loop.prl"));
    if (!QFile::link(loop, loop)) GTEST_SKIP() << "symbolic links cannot be made here";
    const struct {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{"calc", "--save", loop}, 1},  // the calculation ran; its file could not be written
        {{"report", "--out", loop}, 2}, // refused before anything runs
    };
    for (const auto& c : cases) {
        const auto run = runProletnik(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments.join(' ').toStdString();
        EXPECT_NE(run.errText().find("символические ссылки замыкаются в круг"), std::string::npos)
            << run.errText();
        EXPECT_TRUE(QFileInfo(loop).isSymbolicLink()) << "the link is left as it was";
    }
}

} // namespace
} // namespace proletnik::cli::testing

namespace proletnik::cli::testing {
namespace {

// Each failure the system reports is named for what it is, in Russian: a name too long is not a
// file held by another program, a disk out of room for new files is not a name too long.
TEST(FileTargets, EachSystemErrorHasItsOwnReason) {
#ifndef Q_OS_LINUX
    GTEST_SKIP() << "the places that fail are Linux's";
#endif
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* what;
        QString path;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"a name of 260 bytes", dir.filePath(QString(256, QLatin1Char('a')) + ".prl"),
         "слишком длинное имя файла или пути"},
        {"a folder that takes no file", QStringLiteral("/sys/kernel/inputs.prl"), "нет доступа"},
    };
    // A small file system of its own shows a full one and a read-only one; only an
    // administrator may mount it.
    const QString full = dir.filePath(QStringLiteral("full"));
    const QString readOnly = dir.filePath(QStringLiteral("read-only"));
    QDir().mkpath(full);
    QDir().mkpath(readOnly);
    const auto mount = [](const QStringList& arguments) {
        return QProcess::execute(QStringLiteral("mount"), arguments) == 0;
    };
    const bool mounted = mount({"-t", "tmpfs", "-o", "size=64k,nr_inodes=1", "tmpfs", full}) &&
                         mount({"-t", "tmpfs", "-o", "size=64k,ro", "tmpfs", readOnly});
    if (mounted) {
        cases.push_back({"no room for a new file", full + "/inputs.prl",
                         "на диске нет места или не осталось записей для новых файлов"});
        cases.push_back({"a read-only file system", readOnly + "/inputs.prl",
                         "файловая система доступна только для чтения"});
    } else {
        std::printf("[  SKIPPED ] a full and a read-only file system: mount is not allowed\n");
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = runProletnik({"calc", "--save", c.path});
        EXPECT_EQ(run.exitCode, 1);
        const std::string ending = std::string("»: ") + c.reason + "\n";
        const std::string err = run.errText();
        EXPECT_TRUE(err.size() >= ending.size() &&
                    err.compare(err.size() - ending.size(), ending.size(), ending) == 0)
            << err;
        EXPECT_FALSE(QFileInfo::exists(c.path));
    }
    QProcess::execute(QStringLiteral("umount"), {full});
    QProcess::execute(QStringLiteral("umount"), {readOnly});
}

} // namespace
} // namespace proletnik::cli::testing
