#include "ui/user_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Where the desktop puts the user's files, for each kind of working folder.
TEST(UserFilesFolder, TheProgramsOwnOrAnUnwritableFolderGivesWayToDocuments) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString program = root.filePath(QStringLiteral("Program Files/Proletnik"));
    const QString documents = root.filePath(QStringLiteral("Documents"));
    const QString project = root.filePath(QStringLiteral("Проект"));
    ASSERT_TRUE(QDir().mkpath(program) && QDir().mkpath(documents) && QDir().mkpath(project));
    const QString own = QDir(documents).filePath(QStringLiteral("Пролетник"));

    struct Case {
        const char* what;
        QString working;
        QString expected;
    };
    const Case cases[] = {
        {"a folder of the user's own stays", project, project},
        {"the program's folder gives way", program, own},
        {"the same folder named otherwise gives way", program + QStringLiteral("/./"), own},
        // A folder that cannot be written in: one that is not there stands in for it, since
        // the tests may run with the rights to write anywhere.
        {"a folder that cannot be written in gives way", root.filePath(QStringLiteral("gone")),
         own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(own).removeRecursively();
        EXPECT_EQ(proletnik::chooseUserFilesFolder(c.working, program, documents), c.expected);
        // Made when it is chosen, never otherwise.
        EXPECT_EQ(QFileInfo(own).isDir(), c.expected == own);
    }
}

TEST(UserFilesFolder, WithoutADocumentsFolderTheWorkingFolderStays) {
    QTemporaryDir program;
    EXPECT_EQ(proletnik::chooseUserFilesFolder(program.path(), program.path(), QString()),
              program.path());
}

TEST(UserFilesFolder, WritableIsTriedNotRead) {
    QTemporaryDir folder;
    EXPECT_TRUE(proletnik::isWritableFolder(folder.path()));
    EXPECT_FALSE(proletnik::isWritableFolder(folder.filePath(QStringLiteral("missing"))));
    // The try leaves nothing behind.
    EXPECT_TRUE(QDir(folder.path())
                    .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)
                    .isEmpty());
}

} // namespace

#ifndef Q_OS_WIN
#include "report/report_sequencer.h"
#include "window_fixture.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QStandardPaths>

// The window started in the program's own folder, as the Start menu starts it: the sheet goes
// to Documents/Пролетник, made then. (The user's Documents can be redirected for the test only
// where they follow HOME.)
TEST_F(WindowTest, APrintFromTheProgramsFolderGoesToDocuments) {
    QTemporaryDir home;
    const QByteArray oldHome = qgetenv("HOME"), oldConfig = qgetenv("XDG_CONFIG_HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    qunsetenv("XDG_CONFIG_HOME");
    const QString oldWorking = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QCoreApplication::applicationDirPath()));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(documents.startsWith(home.path())) << documents.toStdString();
    ASSERT_TRUE(QDir().mkpath(documents));
    window->report().setDocumentPath(proletnik::ReportRun::defaultDocumentPath());

    window->calculate();
    finishGrowth();
    QTest::mouseClick(window->printButton(), Qt::LeftButton);
    for (int tick = 0; tick < 4 * proletnik::ReportRun::TicksPerPhase; ++tick)
        window->reportSequencer().tick();

    const QString sheet = QDir(documents).filePath(QStringLiteral("Пролетник/Отчет.doc"));
    EXPECT_TRUE(QFileInfo(sheet).isFile()) << sheet.toStdString();
    EXPECT_FALSE(QFileInfo::exists(
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Отчет.doc"))));
    EXPECT_EQ(window->report().documentPath(), sheet);

    QDir::setCurrent(oldWorking);
    qputenv("HOME", oldHome);
    if (!oldConfig.isEmpty()) qputenv("XDG_CONFIG_HOME", oldConfig);
}
#endif
