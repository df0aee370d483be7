#include <gtest/gtest.h>

#include <QProcess>
#include <QString>

TEST(CommandLine, VersionPrintsTheProgramVersion) {
    QProcess p;
    p.start(QStringLiteral(PROLETNIK_BINARY), {QStringLiteral("--version")});
    ASSERT_TRUE(p.waitForFinished(10000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_TRUE(p.readAllStandardOutput().startsWith("proletnik 1.2"));
}
