#include "proletnik_process.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

namespace proletnik::cli::testing {
namespace {

struct CsvOutput {
    QStringList header;
    QList<QStringList> rows;
    QString cell(int row, const char* column) const {
        const qsizetype i = header.indexOf(QLatin1String(column));
        EXPECT_GE(i, 0) << column;
        return i < 0 ? QString() : rows[row].value(i);
    }
};

// The outputs here hold no quoted cells except where a test says so.
CsvOutput readCsv(const ProcessResult& run, QChar separator) {
    CsvOutput csv;
    const QStringList lines = run.outLines();
    if (lines.isEmpty()) {
        ADD_FAILURE() << "no output";
        return csv;
    }
    csv.header = lines[0].split(separator);
    for (qsizetype i = 1; i < lines.size(); ++i)
        csv.rows << lines[i].split(separator);
    return csv;
}

// The results of `calc` for the same changes: a batch row is the same calculation.
QStringList calcRow(const QStringList& options) {
    const auto run = runProletnik(QStringList{"calc", "--format", "csv"} + options);
    // The ten results and the accepted spans; the warnings after them are calc's own column.
    return run.outLines().value(1).split(QLatin1Char(',')).mid(0, 13);
}

TEST(BatchCommand, OneBadRowDoesNotStopTheOthers) {
    const QByteArray input = "OuterDiameter,WallThickness,terrain,slope\n"
                             "0.1,0.004,0,3\n"
                             "0.1,abc,1,0\n"
                             "0.12,,2,\n";
    const auto run = runProletnik({"batch"}, input);
    EXPECT_EQ(run.exitCode, 1);
    const CsvOutput csv = readCsv(run, QLatin1Char(','));
    ASSERT_EQ(csv.header.size(), 4 + 10 + 3 + 2);
    EXPECT_EQ(csv.header.mid(0, 4),
              QStringList({"OuterDiameter", "WallThickness", "terrain", "slope"}));
    EXPECT_EQ(csv.header[4], QStringLiteral("PipeWeight"));
    EXPECT_EQ(csv.header[csv.header.size() - 2], QStringLiteral("errors"));
    EXPECT_EQ(csv.header.last(), QStringLiteral("warnings"));
    ASSERT_EQ(csv.rows.size(), 3);
    for (const auto& row : csv.rows)
        EXPECT_EQ(row.size(), csv.header.size()) << row.join(',').toStdString();

    EXPECT_EQ(csv.rows[0].mid(0, 4), QStringList({"0.1", "0.004", "0", "3"}));
    EXPECT_EQ(csv.rows[0].mid(4, 13),
              calcRow({"--set", "OuterDiameter=0.1", "--set", "WallThickness=0.004", "--terrain",
                       "0", "--slope", "3"}));
    EXPECT_EQ(csv.cell(0, "errors"), QString());

    EXPECT_EQ(csv.cell(1, "PipeWeight"), QString());
    EXPECT_EQ(csv.cell(1, "SpanEnd"), QString());
    EXPECT_EQ(csv.cell(1, "AcceptedSpan"), QString());
    EXPECT_EQ(csv.cell(1, "Governing"), QString());
    EXPECT_EQ(csv.cell(1, "errors"),
              QStringLiteral("WallThickness («Толщина стенки газопровода»): 'abc' — не число"));

    // Empty cells keep the defaults.
    EXPECT_EQ(csv.rows[2].mid(4, 13), calcRow({"--set", "OuterDiameter=0.12", "--terrain", "2"}));
    EXPECT_EQ(csv.cell(2, "errors"), QString());
}

// Every row starts from the defaults: a failing row shows no result of the
// row before it.
TEST(BatchCommand, NothingLeaksFromOneRowIntoTheNext) {
    const QByteArray input = "MaterialReliabilityFactor,SlopeFactor,terrain\n"
                             "1.15,1.5,2\n"
                             "0,,\n"
                             ",,\n";
    const auto run = runProletnik({"batch"}, input);
    EXPECT_EQ(run.exitCode, 1);
    const CsvOutput csv = readCsv(run, QLatin1Char(','));
    ASSERT_EQ(csv.rows.size(), 3);
    EXPECT_FALSE(csv.cell(0, "DesignResistance").isEmpty());
    EXPECT_EQ(csv.cell(1, "DesignResistance"), QString());
    EXPECT_EQ(csv.cell(1, "SpanStrength"), QString());
    EXPECT_EQ(csv.cell(1, "errors"),
              QStringLiteral("DesignResistance: Проверьте правильность исходных данных!; "
                             "SpanStrength: Не рассчитано: нет результата «Расчётное "
                             "сопротивление материала труб»."));
    EXPECT_EQ(csv.rows[1].mid(3, 13), calcRow({"--set", "MaterialReliabilityFactor=0"}));
    EXPECT_EQ(csv.rows[2].mid(3, 13), calcRow({}));
}

// An impossible pipe is one message in its row's errors; the other rows go on.
TEST(BatchCommand, AnImpossiblePipeRowCarriesItsMessage) {
    const QByteArray input = "OuterDiameter;WallThickness;OperatingPressure\n"
                             "0.089;0.05;\n"
                             "0.089;0.0032;12\n"
                             "0.108;0.004;\n";
    const auto run = runProletnik({"batch", "--format", "json"}, input);
    EXPECT_EQ(run.exitCode, 1);
    const QJsonArray rows = parseJson(run.out).array();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].toObject().value("errors").toArray(),
              QJsonArray({QStringLiteral("WallThickness: Значение поля «Толщина стенки "
                                         "газопровода» должно быть меньше половины наружного "
                                         "диаметра газопровода. Расчет не выполнен.")}));
    for (const auto& value : rows[0].toObject().value("results").toObject())
        EXPECT_TRUE(value.isNull());
    EXPECT_EQ(rows[1].toObject().value("errors").toArray(),
              QJsonArray({QStringLiteral(
                  "SpanStrength: Прочность трубы при рабочем давлении не обеспечена!")}));
    EXPECT_TRUE(rows[1].toObject().value("results").toObject().value("SpanStrength").isNull());
    EXPECT_TRUE(rows[1].toObject().value("results").toObject().value("SpanEnd").isString());
    EXPECT_TRUE(rows[2].toObject().value("errors").toArray().isEmpty());
}

TEST(BatchCommand, SemicolonFilesAreAnsweredWithSemicolons) {
    const QByteArray input = "outerdiameter;Slope\r\n0.159;10\r\n0,159;1\r\n";
    const auto run = runProletnik({"batch", "-"}, input);
    EXPECT_EQ(run.exitCode, 1);
    const CsvOutput csv = readCsv(run, QLatin1Char(';'));
    ASSERT_EQ(csv.header.size(), 2 + 10 + 3 + 2);
    EXPECT_EQ(csv.header[0], QStringLiteral("outerdiameter"));
    ASSERT_EQ(csv.rows.size(), 2);
    EXPECT_EQ(csv.rows[0].mid(2, 13), calcRow({"--set", "OuterDiameter=0.159", "--slope", "10"}));
    // The comma is no decimal separator, and needs no quotes with semicolons.
    EXPECT_EQ(csv.cell(1, "errors"),
              QStringLiteral("OuterDiameter («Наружный диаметр газопровода»): '0,159' — не число: "
                             "десятичный разделитель — точка"));
}

TEST(BatchCommand, CellsHoldingTheSeparatorAreQuoted) {
    const auto run = runProletnik({"batch"}, "OuterDiameter\n\"0,1\"\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(
        run.outLines().value(1),
        QStringLiteral("\"0,1\",,,,,,,,,,,,,,\"OuterDiameter («Наружный диаметр газопровода»): "
                       "'0,1' — не число: десятичный разделитель — точка\","));
}

TEST(BatchCommand, RaggedRowsAreReportedInTheirRow) {
    const QByteArray input = "OuterDiameter,WallThickness\n"
                             "0.1\n"
                             "0.1,0.004,7\n"
                             "0.1,0.004\n";
    const auto run = runProletnik({"batch"}, input);
    EXPECT_EQ(run.exitCode, 1);
    const CsvOutput csv = readCsv(run, QLatin1Char(','));
    ASSERT_EQ(csv.rows.size(), 3);
    EXPECT_EQ(csv.cell(0, "errors"),
              QStringLiteral("число ячеек в строке (1) не равно числу столбцов заголовка (2)"));
    EXPECT_EQ(csv.cell(1, "errors"),
              QStringLiteral("число ячеек в строке (3) не равно числу столбцов заголовка (2)"));
    EXPECT_EQ(csv.cell(0, "PipeWeight"), QString());
    EXPECT_EQ(csv.rows[0].size(), csv.header.size());
    EXPECT_EQ(csv.rows[1].mid(0, 2), QStringList({"0.1", "0.004"}));
    EXPECT_EQ(csv.cell(2, "errors"), QString());
    EXPECT_FALSE(csv.cell(2, "SpanEnd").isEmpty());
}

TEST(BatchCommand, RefusedFilesAndHeaders) {
    const struct {
        const char* input;
        const char* message;
    } cases[] = {
        {"", "вход пуст"},
        {"\n\n", "вход пуст"},
        {"Foo,Bar\n1,2\n", "неизвестный столбец 'Foo'"},
        {"OuterDiameter,Bar\n1,2\n", "неизвестный столбец 'Bar'"},
        {"OuterDiameter,IceThickness\n1,2\n",
         "IceThickness («Толщина слоя обледенения»): значение постоянно, 0.005"},
        {"TerrainFactor\n1\n", "задаются столбцом terrain"},
        {"OuterDiameter,\n1,\n", "у столбца 2 заголовка нет имени"},
        {"errors\n1\n", "неизвестный столбец 'errors'"},
        {"warnings\n1\n", "неизвестный столбец 'warnings'"},
        {"OuterDiameter,WallThickness,outerdiameter\n1,2,3\n",
         "строка 1: в заголовке дважды столбец 'outerdiameter' (столбцы 1 и 3)"},
        {"terrain;Terrain\n1;2\n", "в заголовке дважды столбец 'Terrain' (столбцы 1 и 2)"},
        {"\n\r\nOuterDiameter,OuterDiameter\n", "строка 3: в заголовке дважды"},
        {"\"Outer\nDiameter\"\n1\n", "неизвестный столбец 'Outer\\nDiameter'"},
        {"\"OuterDiameter\n1\n", "строка 1: кавычка имени в заголовке не закрыта"},
    };
    for (const auto& c : cases) {
        const auto run = runProletnik({"batch"}, c.input);
        EXPECT_EQ(run.exitCode, 2) << c.input;
        EXPECT_TRUE(run.out.isEmpty()) << c.input;
        EXPECT_NE(run.errText().find(c.message), std::string::npos) << c.input << run.errText();
    }
    const auto missing = runProletnik({"batch", "no/such/file.csv"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.errText().find("no/such/file.csv"), std::string::npos);
    EXPECT_EQ(runProletnik({"batch", "--format", "text"}, "OuterDiameter\n").exitCode, 2);
}

// RFC 4180: a quoted cell may hold line breaks and doubled quotes; lines may end with CR LF,
// LF or CR alone; the row's line is where its record begins.
TEST(BatchCommand, QuotedLineBreaksAndEveryLineEnd) {
    const QByteArray inputs[] = {
        "OuterDiameter,terrain\n0.1,1\n\"0.2\",\"2\"\n",
        "OuterDiameter,terrain\r\n0.1,1\r\n\"0.2\",\"2\"\r\n",
        "OuterDiameter,terrain\r0.1,1\r\"0.2\",\"2\"\r",
    };
    for (const QByteArray& input : inputs) {
        const auto run = runProletnik({"batch", "--format", "json"}, input);
        EXPECT_EQ(run.exitCode, 0) << run.errText();
        const QJsonArray rows = parseJson(run.out).array();
        ASSERT_EQ(rows.size(), 2) << input.toStdString();
        EXPECT_EQ(rows[1][QStringLiteral("line")].toInt(), 3);
        EXPECT_EQ(rows[1][QStringLiteral("input")][QStringLiteral("terrain")].toString(),
                  QStringLiteral("2"));
    }
    // A line break inside a quoted cell is the cell's: one row, refused for its value, and
    // the next record's line counts the break.
    const auto run = runProletnik({"batch", "--format", "json"},
                                  "OuterDiameter,terrain\n\"0.1\n\"\"x\"\"\",1\n0.2,2\n");
    EXPECT_EQ(run.exitCode, 1);
    const QJsonArray rows = parseJson(run.out).array();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][QStringLiteral("input")][QStringLiteral("OuterDiameter")].toString(),
              QStringLiteral("0.1\n\"x\""));
    EXPECT_EQ(rows[0][QStringLiteral("errors")][0].toString(),
              QStringLiteral("OuterDiameter («Наружный диаметр газопровода»): '0.1\\n\"x\"' — не "
                             "число"));
    EXPECT_EQ(rows[1][QStringLiteral("line")].toInt(), 4);
    EXPECT_TRUE(rows[1][QStringLiteral("errors")].toArray().isEmpty());
}

// A record without an end (a file of zero bytes, a quoted cell left open) is refused at its
// line once it passes 1 MiB: the program ends at once, the rows before it stand, and the JSON
// array is whole.
TEST(BatchCommand, AnOverlongRecordEndsTheBatchAtItsLine) {
    const auto zero = runProletnik({"batch", "/dev/zero"});
    if (QFile::exists(QStringLiteral("/dev/zero"))) {
        EXPECT_EQ(zero.exitCode, 2);
        EXPECT_NE(zero.errText().find("строка 1: запись длиннее 1 МиБ"), std::string::npos)
            << zero.errText();
    }
    const QByteArray input = "OuterDiameter\n0.1\n\n\"" + QByteArray(2 << 20, '7') + "\"\n0.2\n";
    for (const char* format : {"csv", "json"}) {
        const auto run = runProletnik({"batch", "--format", format}, input);
        EXPECT_EQ(run.exitCode, 2) << format;
        EXPECT_EQ(run.errText(),
                  "proletnik batch: строка 4: запись длиннее 1 МиБ (незакрытая кавычка ячейки "
                  "забирает все строки после неё); остаток входа не прочитан\n");
        if (std::string_view(format) == "json")
            EXPECT_EQ(parseJson(run.out).array().size(), 1);
        else
            EXPECT_EQ(run.outLines().size(), 2);
    }
}

// Cells quoted in messages are cut to 80 characters and show control characters as escapes.
TEST(BatchCommand, MessagesQuoteValuesShortAndEscaped) {
    const std::string name(500'000, 'N');
    const auto run = runProletnik({"batch"}, QByteArray::fromStdString(name + "\x01\n1\n"));
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_EQ(run.errText(), "proletnik batch: строка 1: в заголовке неизвестный столбец '" +
                                 std::string(80, 'N') +
                                 "…' (известны имена параметров, terrain и slope)\n");
    const auto value = runProletnik({"batch"}, "OuterDiameter\n\"1\r\x1b\t2\"\n");
    EXPECT_NE(value.outText().find("OuterDiameter («Наружный диаметр газопровода»): "
                                   "'1\\r\\x1B\\t2' — не число"),
              std::string::npos)
        << value.outText();
}

TEST(BatchCommand, HeaderOnlyGivesHeaderOnly) {
    const auto run = runProletnik({"batch"}, "OuterDiameter\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.outLines().size(), 1);
}

TEST(BatchCommand, ReadsANamedFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("cases.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("\xEF\xBB\xBFOuterDiameter\n0.089\n");
    file.close();
    const auto run = runProletnik({"batch", path});
    EXPECT_EQ(run.exitCode, 0) << run.errText();
    const CsvOutput csv = readCsv(run, QLatin1Char(','));
    EXPECT_EQ(csv.header.value(0), QStringLiteral("OuterDiameter"));
    EXPECT_EQ(csv.rows.value(0).mid(1, 13), calcRow({}));
}

TEST(BatchCommand, JsonRowsCarryInputsResultsAndErrors) {
    const QByteArray input = "OuterDiameter;MaterialReliabilityFactor\n0.1;1.15\n\n0.1;0\n0.1\n";
    const auto run = runProletnik({"batch", "--format", "json"}, input);
    EXPECT_EQ(run.exitCode, 1);
    const QJsonArray rows = parseJson(run.out).array();
    ASSERT_EQ(rows.size(), 3);
    const QJsonObject first = rows[0].toObject();
    EXPECT_EQ(first.value("line").toInt(), 2);
    EXPECT_EQ(first.value("input").toObject().value("OuterDiameter").toString(),
              QStringLiteral("0.1"));
    EXPECT_TRUE(first.value("results").toObject().value("SpanEnd").isString());
    EXPECT_EQ(first.value("results").toObject().value("Governing").toString(),
              QStringLiteral("SpanCondensate"));
    EXPECT_TRUE(first.value("errors").toArray().isEmpty());

    const QJsonObject second = rows[1].toObject();
    EXPECT_EQ(second.value("line").toInt(), 4); // the blank line is skipped, not renumbered
    EXPECT_TRUE(second.value("results").toObject().value("DesignResistance").isNull());
    EXPECT_TRUE(second.value("results").toObject().value("AcceptedSpan").isNull());
    EXPECT_EQ(
        second.value("errors").toArray(),
        QJsonArray({QStringLiteral("DesignResistance: Проверьте правильность исходных данных!"),
                    QStringLiteral("SpanStrength: Не рассчитано: нет результата «Расчётное "
                                   "сопротивление материала труб».")}));

    const QJsonArray raggedErrors = rows[2].toObject().value("errors").toArray();
    ASSERT_EQ(raggedErrors.size(), 1);
    EXPECT_EQ(raggedErrors[0].toString(),
              QStringLiteral("число ячеек в строке (1) не равно числу столбцов заголовка (2)"));
}

} // namespace
} // namespace proletnik::cli::testing

namespace proletnik::cli::testing {
namespace {

// Rows come out as their records go in, through a pipe and through a named pipe, while the
// writer still holds the input open: nothing waits for the input's end.
TEST(BatchCommand, RowsLeaveAsTheirRecordsArrive) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("rows"));
    const bool haveFifo = QProcess::execute(QStringLiteral("mkfifo"), {fifo}) == 0;
    for (const bool named : {false, true}) {
        if (named && !haveFifo) {
            std::printf("[  SKIPPED ] a named pipe: mkfifo cannot make one here\n");
            continue;
        }
        SCOPED_TRACE(named ? "a named pipe" : "standard input");
        QProcess process;
        process.start(QStringLiteral(PROLETNIK_BINARY),
                      {QStringLiteral("batch"), named ? fifo : QStringLiteral("-")});
        ASSERT_TRUE(process.waitForStarted(-1));
        QFile pipe(fifo);
        QIODevice* input = &process;
        if (named) {
            ASSERT_TRUE(pipe.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            input = &pipe;
        }
        QByteArray out;
        input->write("OuterDiameter\n0.1\n");
        if (named) pipe.flush();
        EXPECT_EQ(outputLines(process, out, 2).count('\n'), 2) << out.toStdString();
        EXPECT_TRUE(out.contains("\n0.1,")) << out.toStdString();
        input->write("0.2\n");
        EXPECT_EQ(outputLines(process, out, 3).count('\n'), 3) << out.toStdString();
        if (named)
            pipe.close();
        else
            process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(-1));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
}

} // namespace
} // namespace proletnik::cli::testing
