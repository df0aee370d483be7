// The names a sheet takes when its usual file is in use.

#include "report/sheet_place.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace proletnik {
namespace {

bool touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

TEST(SheetPlace, TheLockFileOfAnEditorMarksTheDocumentOpen) {
    QTemporaryDir dir;
    const QString document = dir.filePath(QStringLiteral("Отчет.doc"));
    EXPECT_EQ(editorLockPath(document), dir.filePath(QStringLiteral(".~lock.Отчет.doc#")));
    EXPECT_FALSE(isOpenInEditor(document));
    ASSERT_TRUE(touch(editorLockPath(document)));
    EXPECT_TRUE(isOpenInEditor(document));
}

TEST(SheetPlace, TheNextFreeNumberSkipsTakenNames) {
    struct Case {
        const char* name;
        QStringList present; // files in the folder beforehand
        const char* document;
        const char* expected;
    };
    const Case cases[] = {
        {"nothing beside it", {}, "Отчет.doc", "Отчет (2).doc"},
        {"numbered sheets exist", {"Отчет (2).doc", "Отчет (3).doc"}, "Отчет.doc", "Отчет (4).doc"},
        {"a numbered sheet is open", {".~lock.Отчет (2).doc#"}, "Отчет.doc", "Отчет (3).doc"},
        {"a gap is used", {"Отчет (3).doc"}, "Отчет.doc", "Отчет (2).doc"},
        {"points in the name", {}, "лист.v1.doc", "лист.v1 (2).doc"},
        {"no extension", {}, "лист", "лист (2)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        for (const QString& name : c.present)
            ASSERT_TRUE(touch(dir.filePath(name)));
        EXPECT_EQ(nextFreeSheetPath(dir.filePath(QString::fromUtf8(c.document))),
                  dir.filePath(QString::fromUtf8(c.expected)));
    }
}

TEST(SheetPlace, ADanglingLinkIsATakenName) {
    QTemporaryDir dir;
    if (!QFile::link(dir.filePath(QStringLiteral("nowhere")),
                     dir.filePath(QStringLiteral("Отчет (2).doc"))))
        GTEST_SKIP() << "no symbolic links here";
    EXPECT_EQ(nextFreeSheetPath(dir.filePath(QStringLiteral("Отчет.doc"))),
              dir.filePath(QStringLiteral("Отчет (3).doc")));
}

} // namespace
} // namespace proletnik
