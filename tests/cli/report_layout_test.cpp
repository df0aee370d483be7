// report --length: the sheet with its section «Раскладка опор», as .doc and as PDF.

#include "file_bytes.h"
#include "proletnik_process.h"

#include "report/windows1251.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace proletnik::cli::testing {
namespace {

using proletnik::testing::readBytes;

QString popplerOutput(const char* tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(tool));
    if (program.isEmpty()) return {};
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000)) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

class ReportLayout : public ::testing::Test {
protected:
    ProcessResult report(const QStringList& arguments) {
        return runProletnik(QStringList{QStringLiteral("report")} + arguments, {}, dir.path());
    }
    QString inDir(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    QTemporaryDir dir;
};

TEST_F(ReportLayout, TheDocHoldsTheTableAndTheDrawing) {
    const auto run = report({"--length", "20", "--delta-t", "60", "--out", "sheet.doc"});
    ASSERT_EQ(run.exitCode, 0) << run.errText();
    const QString sheet =
        QString::fromStdString(fromWindows1251(readBytes(inDir("sheet.doc")).toStdString()));
    EXPECT_TRUE(sheet.contains(QStringLiteral("7. Раскладка опор</h2>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("0,000012·20·60 = 14,4 мм")));
    EXPECT_EQ(sheet.count(QStringLiteral(">неподвижная<")), 2);
    EXPECT_EQ(sheet.count(QStringLiteral(">скользящая<")), 3);
    static const QRegularExpression image(
        QStringLiteral("<img src=\"data:image/png;base64,([A-Za-z0-9+/=]+)\""));
    const auto match = image.match(sheet);
    ASSERT_TRUE(match.hasMatch());
    const QImage drawing =
        QImage::fromData(QByteArray::fromBase64(match.captured(1).toLatin1()), "PNG");
    EXPECT_EQ(drawing.size(), QSize(1600, 1000));

    // Without --length the sheet is as it was.
    const auto plain = report({"--out", "plain.doc"});
    ASSERT_EQ(plain.exitCode, 0) << plain.errText();
    EXPECT_FALSE(readBytes(inDir("plain.doc")).contains("<img"));
}

TEST_F(ReportLayout, ThePdfHoldsTheSectionAndItsDrawing) {
    const auto run = report({"--length", "30", "--out", "sheet.pdf"});
    ASSERT_EQ(run.exitCode, 0) << run.errText();
    ASSERT_TRUE(readBytes(inDir("sheet.pdf")).startsWith("%PDF-"));
    const QString text =
        popplerOutput("pdftotext", {QStringLiteral("-layout"), inDir("sheet.pdf"), "-"})
            .simplified();
    if (text.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    for (const char* expected : {"7. Раскладка опор", "1 0,000 неподвижная 172,3 47,39",
                                 "7 30,000 неподвижная 172,3 47,39"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n"
                                                                << text.toStdString();
    const QStringList images =
        popplerOutput("pdfimages", {QStringLiteral("-list"), inDir("sheet.pdf")})
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_GE(images.size(), 3) << "a header of two lines, then the drawing";
}

TEST_F(ReportLayout, WithoutAnAcceptedSpanTheSectionSaysWhy) {
    const auto run =
        report({"--length", "30", "--set", "MaterialReliabilityFactor=0", "--out", "sheet.doc"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errText().find("Раскладка опор не выполнена"), std::string::npos)
        << run.errText();
    const QString sheet =
        QString::fromStdString(fromWindows1251(readBytes(inDir("sheet.doc")).toStdString()));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<p>Раскладка опор не выполнена: нет принятого")));
}

TEST_F(ReportLayout, RefusesARunItCannotLayOut) {
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"--delta-t", "60"}, "--delta-t нужен вместе с --length"},
        {{"--length", "0"}, "положительным числом метров"},
        {{"--length", "1e7"}, "больше 10000 опор"},
        {{"--length", "10", "--length", "20"}, "ключ --length задан больше одного раза"},
    };
    for (const auto& c : cases) {
        const auto run = report(c.arguments + QStringList{"--out", "refused.doc"});
        EXPECT_EQ(run.exitCode, 2) << c.message;
        EXPECT_NE(run.errText().find(c.message), std::string::npos) << run.errText();
        EXPECT_FALSE(QFile::exists(inDir("refused.doc"))) << c.message;
    }
}

} // namespace
} // namespace proletnik::cli::testing
