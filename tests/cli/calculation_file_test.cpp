#include "file_bytes.h"
#include "proletnik_process.h"

#include "report/windows1251.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>

namespace proletnik::cli::testing {
namespace {

using proletnik::testing::readBytes;
using proletnik::testing::writeBytes;

const QString examplePath = QStringLiteral(PROLETNIK_SOURCE_DIR "/docs/examples/pipe.prl");

QString parameterText(const QJsonObject& calc, const char* name) {
    for (const auto& item : calc.value(QStringLiteral("parameters")).toArray())
        if (item.toObject().value(QStringLiteral("name")).toString() == QLatin1String(name))
            return item.toObject().value(QStringLiteral("text")).toString();
    ADD_FAILURE() << "no parameter " << name;
    return {};
}

QJsonArray resultsOf(const ProcessResult& run) {
    return parseJson(run.out).object().value(QStringLiteral("results")).toArray();
}

TEST(CalculationFile, InputGivesTheSameCalculationAsTheOptionsItHolds) {
    // The example file holds these inputs.
    const auto options = words("--set OuterDiameter=0.159 --set WallThickness=0.0045 --terrain 0 "
                               "--slope 3 --set SnowLoad=1000 --format json");
    const auto typed = runProletnik(QStringList{QStringLiteral("calc")} + options);
    const auto opened =
        runProletnik({QStringLiteral("calc"), QStringLiteral("--input"), examplePath,
                      QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(typed.exitCode, 0) << typed.errText();
    ASSERT_EQ(opened.exitCode, 0) << opened.errText();
    EXPECT_EQ(resultsOf(opened), resultsOf(typed));
    EXPECT_EQ(parseJson(opened.out).object().value(QStringLiteral("parameters")),
              parseJson(typed.out).object().value(QStringLiteral("parameters")));
}

TEST(CalculationFile, TheTableStartsEverySizeFromTheFile) {
    const auto run = runProletnik({QStringLiteral("table"), QStringLiteral("--input"), examplePath,
                                   QStringLiteral("--set"), QStringLiteral("SnowLoad=1200"),
                                   QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(run.exitCode, 0) << run.errText();
    const QJsonObject table = parseJson(run.out).object();
    EXPECT_EQ(parameterText(table, "SlopeFactor"), QStringLiteral("1.72")) << "from the file";
    EXPECT_EQ(parameterText(table, "SnowLoad"), QStringLiteral("1200")) << "the change after it";

    const auto refused = runProletnik(
        {QStringLiteral("table"), QStringLiteral("--input"), QStringLiteral("missing.prl")});
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_TRUE(refused.out.isEmpty());
}

TEST(CalculationFile, ChangesApplyAfterTheFileWhereverItStands) {
    const auto run = runProletnik({QStringLiteral("calc"), QStringLiteral("--set"),
                                   QStringLiteral("SnowLoad=1200"), QStringLiteral("--slope"),
                                   QStringLiteral("5"), QStringLiteral("--input"), examplePath,
                                   QStringLiteral("--set"), QStringLiteral("SlopeFactor=1.9"),
                                   QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_EQ(run.exitCode, 0) << run.errText();
    const QJsonObject calc = parseJson(run.out).object();
    EXPECT_EQ(parameterText(calc, "SnowLoad"), QStringLiteral("1200")) << "over the file's 1000";
    EXPECT_EQ(parameterText(calc, "SlopeFactor"), QStringLiteral("1.9"))
        << "--slope 5, then the --set after it";
    EXPECT_EQ(parameterText(calc, "OuterDiameter"), QStringLiteral("0.159")) << "from the file";
    EXPECT_EQ(parameterText(calc, "TerrainFactor"), QStringLiteral("0.75")) << "terrain 0";
}

TEST(CalculationFile, SaveWritesTheInputsUsedAndReadsBackToTheSameBytes) {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("первый.prl"));
    const QString second = dir.filePath(QStringLiteral("второй.prl"));
    const auto saved = runProletnik({QStringLiteral("calc"), QStringLiteral("--input"), examplePath,
                                     QStringLiteral("--set"), QStringLiteral("WindPressure=0.5e3"),
                                     QStringLiteral("--save"), first});
    ASSERT_EQ(saved.exitCode, 0) << saved.errText();
    const QByteArray written = readBytes(first);
    EXPECT_TRUE(written.contains("\"WindPressure\": \"0.5e3\"")) << "the text as typed";
    EXPECT_TRUE(written.contains("\"author\": \"Иванов И. И.\"")) << "the file's description";

    const auto again = runProletnik({QStringLiteral("calc"), QStringLiteral("--input"), first,
                                     QStringLiteral("--save"), second});
    ASSERT_EQ(again.exitCode, 0) << again.errText();
    EXPECT_EQ(readBytes(second), written);

    const auto unwritable =
        runProletnik({QStringLiteral("calc"), QStringLiteral("--save"), dir.path()});
    EXPECT_EQ(unwritable.exitCode, 1);
    EXPECT_NE(unwritable.errText().find("это папка, а не файл"), std::string::npos)
        << unwritable.errText();
    EXPECT_FALSE(unwritable.out.isEmpty()) << "the calculation itself is still shown";
}

TEST(CalculationFile, ARefusedFileNamesFileAndKeyAndNothingRuns) {
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.prl"));
    QByteArray bytes = readBytes(examplePath);
    bytes.replace("\"0.0045\"", "\"4,5e-3\"");
    ASSERT_TRUE(writeBytes(bad, bytes));
    struct Case {
        QString file;
        std::string message;
    };
    const Case cases[] = {
        {bad, "Не удалось открыть расчёт «" + QDir::toNativeSeparators(bad).toStdString() +
                  "»: ключ «parameters.WallThickness»: текст «4,5e-3» поле не примет: это не "
                  "число"},
        {dir.filePath(QStringLiteral("none.prl")), "такого файла нет"},
        {dir.path(), "это папка, а не файл"},
    };
    for (const char* subcommand : {"calc", "report"}) {
        for (const Case& c : cases) {
            const auto run =
                runProletnik({QString::fromLatin1(subcommand), QStringLiteral("--input"), c.file},
                             {}, dir.path());
            EXPECT_EQ(run.exitCode, 2) << subcommand;
            EXPECT_NE(run.errText().find(c.message), std::string::npos) << run.errText();
            EXPECT_TRUE(run.out.isEmpty()) << subcommand;
        }
    }
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Отчет.doc"))))
        << "no sheet of a refused file";
}

TEST(CalculationFile, ReportPrintsTheDescription) {
    QTemporaryDir dir;
    const auto run =
        runProletnik({QStringLiteral("report"), QStringLiteral("--input"), examplePath,
                      QStringLiteral("--out"), dir.filePath(QStringLiteral("sheet.doc"))});
    ASSERT_EQ(run.exitCode, 0) << run.errText();
    const QString sheet = QString::fromStdString(
        fromWindows1251(readBytes(dir.filePath(QStringLiteral("sheet.doc"))).toStdString()));
    for (const char* text :
         {"Объект: Котельная микрорайона «Северный»",
          "Участок газопровода: Надземный газопровод от ГРП-2 до котельной, ПК0–ПК3",
          ">Иванов И. И.</td>", ">Петрова А. С.</td>", ">0.159<", ">16.5113760693854<"})
        EXPECT_TRUE(sheet.contains(QString::fromUtf8(text))) << text;
}

} // namespace
} // namespace proletnik::cli::testing
