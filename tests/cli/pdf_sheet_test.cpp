#include "file_bytes.h"
#include "proletnik_process.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>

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
        {{"--format", "doc", "--out", "b.pdf"}, "b.pdf", false},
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

// The text of each page, as pdftotext lays it out; empty without poppler.
QStringList pageTexts(const QString& path) {
    const QString info = popplerOutput("pdfinfo", {path});
    static const QRegularExpression pagesLine(QStringLiteral("Pages:\\s+(\\d+)"));
    const auto match = pagesLine.match(info);
    if (!match.hasMatch()) return {};
    QStringList pages;
    for (int page = 1; page <= match.captured(1).toInt(); ++page)
        pages << popplerOutput("pdftotext", {QStringLiteral("-layout"), QStringLiteral("-f"),
                                             QString::number(page), QStringLiteral("-l"),
                                             QString::number(page), path, QStringLiteral("-")});
    return pages;
}

QStringList linesOf(const QString& page) {
    QStringList lines;
    for (const QString& line : page.split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty()) lines << line.trimmed();
    return lines;
}

TEST_F(PdfSheet, PagesBreakWhereAReaderExpects) {
    // A description of 300 characters in the heading pushes everything down by three lines.
    QString object;
    while (object.size() < 300)
        object += QStringLiteral("Реконструкция надземного газопровода котельной «Северный» ");
    object.truncate(300);
    const QString longFile = inDir("long.prl");
    {
        QByteArray example = readBytes(examplePath);
        example.replace("Котельная микрорайона «Северный»", object.toUtf8());
        writeBytes(longFile, example);
    }
    const struct {
        const char* what;
        QStringList arguments;
    } cases[] = {
        {"defaults", {}},
        {"219 x 6",
         {QStringLiteral("--set"), QStringLiteral("OuterDiameter=0.219"), QStringLiteral("--set"),
          QStringLiteral("WallThickness=0.006")}},
        {"the example", {QStringLiteral("--input"), examplePath}},
        {"a description of 300 characters", {QStringLiteral("--input"), longFile}},
    };
    // A heading, a step's caption or the line above the table of symbols.
    static const QRegularExpression heading(
        QStringLiteral("^(\\d+\\. \\S|\\d+\\.\\d+\\. \\S|Обозначения величин|РАСЧЕТ ПРОЛЕТОВ)"));
    // A step of the working begins "symbol = " and ends with its value and unit.
    static const QRegularExpression stepStart(
        QStringLiteral("^(q₁|q₂|q₃|q₄|q₅|q|R|L₁|L₂|L₃|L|Lкр) = "));
    static const QRegularExpression stepEnd(QStringLiteral(
        "(= [0-9,·⁰¹²³⁴⁵⁶⁷⁸⁹⁻−]+ (Н/м|МПа|м)|принять не более [0-9,]+ м|^[0-9,]+ м)$"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run =
            report(QStringList{QStringLiteral("--out"), QStringLiteral("sheet.pdf")} + c.arguments);
        ASSERT_EQ(run.exitCode, 0) << run.errText();
        const QStringList pages = pageTexts(inDir("sheet.pdf"));
        if (pages.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        ASSERT_GE(pages.size(), 2);

        for (qsizetype p = 0; p < pages.size(); ++p) {
            SCOPED_TRACE("page " + std::to_string(p + 1));
            const QStringList lines = linesOf(pages[p]);
            ASSERT_FALSE(lines.isEmpty());
            EXPECT_FALSE(heading.match(lines.back()).hasMatch())
                << "a heading at the foot: " << lines.back().toStdString();
            // Every step begun on a page ends on it (the working follows the accepted spans,
            // whose rows say «принять не более» too).
            int begun = 0, ended = 0;
            const auto working = std::find_if(lines.begin(), lines.end(), [](const QString& line) {
                return line.startsWith(QStringLiteral("6. Ход расчёта"));
            });
            for (const QString& line :
                 working == lines.end() ? lines : QStringList(working, lines.end())) {
                if (stepStart.match(line).hasMatch()) ++begun;
                if (stepEnd.match(line).hasMatch()) ++ended;
            }
            EXPECT_EQ(begun, ended) << pages[p].toStdString();
            // The rows of two lines keep both.
            for (const char* row : {"1.13 ", "4.1 ", "4.2 ", "5.1 ", "5.2 ", "5.3 ", "5.4 "})
                EXPECT_FALSE(lines.back().startsWith(QString::fromUtf8(row)))
                    << "row " << row << " split";
        }
        // The signatures with the closing line and the last step of the working.
        const QString& last = pages.back();
        EXPECT_TRUE(last.contains(QStringLiteral("Расчет выполнил")));
        EXPECT_TRUE(last.contains(QStringLiteral("Расчёт выполнен по СП 42-102-2004")));
        EXPECT_TRUE(last.contains(QStringLiteral("Принятый крайний пролёт")));
        EXPECT_TRUE(last.contains(QStringLiteral("Lкр = 0,8·L")));
        QFile::remove(inDir("sheet.pdf"));
    }
}

} // namespace
} // namespace proletnik::cli::testing
