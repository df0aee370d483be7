#include "proletnik_process.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace proletnik::cli::testing {
namespace {

QJsonObject layoutJson(const QStringList& more) {
    const auto run = runProletnik(QStringList{"layout", "--format", "json"} + more);
    EXPECT_EQ(run.exitCode, 0) << run.errText();
    return parseJson(run.out).object();
}

TEST(LayoutCommand, TheJsonHoldsTheRunItsSupportsAndTheirLoads) {
    const QJsonObject doc = layoutJson({"--length", "100", "--delta-t", "60"});
    const QStringList keys{"elongation", "endSpan", "length",   "maxMoment",
                           "middleSpan", "spans",   "supports", "warnings"};
    EXPECT_EQ(doc.keys(), keys);
    EXPECT_EQ(doc.value("length").toDouble(), 100);
    EXPECT_DOUBLE_EQ(doc.value("elongation").toDouble(), 0.072);
    EXPECT_TRUE(doc.value("warnings").toArray().isEmpty());
    const double middle = doc.value("middleSpan").toDouble();
    EXPECT_DOUBLE_EQ(doc.value("endSpan").toDouble(), 0.8 * middle);
    const QJsonArray spans = doc.value("spans").toArray();
    const QJsonArray supports = doc.value("supports").toArray();
    ASSERT_EQ(supports.size(), spans.size() + 1);
    EXPECT_EQ(spans.size(), 16); // 100 m within 6.495 m: 14 middle spans and two end spans
    double sum = 0, vertical = 0;
    for (const auto& span : spans)
        sum += span.toDouble();
    EXPECT_NEAR(sum, 100, 1e-10);
    for (qsizetype i = 0; i < supports.size(); ++i) {
        const QJsonObject s = supports[i].toObject();
        EXPECT_EQ(s.keys(), QStringList({"horizontal", "kind", "position", "vertical"}));
        const bool end = i == 0 || i + 1 == supports.size();
        EXPECT_EQ(s.value("kind").toString(), end ? "fixed" : "sliding") << i;
        EXPECT_GT(s.value("vertical").toDouble(), 0) << i;
        EXPECT_GT(s.value("horizontal").toDouble(), 0) << i;
        vertical += s.value("vertical").toDouble();
    }
    EXPECT_EQ(supports.first().toObject().value("position").toDouble(), 0);
    EXPECT_EQ(supports.last().toObject().value("position").toDouble(), 100);
    // The default pipe: qv = 1.1·66.42 + 1.1·0.0002 + 1.4·24.92 = 108.0 N/m on 100 m.
    EXPECT_NEAR(vertical, 108.0 * 100, 10);
    const QJsonObject moment = doc.value("maxMoment").toObject();
    EXPECT_EQ(moment.keys(), QStringList({"position", "value"}));
    EXPECT_LT(moment.value("value").toDouble(), 0); // over an inner support

    EXPECT_TRUE(layoutJson({"--length", "100"}).value("elongation").isNull());
}

TEST(LayoutCommand, TheRunFollowsTheInputsAndWarnsOfTheFixedSupportDistance) {
    const QStringList pipe{"--set", "OuterDiameter=0.159", "--set", "WallThickness=0.0045"};
    const auto calc = runProletnik(QStringList{"calc", "--format", "json"} + pipe);
    ASSERT_EQ(calc.exitCode, 0) << calc.errText();
    const double accepted = parseJson(calc.out)
                                .object()
                                .value("accepted")
                                .toArray()[0]
                                .toObject()
                                .value("value")
                                .toDouble();
    const QJsonObject doc = layoutJson(QStringList{"--length", "150"} + pipe);
    const double middle = doc.value("middleSpan").toDouble();
    EXPECT_LE(middle, accepted);
    const auto count = doc.value("spans").toArray().size() - 2;
    EXPECT_GT(150 / (static_cast<double>(count) - 1 + 1.6), accepted); // no fewer would do
    const QJsonArray warnings = doc.value("warnings").toArray();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].toString().contains(
        QStringLiteral("поставьте 1 промежуточную неподвижную опору")))
        << warnings[0].toString().toStdString();
}

TEST(LayoutCommand, TextAndCsvShowTheSameSupports) {
    const auto text = runProletnik(words("layout --length 20 --delta-t 50"));
    ASSERT_EQ(text.exitCode, 0) << text.errText();
    const std::string out = text.outText();
    for (const char* expected :
         {"Длина участка L               20.000  м\n", "Число средних пролётов n      2\n",
          "Температурное удлинение ΔL    12.0    мм   при Δt = 50 °C\n",
          "1  0.000       неподвижная  178.7  49.2\n", "5  20.000      неподвижная  178.7  49.2\n"})
        EXPECT_NE(out.find(expected), std::string::npos) << expected << " in\n" << out;

    const auto csv = runProletnik(words("layout --length 20 --format csv"));
    ASSERT_EQ(csv.exitCode, 0) << csv.errText();
    const QStringList lines = csv.outLines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines[0], "Support,Position,Kind,Vertical,Horizontal");
    EXPECT_TRUE(lines[1].startsWith("1,0,fixed,")) << lines[1].toStdString();
    EXPECT_TRUE(lines[3].startsWith("3,10,sliding,")) << lines[3].toStdString();
    EXPECT_TRUE(lines[5].startsWith("5,20,fixed,")) << lines[5].toStdString();
    const QJsonArray supports = layoutJson({"--length", "20"}).value("supports").toArray();
    for (qsizetype i = 0; i < supports.size(); ++i) {
        const QStringList cells = lines[i + 1].split(',');
        EXPECT_NEAR(cells[3].toDouble(), supports[i].toObject().value("vertical").toDouble(), 1e-9);
    }
}

TEST(LayoutCommand, RefusesWhatItCannotLayOut) {
    QTemporaryDir dir;
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"layout"}, "укажите длину участка"},
        {{"layout", "--length", "abc"}, "--length: длина участка"},
        {{"layout", "--length", "12,5"}, "десятичный разделитель — точка"},
        {{"layout", "--length", "0"}, "положительным числом метров"},
        {{"layout", "--length", "-10"}, "положительным числом метров"},
        {{"layout", "--length", "1e999"}, "--length"},
        {{"layout", "--length", "10", "--length", "20"}, "ключ --length задан больше одного раза"},
        {{"layout", "--length", "10", "--delta-t", "-5"}, "не может быть отрицательным"},
        {{"layout", "--length", "10", "--delta-t", "x"}, "--delta-t"},
        {{"layout", "--length", "1e7"}, "больше 10000 опор"},
        {{"layout", "--length", "10", "--plot", dir.filePath("run.pdf")}, ".svg или .png"},
        {{"layout", "--length", "10", "--plot-size", "800x600"}, "нужен вместе с --plot"},
        {{"layout", "--length", "10", "--plot", dir.filePath("r.png"), "--plot-size", "9x9"},
         "ШИРИНАxВЫСОТА"},
        {{"layout", "--length", "10", "--set", "WallThickness=0"}, "WallThickness"},
        {{"layout", "--length", "10", "extra"}, "лишний аргумент"},
    };
    for (const auto& c : cases) {
        const auto run = runProletnik(c.arguments);
        const std::string what = c.arguments.join(' ').toStdString();
        EXPECT_EQ(run.exitCode, 2) << what;
        EXPECT_TRUE(run.out.isEmpty()) << what;
        EXPECT_NE(run.errText().find(c.message), std::string::npos)
            << what << ": " << run.errText();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("r.png")));
}

TEST(LayoutCommand, WithoutAnAcceptedSpanTheReasonIsShownInstead) {
    const auto run =
        runProletnik(words("layout --length 50 --set MaterialReliabilityFactor=0 --format json"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.out.isEmpty()) << run.outText();
    EXPECT_NE(run.errText().find("Раскладка опор не выполнена: нет принятого пролёта"),
              std::string::npos)
        << run.errText();
}

// The fill of every <polygon>, the support symbols among them.
QStringList polygonFills(const QByteArray& svg, bool& wellFormed) {
    QStringList fills;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("polygon"))
            fills << xml.attributes().value(QStringLiteral("fill")).toString();
    }
    wellFormed = !xml.hasError();
    return fills;
}

TEST(LayoutCommand, DrawsTheRunWithOneSymbolPerSupport) {
    QTemporaryDir dir;
    for (const char* length : {"9", "100", "300"}) {
        const QString svgPath = dir.filePath(QStringLiteral("run.svg"));
        const auto run =
            runProletnik({"layout", "--length", length, "--format", "json", "--plot", svgPath});
        ASSERT_EQ(run.exitCode, 0) << run.errText();
        const auto supports = parseJson(run.out).object().value("supports").toArray().size();
        QFile file(svgPath);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        bool wellFormed = false;
        const QStringList fills = polygonFills(file.readAll(), wellFormed);
        EXPECT_TRUE(wellFormed) << length;
        // The legend shows each symbol once more.
        EXPECT_EQ(fills.count("#282828"), 2 + 1) << length;
        EXPECT_EQ(fills.count("#ffffff"), supports - 2 + 1) << length;
        // An arrow per support and reaction.
        EXPECT_EQ(fills.count("#b22222"), supports) << length;
        EXPECT_EQ(fills.count("#1f4e9c"), supports) << length;
    }
    const QString pngPath = dir.filePath(QStringLiteral("run.PNG"));
    const auto png =
        runProletnik({"layout", "--length", "40", "--plot", pngPath, "--plot-size", "1200x600"});
    ASSERT_EQ(png.exitCode, 0) << png.errText();
    const QImage image(pngPath);
    EXPECT_EQ(image.size(), QSize(1200, 600));
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
}

TEST(LayoutCommand, ADrawingThatCannotBeWrittenIsAFailure) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("run.svg"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const auto run = runProletnik({"layout", "--length", "30", "--plot", folder});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.out.isEmpty()); // the layout is printed all the same
    EXPECT_NE(run.errText().find("не удалось записать чертёж"), std::string::npos) << run.errText();
}

} // namespace
} // namespace proletnik::cli::testing

namespace proletnik::cli::testing {
namespace {

// The calculation's own warnings about its inputs come with the layout: first in the JSON's
// warnings, on standard error beside the text.
TEST(LayoutCommand, TheCalculationsWarningsComeWithTheLayout) {
    const auto json = runProletnik(words("layout --length 150 --set OperatingPressure=1.5 "
                                         "--format json"));
    ASSERT_EQ(json.exitCode, 0) << json.errText();
    const QJsonArray warnings = parseJson(json.out).object().value("warnings").toArray();
    ASSERT_EQ(warnings.size(), 2);
    EXPECT_TRUE(warnings[0].toString().startsWith(QStringLiteral("OperatingPressure: ")));
    EXPECT_TRUE(warnings[1].toString().startsWith(QStringLiteral("Длина участка 150 м")));
    EXPECT_TRUE(json.err.isEmpty()) << json.errText();

    const auto text = runProletnik(words("layout --length 150 --set OperatingPressure=1.5"));
    ASSERT_EQ(text.exitCode, 0) << text.errText();
    EXPECT_EQ(text.errText().rfind("proletnik layout: предупреждение: OperatingPressure: ", 0), 0u)
        << text.errText();
    EXPECT_NE(text.outText().find("предупреждение: Длина участка 150 м"), std::string::npos);
}

} // namespace
} // namespace proletnik::cli::testing
