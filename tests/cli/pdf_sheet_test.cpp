#include "file_bytes.h"
#include "proletnik_process.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace proletnik::cli::testing {
namespace {

using proletnik::testing::readBytes;
using proletnik::testing::writeBytes;

// Absolute with its drive: the program runs in a temporary folder, which on Windows may lie
// on another drive than the sources.
const QString examplePath =
    QFileInfo(QStringLiteral(PROLETNIK_SOURCE_DIR "/docs/examples/pipe.prl")).absoluteFilePath();

// The output of a poppler tool on a file; empty when the tool is not installed.
QString popplerOutput(const char* tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (program.isEmpty()) return {};
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

// pdftotext keeps a table's cells on one line; runs of blanks are made single.
QString pdfText(const QString& path) {
    return popplerOutput("pdftotext", {QStringLiteral("-layout"), path, QStringLiteral("-")})
        .simplified();
}

class PdfSheet : public ::testing::Test {
protected:
    ProcessResult report(const QStringList& arguments) {
        return runProletnik(QStringList{QStringLiteral("report")} + arguments, {}, dir.path());
    }
    QString inDir(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

TEST_F(PdfSheet, TheFormatFollowsTheNameUnlessGiven) {
    struct Case {
        QStringList arguments;
        const char* file;
        bool pdf;
    };
    const Case cases[] = {
        {{"--out", "лист.pdf"}, "лист.pdf", true},
        {{"--out", "ЛИСТ.PDF"}, "ЛИСТ.PDF", true},
        {{"--out", "лист.doc"}, "лист.doc", false},
        {{"--out", "лист.doc", "--format", "pdf"}, "лист.doc", true},
        {{"--out", "лист.pdf", "--format=doc"}, "лист.pdf", false},
        {{"--format", "pdf", "--out", "a.doc", "--out", "b.pdf", "--format", "doc"},
         "b.pdf",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const auto run = report(c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.errText();
        EXPECT_TRUE(run.err.isEmpty()) << run.errText();
        const QByteArray bytes = readBytes(inDir(c.file));
        EXPECT_EQ(bytes.startsWith("%PDF-"), c.pdf);
        EXPECT_EQ(bytes.startsWith("<html"), !c.pdf);
        QFile::remove(inDir(c.file));
    }
    const auto refused = report({QStringLiteral("--format"), QStringLiteral("odt")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.errText().find("doc, pdf"), std::string::npos) << refused.errText();
}

TEST_F(PdfSheet, HoldsTheValuesTheDescriptionAndTheAcceptedSpansInEmbeddedFonts) {
    const auto run = report({QStringLiteral("--input"), examplePath, QStringLiteral("--out"),
                             QStringLiteral("sheet.pdf")});
    ASSERT_EQ(run.exitCode, 0) << run.errText();
    const QByteArray bytes = readBytes(inDir("sheet.pdf"));
    ASSERT_TRUE(bytes.startsWith("%PDF-"));
    EXPECT_TRUE(bytes.contains("pdfaid:part")) << "declared PDF/A";

    const QString text = pdfText(inDir("sheet.pdf"));
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (const char* expected :
         {"РАСЧЕТ ПРОЛЕТОВ НАДЗЕМНОГО ГАЗОПРОВОДА МЕЖДУ ОПОРАМИ",
          "Объект: Котельная микрорайона «Северный»",
          "Участок газопровода: Надземный газопровод от ГРП-2 до котельной, ПК0–ПК3",
          "Наружный диаметр газопровода 0.159 м", "Нормативная снеговая нагрузка 1000",
          "Максимальный пролёт газопровода, на крайних опорах 11.5359247592109 м",
          "Принятый пролёт между промежуточными опорами 14,42 м", "принять не более 14,4 м",
          "Принятый крайний пролёт 11,54 м", "принять не более 11,5 м",
          "Определяющее условие: образование конденсата",
          "Расчет выполнил Иванов И. И. Проверил Петрова А. С."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;

    const QString pages = popplerOutput("pdfinfo", {inDir("sheet.pdf")}).simplified();
    // The inputs, loads and results fill the first page; the accepted spans, the working and
    // the signatures go on to a second and a third.
    EXPECT_TRUE(pages.contains(QStringLiteral("Pages: 2")) ||
                pages.contains(QStringLiteral("Pages: 3")))
        << "two or three A4 pages";
    EXPECT_TRUE(pages.contains(QStringLiteral("(A4)")));
    const QStringList fonts = popplerOutput("pdffonts", {inDir("sheet.pdf")})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GT(fonts.size(), 2) << "a header of two lines, then a line per font";
    for (qsizetype i = 2; i < fonts.size(); ++i)
        EXPECT_TRUE(fonts[i].contains(QStringLiteral(" yes ")))
            << "embedded: " << fonts[i].toStdString();
}

} // namespace
} // namespace proletnik::cli::testing
