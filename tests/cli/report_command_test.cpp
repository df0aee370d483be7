#include "file_bytes.h"
#include "proletnik_process.h"

#include "report/windows1251.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace proletnik::cli::testing {
namespace {

using proletnik::testing::readBytes;
using proletnik::testing::writeBytes;

// proletnik report run in a working directory of its own.
struct ReportCommand {
    QTemporaryDir dir;
    ProcessResult result;

    ProcessResult run(const QStringList& arguments) {
        result = runProletnik(QStringList{QStringLiteral("report")} + arguments, {}, dir.path());
        return result;
    }
    QString path(const char* name = "Отчет.doc") const {
        return dir.filePath(QString::fromUtf8(name));
    }
    QStringList files() const {
        return QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    }
};

// The document's text: windows-1251 bytes, decoded without loss.
std::string sheetText(const QByteArray& bytes) {
    const std::string text = fromWindows1251(bytes.toStdString());
    EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos) << "a byte without a character";
    return text;
}

bool everyLineEndsWithCrLf(const QByteArray& bytes) {
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r')) return false;
        if (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')) return false;
    }
    return bytes.endsWith("\r\n");
}

TEST(ReportCommand, WritesTheSheetOfTheDefaultsIntoTheWorkingDirectory) {
    ReportCommand report;
    const auto run = report.run({});
    EXPECT_EQ(run.exitCode, 0) << run.errText();
    EXPECT_TRUE(run.err.isEmpty()) << run.errText();
    EXPECT_TRUE(run.out.isEmpty());
    ASSERT_EQ(report.files(), QStringList{QStringLiteral("Отчет.doc")});

    const QByteArray bytes = readBytes(report.path());
    EXPECT_TRUE(bytes.startsWith("<html lang=\"ru\">\r\n"));
    EXPECT_TRUE(bytes.endsWith("</html>\r\n\r\n"));
    EXPECT_TRUE(everyLineEndsWithCrLf(bytes));
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    const std::string sheet = sheetText(bytes);
    EXPECT_NE(sheet.find("charset=windows-1251"), std::string::npos);
    EXPECT_NE(sheet.find(">66.4241190039315<"), std::string::npos);
    EXPECT_NE(sheet.find(">0.089<"), std::string::npos);
    EXPECT_EQ(sheet.find("[1]"), std::string::npos);
}

// The sheet shows what calc computes for the same command line.
TEST(ReportCommand, ShowsTheCalculationOfItsOptions) {
    const char* options =
        "--set OuterDiameter=0.159 --set WallThickness=4.5e-3 --terrain 2 --slope 5";
    const auto calc = runProletnik(words("calc --format json") + words(options));
    ASSERT_EQ(calc.exitCode, 0) << calc.errText();
    const QJsonObject calcDocument = parseJson(calc.out).object();

    ReportCommand report;
    const auto run = report.run(words(options) + QStringList{"--out", "sheet.doc"});
    EXPECT_EQ(run.exitCode, 0) << run.errText();
    ASSERT_EQ(report.files(), QStringList{QStringLiteral("sheet.doc")});
    const std::string sheet = sheetText(readBytes(report.path("sheet.doc")));

    for (const auto& item : calcDocument.value(QStringLiteral("results")).toArray()) {
        const QJsonObject result = item.toObject();
        const std::string text = result.value(QStringLiteral("text")).toString().toStdString();
        ASSERT_FALSE(text.empty());
        EXPECT_NE(sheet.find(">" + text + "<"), std::string::npos)
            << result.value(QStringLiteral("name")).toString().toStdString() << " " << text;
    }
    for (const char* shown :
         {">0.159<", ">0.0045<", ">0.4<", ">1.78<", ">2<",
          "Тип местности: С - городские районы с застройкой зданиями высотой более 25 м<",
          ">Уклон газопровода 0,005<"})
        EXPECT_NE(sheet.find(shown), std::string::npos) << shown;
}

TEST(ReportCommand, FailedStepIsReportedAndTheSheetWritten) {
    ReportCommand report;
    const auto run = report.run(words("--set MaterialReliabilityFactor=0"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errText().find("Проверьте правильность исходных данных!"), std::string::npos)
        << run.errText();
    EXPECT_NE(run.errText().find("DesignResistance"), std::string::npos) << run.errText();
    const std::string sheet = sheetText(readBytes(report.path()));
    EXPECT_NE(sheet.find(">Расчётное сопротивление материала труб</td><td "
                         "align=\"center\">не рассчитано</td>"),
              std::string::npos)
        << "a result without a value says so";
    EXPECT_NE(run.errText().find("шаг 7 SpanStrength: нужен результат DesignResistance"),
              std::string::npos)
        << run.errText();
}

// A target that exists and is no regular file is refused before anything runs, and left as
// it was; a folder that does not exist fails the report. Either way the full path is named.
TEST(ReportCommand, UnwritableDocument) {
    struct Case {
        const char* name;
        QString out; // relative to the working directory unless absolute; empty: Отчет.doc
        std::function<bool(const QString& dir)> prepare;
        int exitCode;
        const char* reason;
    };
    const Case cases[] = {
        {"a folder",
         {},
         [](const QString& dir) { return QDir(dir).mkdir(QStringLiteral("Отчет.doc")); },
         2,
         "это папка"},
        {"a device", QStringLiteral("/dev/null"),
         [](const QString&) { return QFileInfo(QStringLiteral("/dev/null")).exists(); }, 2,
         "это не обычный файл"},
        {"a pipe", QStringLiteral("pipe.doc"),
         [](const QString& dir) {
             return QProcess::execute(QStringLiteral("mkfifo"),
                                      {QDir(dir).filePath(QStringLiteral("pipe.doc"))}) == 0;
         },
         2, "это не обычный файл"},
        {"no such folder", QStringLiteral("нет/Отчет.doc"), [](const QString&) { return true; }, 1,
         "не существует"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReportCommand report;
        if (!c.prepare(report.dir.path())) {
            std::printf("[  SKIPPED ] %s: cannot be made here\n", c.name);
            continue;
        }
        const QStringList before = report.files();
        const QString out = c.out.isEmpty() ? QStringLiteral("Отчет.doc") : c.out;
        const auto run =
            report.run(c.out.isEmpty() ? QStringList{} : QStringList{QStringLiteral("--out"), out});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.errText();
        const QString full =
            QDir::toNativeSeparators(QFileInfo(QDir(report.dir.path()), out).absoluteFilePath());
        EXPECT_EQ(run.errText().rfind("proletnik report: Не удалось сохранить отчет в файл «" +
                                          full.toStdString() + "»: ",
                                      0),
                  0u)
            << run.errText();
        EXPECT_NE(run.errText().find(c.reason), std::string::npos) << run.errText();
        EXPECT_EQ(report.files(), before) << "nothing written, nothing replaced";
        const QFileInfo target(QDir(report.dir.path()), out);
        if (c.exitCode == 2) {
            EXPECT_FALSE(target.isFile());
        }
    }
}

// A disk that fills up while the sheet is written: the previous sheet stays as it was, and the
// report fails. A file size limit stands in for the full disk.
TEST(ReportCommand, AFullDiskKeepsThePreviousSheet) {
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "needs bash's ulimit";
#else
    ReportCommand report;
    const QByteArray previous = "the previous sheet\r\n\r\n";
    {
        QFile file(report.path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(previous);
    }
    QProcess shell;
    shell.setWorkingDirectory(report.dir.path());
    shell.start(QStringLiteral("bash"),
                {QStringLiteral("-c"),
                 QStringLiteral("trap '' XFSZ; ulimit -f 1; exec \"$0\" report"),
                 QStringLiteral(PROLETNIK_BINARY)});
    ASSERT_TRUE(shell.waitForFinished(30000));
    const std::string err = shell.readAllStandardError().toStdString();
    EXPECT_EQ(shell.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(shell.exitCode(), 1) << err;
    EXPECT_NE(err.find("Не удалось сохранить отчет в файл «"), std::string::npos) << err;
    EXPECT_EQ(readBytes(report.path()), previous);
    EXPECT_EQ(report.files(), QStringList{QStringLiteral("Отчет.doc")}) << "nothing left beside it";

    const auto run = report.run({});
    EXPECT_EQ(run.exitCode, 0) << run.errText();
    EXPECT_GT(readBytes(report.path()).size(), 1024) << "the sheet is larger than the limit";
#endif
}

TEST(ReportCommand, RefusedCommandLinesWriteNothing) {
    const char* refused[] = {
        "--set Nothing=1",
        "--set OuterDiameter=abc",
        "--set IceDensity=1000",
        "--set WallThickness=0",
        "--set OuterDiameter=0.006 --set WallThickness=0.003",
        "--terrain 3",
        "--slope -1",
        "--out",
        "--out=",
        "--unknown",
        "extra",
    };
    for (const char* arguments : refused) {
        ReportCommand report;
        const auto run = report.run(words(arguments));
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_FALSE(run.err.isEmpty()) << arguments;
        EXPECT_TRUE(report.files().isEmpty()) << arguments;
    }
}

TEST(ReportCommand, Help) {
    ReportCommand report;
    const auto run = report.run(words("--help"));
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.outText().find("proletnik report [--out FILE]"), std::string::npos);
    EXPECT_TRUE(report.files().isEmpty());
}

} // namespace
} // namespace proletnik::cli::testing
