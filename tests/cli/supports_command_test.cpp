#include "proletnik_process.h"

#include <QJsonArray>
#include <QJsonObject>

namespace proletnik::cli::testing {
namespace {

const char* const warning = "Это слишком большой димаетр газопровода! Измените параметр!";

// The diameter as typed into the outer-diameter field: a limit's text lands on
// the limit, and a limit belongs to the band above it.
TEST(SupportsCommand, ClassifiesAtAndBelowTheLimits) {
    const struct {
        QStringList arguments;
        int band;         // -1: too large
        const char* bore; // the first cell of the recommended row
    } cases[] = {
        {{}, 2, "80"}, // the default outer diameter
        {{"0.057"}, 0, "50"},
        {{"0.059"}, 1, "65"},
        {{"0.0589"}, 0, "50"},
        {{"0.070"}, 2, "80"},
        {{"0.07"}, 2, "80"},
        {{"0.076"}, 2, "80"},
        {{"0.089"}, 2, "80"},
        {{"0.09"}, 3, "100"},
        {{"0.108"}, 4, "150"},
        {{"0.12"}, 4, "150"},
        {{"0.159"}, 5, "200"},
        {{"0.2189"}, 5, "200"},
        // However a limit is spelled, it belongs to the band above it.
        {{"59e-3"}, 1, "65"},
        {{"0.0590"}, 1, "65"},
        {{"108e-3"}, 4, "150"},
        {{"219e-3"}, -1, nullptr},
        {{".1"}, 3, "100"},
        {{"1E-1"}, 3, "100"},
        {{"0.219"}, -1, nullptr},
        {{"0.2190"}, -1, nullptr},
        {{"1"}, -1, nullptr},
    };
    for (const auto& c : cases) {
        const std::string shown = c.arguments.join(QLatin1Char(' ')).toStdString();
        const auto run =
            runProletnik(QStringList{QStringLiteral("supports"), QStringLiteral("--format"),
                                     QStringLiteral("json")} +
                         c.arguments);
        const QJsonObject doc = parseJson(run.out).object();
        if (c.band < 0) {
            EXPECT_EQ(run.exitCode, 1) << shown;
            EXPECT_TRUE(doc.value(QStringLiteral("band")).isNull()) << shown;
            EXPECT_TRUE(doc.value(QStringLiteral("row")).isNull()) << shown;
            EXPECT_EQ(doc.value(QStringLiteral("warning")).toString(), QString::fromUtf8(warning))
                << shown;
            EXPECT_NE(run.errText().find(warning), std::string::npos) << shown;
        } else {
            EXPECT_EQ(run.exitCode, 0) << shown << ": " << run.errText();
            EXPECT_EQ(doc.value(QStringLiteral("band")).toInt(-1), c.band) << shown;
            const QJsonArray row = doc.value(QStringLiteral("row")).toArray();
            ASSERT_EQ(row.size(), 5) << shown;
            EXPECT_EQ(row[0].toString(), QLatin1String(c.bore)) << shown;
            EXPECT_TRUE(doc.value(QStringLiteral("warning")).isNull()) << shown;
            EXPECT_TRUE(run.err.isEmpty()) << shown;
        }
    }
}

TEST(SupportsCommand, JsonCarriesTheDiameterAndTheRowTexts) {
    const auto run = runProletnik(words("supports 0.16 --format json"));
    EXPECT_EQ(run.exitCode, 0);
    const QJsonObject doc = parseJson(run.out).object();
    EXPECT_DOUBLE_EQ(doc.value(QStringLiteral("diameter")).toDouble(), 0.16);
    const QJsonArray row = doc.value(QStringLiteral("row")).toArray();
    const QStringList expected = {"200", "159х4,5", "219х4,5", "219х5,0", "219х5,0"};
    ASSERT_EQ(row.size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i)
        EXPECT_EQ(row[i].toString(), expected[i]) << "cell " << i;
}

TEST(SupportsCommand, TextMarksTheRecommendedRow) {
    const auto run = runProletnik(words("supports 0.12"));
    EXPECT_EQ(run.exitCode, 0);
    const QStringList lines = run.outLines();
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), QStringLiteral("Выбор диаметров труб для опор"));
    EXPECT_EQ(lines.last(), QStringLiteral("Рекомендуемые диаметры опор выделены в таблице"));
    QStringList marked;
    for (const auto& line : lines)
        if (line.startsWith(QLatin1Char('>'))) marked << line;
    ASSERT_EQ(marked.size(), 1) << run.outText();
    EXPECT_TRUE(marked[0].startsWith(QStringLiteral("> 150 "))) << marked[0].toStdString();
    EXPECT_TRUE(marked[0].contains(QStringLiteral("159х4,5")));
    EXPECT_TRUE(run.outText().find("Dу") != std::string::npos);
}

TEST(SupportsCommand, TooLargeWarnsOnStderrAndMarksNoRow) {
    const auto run = runProletnik(words("supports 0.3"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errText().find(warning), std::string::npos) << run.errText();
    EXPECT_NE(run.errText().find("ВНИМАНИЕ!"), std::string::npos) << run.errText();
    for (const auto& line : run.outLines())
        EXPECT_FALSE(line.startsWith(QLatin1Char('>'))) << line.toStdString();
    EXPECT_TRUE(
        run.outLines().contains(QStringLiteral("Рекомендуемые диаметры опор выделены в таблице")));
}

TEST(SupportsCommand, BadDiametersAreRefused) {
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"abc"}, "OuterDiameter («Наружный диаметр газопровода»): 'abc' — не число"},
        {{"0,1"},
         "OuterDiameter («Наружный диаметр газопровода»): '0,1' — не число: десятичный "
         "разделитель — точка"},
        {{"1e"}, "OuterDiameter («Наружный диаметр газопровода»): '1e' — незаконченное число"},
        {{""}, "OuterDiameter («Наружный диаметр газопровода»): пустой текст — не число"},
        {{"0.1", "0.2"}, "лишний аргумент '0.2'"},
        // A diameter that can be no pipe's gets no support pipes.
        {{"89"},
         "OuterDiameter: Наружный диаметр газопровода задаётся в метрах: 89 м вне 0,010–1,420 "
         "м. Возможно, 0,089 м?"},
        {{"0"},
         "OuterDiameter: Значение поля «Наружный диаметр газопровода» не может быть "
         "равно нулю."},
        {{"-0.089"}, "не может быть отрицательным"},
        {{"--", "-5"}, "не может быть отрицательным"},
        {{"0.005"}, "0,005 м вне 0,010–1,420 м."},
        {{"--format", "csv"}, "csv"},
        {{"--set", "OuterDiameter=1"}, "set"},
    };
    for (const auto& c : cases) {
        const std::string shown = c.arguments.join(QLatin1Char(' ')).toStdString();
        const auto run = runProletnik(QStringList{QStringLiteral("supports")} + c.arguments);
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_TRUE(run.out.isEmpty()) << shown;
        EXPECT_NE(run.errText().find(c.message), std::string::npos)
            << shown << ": " << run.errText();
    }
}

} // namespace
} // namespace proletnik::cli::testing
