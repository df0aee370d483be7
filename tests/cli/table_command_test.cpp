#include "file_bytes.h"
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

using proletnik::testing::writeFileIn;

QStringList csvCells(const QString& line) {
    return line.split(QLatin1Char(','));
}

// One table of sizes, each row the same as `calc` for that size with the same other inputs.
TEST(TableCommand, EveryRowIsTheCalculationOfItsSize) {
    QTemporaryDir dir;
    const QString sizes = writeFileIn(dir, QStringLiteral("sizes.csv"),
                                      "OuterDiameter,WallThickness\n"
                                      "0.057,0.003\n"
                                      "0.159,0.0045\n"
                                      "0.325,0.008\n"
                                      "0.04,0.0035\n");
    const QStringList options{"--set", "OperatingPressure=0.3", "--terrain", "0", "--slope", "4"};
    const auto run =
        runProletnik(QStringList{"table", "--sizes", sizes, "--format", "csv"} + options);
    ASSERT_EQ(run.exitCode, 0) << run.errText();
    const QStringList lines = run.outLines();
    ASSERT_EQ(lines.size(), 5);
    const QStringList header = csvCells(lines[0]);
    EXPECT_EQ(header.mid(0, 2), QStringList({"OuterDiameter", "WallThickness"}));
    EXPECT_EQ(header.mid(12, 3), QStringList({"AcceptedSpan", "AcceptedEndSpan", "Governing"}));
    EXPECT_EQ(header[header.size() - 2], QStringLiteral("errors"));
    EXPECT_EQ(header.last(), QStringLiteral("warnings"));
    for (int i = 1; i < lines.size(); ++i) {
        const QStringList cells = csvCells(lines[i]);
        const auto calc = runProletnik(QStringList{"calc", "--format", "csv"} + options +
                                       QStringList{"--set", "OuterDiameter=" + cells[0], "--set",
                                                   "WallThickness=" + cells[1]});
        ASSERT_EQ(calc.exitCode, 0) << calc.errText();
        EXPECT_EQ(cells.mid(2, 13), csvCells(calc.outLines().value(1)).mid(0, 13))
            << lines[i].toStdString();
        EXPECT_TRUE(cells[cells.size() - 2].isEmpty()) << lines[i].toStdString();
        EXPECT_TRUE(cells.last().isEmpty()) << lines[i].toStdString();
    }
}

TEST(TableCommand, TheBuiltInListRunsFrom57To530Millimetres) {
    const auto run = runProletnik(words("table --format json"));
    ASSERT_EQ(run.exitCode, 0) << run.errText();
    const QJsonObject doc = parseJson(run.out).object();
    const QJsonArray sizes = doc.value(QStringLiteral("sizes")).toArray();
    ASSERT_EQ(sizes.size(), 13);
    EXPECT_EQ(sizes.first().toObject().value("outerDiameterText").toString(), "0.057");
    EXPECT_EQ(sizes.last().toObject().value("outerDiameterText").toString(), "0.53");
    const QJsonObject first = sizes.first().toObject();
    EXPECT_EQ(first.value("results").toArray().size(), 10);
    EXPECT_EQ(first.value("governing").toString(), "SpanCondensate");
    EXPECT_EQ(first.value("accepted").toArray()[0].toObject().value("name").toString(),
              "AcceptedSpan");
    EXPECT_EQ(first.value("support").toObject().value("band").toInt(-1), 0);
    const QJsonObject last = sizes.last().toObject().value("support").toObject();
    EXPECT_TRUE(last.value("band").isNull());
    EXPECT_EQ(last.value("warning").toString(),
              QStringLiteral("Это слишком большой димаетр газопровода! Измените параметр!"));
    EXPECT_EQ(doc.value("parameters").toArray().size(), 24);
}

// A size that fails shows its errors; the others are calculated; the exit status says so.
TEST(TableCommand, AFailingSizeDoesNotStopTheOthers) {
    QTemporaryDir dir;
    const QString sizes = writeFileIn(dir, QStringLiteral("sizes.csv"),
                                      "0.089;0.0035\n"
                                      "0.089;abc\n"
                                      "0.108;0\n"
                                      "0.1\n"
                                      "0.219;0.006\n");
    const auto csv = runProletnik({"table", "--sizes", sizes, "--format", "csv"});
    EXPECT_EQ(csv.exitCode, 1);
    const QStringList lines = csv.outLines();
    ASSERT_EQ(lines.size(), 6);
    const QStringList header = csvCells(lines[0]);
    const qsizetype accepted = header.indexOf(QStringLiteral("AcceptedSpan"));
    const auto errorsOf = [&](int line) { return lines[line].section(QLatin1Char(','), -2, -2); };
    EXPECT_FALSE(csvCells(lines[1])[accepted].isEmpty());
    EXPECT_EQ(errorsOf(1), QString());
    EXPECT_EQ(errorsOf(2),
              QStringLiteral("WallThickness («Толщина стенки газопровода»): 'abc' — не число"));
    EXPECT_EQ(errorsOf(3), QStringLiteral("WallThickness: Значение поля «Толщина стенки "
                                          "газопровода» не может быть равно нулю. Расчет не "
                                          "выполнен."))
        << lines[3].toStdString();
    EXPECT_TRUE(csvCells(lines[3])[accepted].isEmpty());
    EXPECT_EQ(errorsOf(4),
              QStringLiteral("строка 4: число ячеек в строке (1) не два: у размера трубы "
                             "столбцы OuterDiameter и WallThickness"));
    EXPECT_FALSE(csvCells(lines[5])[accepted].isEmpty());

    const auto text = runProletnik({"table", "--sizes", sizes});
    EXPECT_EQ(text.exitCode, 1);
    EXPECT_TRUE(text.outLines().contains(
        QStringLiteral("ошибка: D 0.089, t abc: WallThickness («Толщина стенки газопровода»): "
                       "'abc' — не число")))
        << text.outText();
}

TEST(TableCommand, RefusesWhatItCannotUse) {
    QTemporaryDir dir;
    const QString badHeader =
        writeFileIn(dir, QStringLiteral("header.csv"), "OuterDiameter,SnowLoad\n0.1,700\n");
    const QString empty = writeFileIn(dir, QStringLiteral("empty.csv"), "\n\n");
    const struct {
        QStringList arguments;
        const char* message;
    } cases[] = {
        {{"table", "--plot", dir.filePath("chart.pdf")}, "записывается как .svg или .png"},
        {{"table", "--plot", dir.filePath("chart")}, "записывается как .svg или .png"},
        {{"table", "--plot-size", "800x600"}, "--plot-size нужен ключ --plot"},
        {{"table", "--plot", dir.filePath("c.png"), "--plot-size", "80x60"}, "ШИРИНАxВЫСОТА"},
        {{"table", "--plot", dir.filePath("c.png"), "--plot-size", "wide"}, "ШИРИНАxВЫСОТА"},
        {{"table", "--sizes", dir.filePath("missing.csv")}, "не удалось прочитать"},
        {{"table", "--sizes", badHeader}, "OuterDiameter и WallThickness"},
        {{"table", "--sizes", empty}, "нет ни одного размера трубы"},
        {{"table", "--set", "Gravity=10"},
         "Gravity («Ускорение свободного падения»): значение постоянно"},
        {{"table", "extra"}, "лишний аргумент"},
    };
    for (const auto& c : cases) {
        const auto run = runProletnik(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.arguments.join(' ').toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.arguments.join(' ').toStdString();
        EXPECT_NE(run.errText().find(c.message), std::string::npos)
            << c.arguments.join(' ').toStdString() << ": " << run.errText();
    }
    EXPECT_FALSE(QFile::exists(dir.filePath("c.png")));
}

// The strokes of the <path> elements: the series are the only paths of the chart.
QList<QString> pathStrokes(const QByteArray& svg, QStringList& texts, bool& wellFormed) {
    QList<QString> strokes;
    QStringList groupStrokes;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString stroke = xml.attributes().value(QStringLiteral("stroke")).toString();
            if (xml.name() == QLatin1String("g"))
                groupStrokes << (stroke.isEmpty() && !groupStrokes.isEmpty() ? groupStrokes.last()
                                                                             : stroke);
            else if (xml.name() == QLatin1String("path"))
                strokes << (stroke.isEmpty() ? groupStrokes.value(groupStrokes.size() - 1)
                                             : stroke);
            else if (xml.name() == QLatin1String("text"))
                texts << xml.readElementText();
        } else if (xml.isEndElement() && xml.name() == QLatin1String("g")) {
            groupStrokes.removeLast();
        }
    }
    wellFormed = !xml.hasError();
    return strokes;
}

TEST(TableCommand, DrawsTheSpansAsSvgOrPng) {
    QTemporaryDir dir;
    const QString svgPath = dir.filePath(QStringLiteral("spans.SVG"));
    const auto svgRun = runProletnik({"table", "--plot", svgPath, "--format", "csv"});
    ASSERT_EQ(svgRun.exitCode, 0) << svgRun.errText();
    EXPECT_TRUE(svgRun.err.isEmpty()) << svgRun.errText();
    EXPECT_EQ(svgRun.outLines().size(), 14); // the table is printed all the same
    QFile svgFile(svgPath);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    QStringList texts;
    bool wellFormed = false;
    const QList<QString> strokes = pathStrokes(svgFile.readAll(), texts, wellFormed);
    EXPECT_TRUE(wellFormed);
    // One path per series, each in its own colour: the accepted span and end span, strength,
    // condensate, end.
    ASSERT_EQ(strokes.size(), 5) << strokes.join(' ').toStdString();
    EXPECT_EQ(QSet<QString>(strokes.begin(), strokes.end()).size(), 5);
    // A text of mixed scripts comes as one element per run of a script, in order.
    const QString allText = texts.join(QString());
    for (const char* title :
         {"Наружный диаметр газопровода D, мм", "Пролёт, м",
          "Принятый пролёт между промежуточными опорами", "Принятый крайний пролёт"})
        EXPECT_TRUE(allText.contains(QString::fromUtf8(title))) << title;

    const QString pngPath = dir.filePath(QStringLiteral("spans.png"));
    const auto pngRun = runProletnik({"table", "--plot", pngPath, "--plot-size", "900x600"});
    ASSERT_EQ(pngRun.exitCode, 0) << pngRun.errText();
    const QImage image(pngPath);
    EXPECT_EQ(image.size(), QSize(900, 600));
    // Drawn on white, with something on it.
    EXPECT_EQ(image.pixelColor(2, 2), QColor(Qt::white));
    bool somethingDark = false;
    for (int y = 0; y < image.height() && !somethingDark; y += 3)
        for (int x = 0; x < image.width() && !somethingDark; x += 3)
            somethingDark = image.pixelColor(x, y).lightness() < 60;
    EXPECT_TRUE(somethingDark);
}

TEST(TableCommand, AChartThatCannotBeWrittenIsAFailure) {
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("chart.svg"));
    ASSERT_TRUE(QDir().mkdir(folder));
    const auto run = runProletnik({"table", "--plot", folder});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errText().find("не записан"), std::string::npos) << run.errText();
}

} // namespace
} // namespace proletnik::cli::testing

namespace proletnik::cli::testing {
namespace {

using proletnik::testing::writeFileIn;

// Sizes beyond the first block of the text table: line 1201 cannot be calculated.
QByteArray longSizes(int count) {
    QByteArray sizes = "OuterDiameter,WallThickness\n";
    for (int i = 0; i < count; ++i)
        sizes += i == 1199 ? QByteArray("0.1,abc\n")
                           : "0." + QByteArray::number(100 + i % 400) + ",0.004\n";
    return sizes;
}

// A long table is written as it is calculated: every format has every size, and the text keeps
// the widths of its first rows, each later error under its own row.
TEST(TableCommand, ALongTableIsWrittenAsItIsCalculated) {
    QTemporaryDir dir;
    const QString sizes = writeFileIn(dir, QStringLiteral("long.csv"), longSizes(1500));

    const auto csv = runProletnik({"table", "--sizes", sizes, "--format", "csv"});
    EXPECT_EQ(csv.exitCode, 1); // the one size that failed
    const QStringList csvLines = csv.outLines();
    ASSERT_EQ(csvLines.size(), 1501);
    EXPECT_TRUE(csvLines[1200].startsWith(QStringLiteral("0.1,abc,")))
        << csvLines[1200].toStdString();

    const auto json = runProletnik({"table", "--sizes", sizes, "--format", "json"});
    EXPECT_EQ(json.exitCode, 1);
    const QJsonArray jsonSizes = parseJson(json.out).object().value("sizes").toArray();
    ASSERT_EQ(jsonSizes.size(), 1500);
    EXPECT_EQ(jsonSizes[1199].toObject().value("wallThicknessText").toString(), "abc");
    EXPECT_EQ(jsonSizes[1499].toObject().value("outerDiameterText").toString(), "0.399");

    const auto text = runProletnik({"table", "--sizes", sizes});
    EXPECT_EQ(text.exitCode, 1);
    const QStringList lines = text.outLines();
    // The header, the units, 1500 rows, one error line, the legend.
    ASSERT_EQ(lines.size(), 1504);
    const qsizetype spanColumn = lines[0].indexOf(QStringLiteral("SpanStrength"));
    ASSERT_GT(spanColumn, 0);
    for (const qsizetype row : {2, 1001, 1500}) {
        EXPECT_EQ(lines[row].at(spanColumn - 1), QLatin1Char(' ')) << lines[row].toStdString();
        EXPECT_NE(lines[row].at(spanColumn), QLatin1Char(' ')) << lines[row].toStdString();
    }
    EXPECT_TRUE(lines[1201].startsWith(QStringLiteral("0.1    abc"))) << lines[1201].toStdString();
    EXPECT_EQ(lines[1202],
              QStringLiteral("ошибка: D 0.1, t abc: WallThickness («Толщина стенки газопровода»): "
                             "'abc' — не число"));
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("Supports: ")))
        << lines.last().toStdString();
}

// Reads standard output until it holds `text` or the program ends; no time limit, as with
// outputLines().
void outputUntil(QProcess& process, QByteArray& out, const QByteArray& text) {
    while (!out.contains(text) && process.state() == QProcess::Running) {
        process.waitForReadyRead(-1);
        out += process.readAllStandardOutput();
    }
}

// Rows come out as the sizes go in, while the writer still holds the input open.
TEST(TableCommand, RowsLeaveAsTheirSizesArrive) {
    const struct {
        const char* format;
        const char* row; // how the row of a size begins, %1 its diameter
    } cases[] = {
        {"csv", "\n%1,"},
        {"text", "\n%1  "},
        {"json", "\"outerDiameterText\": \"%1\""},
    };
    for (const auto& [format, row] : cases) {
        SCOPED_TRACE(format);
        const auto rowOf = [row = row](const char* diameter) {
            return QString::fromLatin1(row).arg(QLatin1String(diameter)).toUtf8();
        };
        QProcess process;
        process.start(QStringLiteral(PROLETNIK_BINARY),
                      {"table", "--sizes", "-", "--format", QString::fromLatin1(format)});
        ASSERT_TRUE(process.waitForStarted(-1));
        QByteArray out;
        process.write("0.1,0.004\n");
        outputUntil(process, out, rowOf("0.1"));
        EXPECT_TRUE(out.contains(rowOf("0.1"))) << out.toStdString();
        process.write("0.2,0.005\n");
        outputUntil(process, out, rowOf("0.2"));
        EXPECT_TRUE(out.contains(rowOf("0.2"))) << out.toStdString();
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(-1));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
}

// A file that goes bad part way keeps the rows before; one that names no size writes nothing.
TEST(TableCommand, ASizesFileRefusedPartWayKeepsTheRowsBefore) {
    QTemporaryDir dir;
    const QString sizes = writeFileIn(dir, QStringLiteral("cut.csv"),
                                      "0.1,0.004\n0.2,0.005\n\"" + QByteArray(2 << 20, 'x'));
    const auto run = runProletnik({"table", "--sizes", sizes, "--format", "csv"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.outLines().size(), 3) << run.outText().substr(0, 400);
    EXPECT_NE(run.errText().find("строка 3: строка длиннее, чем может быть размер трубы; "
                                 "остальная часть файла не прочитана"),
              std::string::npos)
        << run.errText();
}

// A chart shows no more sizes than could be told apart: beyond that the table is still written
// whole, and the chart is refused rather than drawn as a smear.
TEST(TableCommand, AChartOfTooManySizesIsRefusedAfterTheTable) {
    QTemporaryDir dir;
    QByteArray many;
    for (int i = 0; i < 10001; ++i)
        many += "0." + QByteArray::number(100 + i % 400) + ",0.004\n";
    const QString sizes = writeFileIn(dir, QStringLiteral("many.csv"), many);
    const QString chart = dir.filePath(QStringLiteral("many.svg"));
    const auto run = runProletnik({"table", "--sizes", sizes, "--format", "csv", "--plot", chart});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.outLines().size(), 10002);
    EXPECT_FALSE(QFile::exists(chart));
    EXPECT_NE(run.errText().find("не нарисован: размеров 10001, а на графике различимы не больше "
                                 "10000; таблица выведена целиком"),
              std::string::npos)
        << run.errText();
}

} // namespace
} // namespace proletnik::cli::testing
