// The executable alone, without the desktop module beside it: every subcommand that draws
// nothing runs as it does with the module, and one that would draw says which file it could not
// open, ending with 1 and writing nothing.

#include "proletnik_process.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace proletnik::cli::testing {
namespace {

class WithoutTheModule : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder_.isValid());
        const QFileInfo built(QStringLiteral(PROLETNIK_BINARY));
        program_ = folder_.filePath(built.fileName());
        ASSERT_TRUE(QFile::copy(built.filePath(), program_));
    }

    ProcessResult run(const QStringList& arguments) {
        QProcess process;
        process.setWorkingDirectory(folder_.path());
        process.start(program_, arguments);
        ProcessResult result;
        if (!process.waitForStarted(10000) || !process.waitForFinished(30000)) {
            ADD_FAILURE() << "the copied program did not run";
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    QString file(const char* name) const { return folder_.filePath(QString::fromUtf8(name)); }

    QTemporaryDir folder_;
    QString program_;
};

TEST_F(WithoutTheModule, SubcommandsThatDrawNothingRunAsWithIt) {
    const struct {
        const char* arguments;
        const char* written; // a file the subcommand writes, or none
    } cases[] = {
        {"calc --format json", nullptr},
        {"eval 2*(3+4)", nullptr},
        {"supports --format json", nullptr},
        {"table --format csv", nullptr},
        {"layout --length 30", nullptr},
        {"report --out sheet.doc", "sheet.doc"},
        {"calc --save calculation.prl", "calculation.prl"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProcessResult alone = run(words(c.arguments));
        const ProcessResult withIt = runProletnik(words(c.arguments), {}, folder_.path());
        EXPECT_EQ(alone.exitCode, 0) << alone.errText();
        EXPECT_EQ(alone.out, withIt.out);
        if (c.written) {
            EXPECT_TRUE(QFileInfo::exists(file(c.written)));
        }
    }
}

TEST_F(WithoutTheModule, ASubcommandThatWouldDrawSaysWhatIsMissingAndWritesNothing) {
    const struct {
        const char* arguments;
        const char* drawn;
    } cases[] = {
        {"report --out sheet.pdf", "sheet.pdf"},
        {"report --format pdf --out sheet.doc", "sheet.doc"},
        {"table --plot spans.svg", "spans.svg"},
        {"layout --length 30 --plot run.png", "run.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProcessResult result = run(words(c.arguments));
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_TRUE(result.out.isEmpty()) << result.outText();
        EXPECT_NE(result.errText().find("не загружается графическая часть программы"),
                  std::string::npos)
            << result.errText();
        EXPECT_NE(result.errText().find("proletnik-desktop"), std::string::npos)
            << result.errText();
        EXPECT_FALSE(QFileInfo::exists(file(c.drawn)));
    }
}

} // namespace
} // namespace proletnik::cli::testing
