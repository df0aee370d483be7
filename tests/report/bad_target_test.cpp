// Places the document cannot be written to. Each is named in one message with the reason,
// nothing is handed to the desktop, nothing that was there is touched, the run goes on to its
// end, and a print once the place is writable again writes the document.

#include "file_bytes.h"
#include "report_harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace proletnik {
namespace {

using testing::readFile;
using testing::ReportHarness;
using testing::zeroTo29;

// Whether the permissions of `directory` keep this process from creating a file in it: they do
// not for an administrator.
bool permissionsStopWrites(const QString& directory) {
    QFile probe(directory + QStringLiteral("/probe"));
    if (!probe.open(QIODevice::WriteOnly)) return true;
    probe.close();
    probe.remove();
    return false;
}

struct Target {
    QString path;                // where the document is to go
    std::function<void()> check; // that what was there is still there, as it was
    std::function<void()> cure;  // makes the place writable again; empty when none can
    std::optional<std::string> skip;
};

struct Case {
    const char* name;
    std::function<Target(const QString& dir)> prepare;
};

const Case cases[] = {
    {"a directory named like the document",
     [](const QString& dir) {
         const QString path = dir + QStringLiteral("/Отчет.doc");
         QDir().mkdir(path);
         testing::writeBytes(path + QStringLiteral("/inside.txt"), "kept");
         return Target{path,
                       [path] {
                           EXPECT_TRUE(QFileInfo(path).isDir());
                           EXPECT_EQ(readFile(path + QStringLiteral("/inside.txt")), "kept");
                       },
                       [path] { QDir(path).removeRecursively(); },
                       {}};
     }},
    {"a read-only directory",
     [](const QString& dir) {
         const QString readOnly = dir + QStringLiteral("/только чтение");
         QDir().mkdir(readOnly);
         QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ExeOwner);
         const auto writable = [readOnly] {
             QFile::setPermissions(readOnly,
                                   QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
         };
         if (permissionsStopWrites(readOnly))
             return Target{readOnly + QStringLiteral("/Отчет.doc"),
                           [readOnly] { EXPECT_TRUE(QDir(readOnly).isEmpty()); },
                           writable,
                           {}};
         writable();
#ifdef Q_OS_LINUX
         // An administrator passes every permission; no one creates a file in /proc.
         return Target{QStringLiteral("/proc/Отчет.doc"), [] {}, {}, {}};
#else
         return Target{{}, {}, {}, "permissions do not stop writes here"};
#endif
     }},
    {"a file name too long for the file system",
     [](const QString& dir) {
         return Target{dir + QLatin1Char('/') + QString(300, QLatin1Char('a')) +
                           QStringLiteral(".doc"),
                       [dir] { EXPECT_TRUE(QDir(dir).isEmpty()); },
                       {},
                       {}};
     }},
    {"a path longer than any the system takes",
     [](const QString& dir) {
         QString path = dir;
         for (int i = 0; i < 2100; ++i)
             path += QStringLiteral("/a");
         return Target{path + QStringLiteral("/Отчет.doc"),
                       [dir] { EXPECT_TRUE(QDir(dir).isEmpty()); },
                       {},
                       {}};
     }},
    {"a file where a directory should be",
     [](const QString& dir) {
         const QString file = dir + QStringLiteral("/отчеты");
         testing::writeBytes(file, "kept");
         return Target{file + QStringLiteral("/Отчет.doc"),
                       [file] { EXPECT_EQ(readFile(file), "kept"); },
                       [file] {
                           QFile::remove(file);
                           QDir().mkdir(file);
                       },
                       {}};
     }},
};

TEST(ReportTarget, AnUnwritablePlaceIsNamedAndNothingThereIsTouched) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const Target target = c.prepare(dir.path());
        if (target.skip) {
            std::printf("[  SKIPPED ] %s: %s\n", c.name, target.skip->c_str());
            continue;
        }
        ReportHarness h(ReportTemplate::fromText("[1]"), target.path);
        h.values[0] = std::string("значение");
        h.run.print();
        EXPECT_EQ(h.runToEnd(), ReportRun::TicksPerPhase * ReportRun::PhaseCount);
        EXPECT_EQ(h.progressValues(), zeroTo29()) << "the run goes on to its end";
        EXPECT_TRUE(h.opened.empty()) << "nothing handed to the desktop";
        ASSERT_EQ(h.sink.messages.size(), 1u);
        const auto& message = h.sink.messages[0];
        EXPECT_EQ(message.caption, "ОШИБКА!!!");
        const std::string start = "Не удалось сохранить отчет в файл «" +
                                  QDir::toNativeSeparators(target.path).toStdString() + "»: ";
        EXPECT_EQ(message.text.substr(0, start.size()), start) << message.text;
        EXPECT_GT(message.text.size(), start.size()) << "the reason is given";
        target.check();

        if (!target.cure) continue;
        target.cure();
        h.run.print();
        h.runToEnd();
        ASSERT_EQ(h.opened.size(), 1u) << "written once the place is writable";
        EXPECT_EQ(h.openedBytes[0], "\xe7\xed\xe0\xf7\xe5\xed\xe8\xe5\r\n\r\n");
        EXPECT_EQ(h.sink.messages.size(), 1u) << "no further message";
    }
}

} // namespace
} // namespace proletnik
