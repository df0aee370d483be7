#include "proletnik_process.h"

#include "calc/input_plausibility.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace proletnik::cli::testing {
namespace {

QJsonObject byName(const QJsonArray& array, const char* name) {
    for (const auto& item : array)
        if (item.toObject().value(QStringLiteral("name")).toString() == QLatin1String(name))
            return item.toObject();
    ADD_FAILURE() << "no entry " << name;
    return {};
}

TEST(CalcCommand, DefaultsGiveAllTenResults) {
    const auto run = runProletnik(words("calc --format json"));
    EXPECT_EQ(run.exitCode, 0) << run.errText();
    EXPECT_TRUE(run.err.isEmpty());
    const QJsonObject doc = parseJson(run.out).object();

    const struct {
        const char* name;
        double expected; // to four significant digits
    } results[] = {
        {"PipeWeight", 66.42},       {"GasWeight", 0.0002047}, {"SnowWeight", 24.92},
        {"IceWeight", 13.04},        {"WindLoad", 24.75},      {"TotalDesignLoad", 137.7},
        {"DesignResistance", 173.9}, {"SpanStrength", 12.22},  {"SpanCondensate", 6.495},
        {"SpanEnd", 5.196},
    };
    const QJsonArray resultArray = doc.value(QStringLiteral("results")).toArray();
    ASSERT_EQ(resultArray.size(), 10);
    for (const auto& r : results) {
        const QJsonObject result = byName(resultArray, r.name);
        const double value = result.value(QStringLiteral("value")).toDouble();
        EXPECT_NEAR(value / r.expected, 1.0, 5e-4) << r.name;
        EXPECT_FALSE(result.value(QStringLiteral("caption")).toString().isEmpty()) << r.name;
        EXPECT_FALSE(result.value(QStringLiteral("text")).toString().isEmpty()) << r.name;
    }
    const QJsonObject pipeWeight = byName(resultArray, "PipeWeight");
    EXPECT_EQ(pipeWeight.value(QStringLiteral("text")).toString(),
              QStringLiteral("66.4241190039315"));
    EXPECT_EQ(pipeWeight.value(QStringLiteral("caption")).toString(),
              QStringLiteral("Собственный вес единицы длины газопровода"));
    EXPECT_EQ(byName(resultArray, "SpanEnd").value(QStringLiteral("unit")).toString(),
              QStringLiteral("м"));

    const QJsonArray parameters = doc.value(QStringLiteral("parameters")).toArray();
    ASSERT_EQ(parameters.size(), 24);
    const QJsonObject diameter = byName(parameters, "OuterDiameter");
    EXPECT_EQ(diameter.value(QStringLiteral("text")).toString(), QStringLiteral("0.089"));
    EXPECT_DOUBLE_EQ(diameter.value(QStringLiteral("value")).toDouble(), 0.089);
    EXPECT_EQ(byName(parameters, "SlopeFactor").value(QStringLiteral("text")).toString(),
              QStringLiteral("1.2"));

    EXPECT_TRUE(doc.value(QStringLiteral("errors")).toArray().isEmpty());
    const QJsonObject support = doc.value(QStringLiteral("support")).toObject();
    EXPECT_EQ(support.value(QStringLiteral("band")).toInt(-1), 2);
    EXPECT_TRUE(support.value(QStringLiteral("warning")).isNull());
}

// A failing step is reported, its result is absent, and the run goes on.
TEST(CalcCommand, FailingStepsAreReportedWithTheOtherResults) {
    const auto run = runProletnik(words("calc --set MaterialReliabilityFactor=0 --format json"));
    EXPECT_EQ(run.exitCode, 1);
    const QJsonObject doc = parseJson(run.out).object();
    const QJsonArray results = doc.value(QStringLiteral("results")).toArray();
    for (const char* absent : {"DesignResistance", "SpanStrength"}) {
        const QJsonObject result = byName(results, absent);
        EXPECT_TRUE(result.value(QStringLiteral("value")).isNull()) << absent;
        EXPECT_EQ(result.value(QStringLiteral("text")).toString(), QString()) << absent;
    }
    for (const char* present : {"PipeWeight", "TotalDesignLoad", "SpanCondensate", "SpanEnd"})
        EXPECT_TRUE(byName(results, present).value(QStringLiteral("value")).isDouble()) << present;

    // The design resistance fails on its own formula; the strength span only for want of it.
    const QJsonArray errors = doc.value(QStringLiteral("errors")).toArray();
    ASSERT_EQ(errors.size(), 2);
    const struct {
        int step;
        const char* name;
        bool ownPosition;
        const char* reason;
        const char* message;
    } expected[] = {
        {6, "DesignResistance", true, "ошибка вычисления в позиции 6",
         "Проверьте правильность исходных данных!"},
        {7, "SpanStrength", false, "нужен результат DesignResistance, он не рассчитан",
         "Не рассчитано: нет результата «Расчётное сопротивление материала труб»."},
    };
    for (int i = 0; i < 2; ++i) {
        const QJsonObject error = errors[i].toObject();
        EXPECT_EQ(error.value(QStringLiteral("step")).toInt(), expected[i].step);
        EXPECT_EQ(error.value(QStringLiteral("name")).toString(), QLatin1String(expected[i].name));
        EXPECT_EQ(error.value(QStringLiteral("kind")).toString(), QStringLiteral("Calculation"));
        EXPECT_EQ(error.value(QStringLiteral("position")).toInt(-2) >= 0, expected[i].ownPosition);
        EXPECT_EQ(error.value(QStringLiteral("reason")).toString(),
                  QString::fromUtf8(expected[i].reason));
        EXPECT_EQ(error.value(QStringLiteral("message")).toString(),
                  QString::fromUtf8(expected[i].message));
    }
}

// A script reads no span that is not one: each failing span is absent and says why.
TEST(CalcCommand, SpansThatAreNoSpansFail) {
    const struct {
        const char* arguments;
        const char* lines; // the error lines, in order
    } cases[] = {
        {"--set OperatingPressure=12",
         "ошибка: шаг 7 SpanStrength: одно давление газа достигает расчётного сопротивления: "
         "Прочность трубы при рабочем давлении не обеспечена!\n"},
        {"--set OperatingPressure=20",
         "ошибка: шаг 7 SpanStrength: одно давление газа достигает расчётного сопротивления: "
         "Прочность трубы при рабочем давлении не обеспечена!\n"},
        {"--set SoilConditionFactor=0",
         "ошибка: шаг 7 SpanStrength: пролёт не больше нуля: "
         "Проверьте правильность исходных данных!\n"
         "ошибка: шаг 8 SpanCondensate: пролёт не больше нуля: "
         "Проверьте правильность исходных данных!\n"
         "ошибка: шаг 9 SpanEnd: нужен результат SpanCondensate, он не рассчитан: Не рассчитано: "
         "нет "
         "результата «Максимальный пролёт газопровода, в котором возможно образование "
         "конденсата».\n"},
    };
    for (const auto& c : cases) {
        const auto run = runProletnik(QStringList{QStringLiteral("calc")} + words(c.arguments));
        EXPECT_EQ(run.exitCode, 1) << c.arguments;
        const std::string out = run.outText();
        const auto errors = out.find("ошибка: ");
        ASSERT_NE(errors, std::string::npos) << out;
        EXPECT_EQ(out.substr(errors), c.lines) << c.arguments;
        // The strength span has no value on its line.
        EXPECT_NE(out.find("(статический плюс ветровая нагрузка)\t\tм\n"), std::string::npos)
            << out;
    }
}

TEST(CalcCommand, TextFormatListsResultsThenFailingSteps) {
    const auto run = runProletnik(words("calc --set MaterialReliabilityFactor=0"));
    EXPECT_EQ(run.exitCode, 1);
    const QStringList lines = run.outLines();
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[0],
              QStringLiteral("Собственный вес единицы длины газопровода\t66.4241190039315\tНм"));
    EXPECT_EQ(lines[6], QStringLiteral("Расчётное сопротивление материала труб\t\tМпа"));
    // Without a strength span there is no accepted span.
    EXPECT_EQ(lines[10], QStringLiteral("Принятый пролёт между промежуточными опорами\t\tм"));
    EXPECT_EQ(lines[11], QStringLiteral("Принятый крайний пролёт\t\tм"));
    EXPECT_EQ(lines[12], QStringLiteral("Определяющее условие\t"));
    // Nor the reference values of dynamic stability, which refer to it.
    EXPECT_EQ(lines[13],
              QStringLiteral("Первая собственная частота принятого пролёта (справочно)\t\tГц"));
    EXPECT_EQ(lines[14], QStringLiteral("Критическая скорость ветра (справочно)\t\tм/с"));
    EXPECT_EQ(lines[15], QStringLiteral("Динамическая устойчивость не проверялась: требуется для "
                                        "открытых участков трассы"));
    EXPECT_TRUE(lines[16].contains(QStringLiteral("DesignResistance"))) << lines[16].toStdString();
    EXPECT_TRUE(lines[17].contains(QStringLiteral("SpanStrength"))) << lines[17].toStdString();
}

TEST(CalcCommand, CsvFormatIsAHeaderAndOneRow) {
    const auto run = runProletnik(words("calc --format csv --set MaterialReliabilityFactor=0"));
    EXPECT_EQ(run.exitCode, 1); // the design resistance divides by zero, the strength span needs it
    const QStringList lines = run.outLines();
    ASSERT_EQ(lines.size(), 2);
    const QStringList header = lines[0].split(QLatin1Char(','));
    const QStringList row = lines[1].split(QLatin1Char(','));
    ASSERT_EQ(header.size(), 16);
    ASSERT_EQ(row.size(), 16);
    EXPECT_EQ(header[0], QStringLiteral("PipeWeight"));
    EXPECT_EQ(header[9], QStringLiteral("SpanEnd"));
    EXPECT_EQ(header.mid(10), QStringList({"AcceptedSpan", "AcceptedEndSpan", "Governing",
                                           "NaturalFrequency", "CriticalWindSpeed", "warnings"}));
    EXPECT_EQ(row[0], QStringLiteral("66.4241190039315"));
    EXPECT_EQ(row[header.indexOf(QStringLiteral("DesignResistance"))], QString());
    EXPECT_EQ(row[header.indexOf(QStringLiteral("SpanStrength"))], QString());
    EXPECT_EQ(row.mid(10), QStringList({"", "", "", "", "", ""}));
}

// The changes apply as choices and typing would: the choices first, then the typed texts.
TEST(CalcCommand, ChangesApplyAsChoicesThenTyping) {
    const struct {
        const char* arguments;
        const char* parameter;
        const char* text;
    } cases[] = {
        {"--set SlopeFactor=1.5 --slope 3", "SlopeFactor", "1.5"},
        {"--slope 3 --set SlopeFactor=1.5", "SlopeFactor", "1.5"},
        {"--slope=5", "SlopeFactor", "2.00"},
        {"--slope 0", "SlopeFactor", "1.00"},
        {"--terrain 2", "TerrainFactor", "0.4"},
        {"--terrain 2", "WindPulsationFactor", "1.78"},
        {"--terrain 0", "WindPulsationFactor", "0.85"},
        {"--set outerdiameter=0.12", "OuterDiameter", "0.12"},
        {"--set OuterDiameter=0.1 --set WallThickness=0.004", "OuterDiameter", "0.1"},
        {"--set SnowLoad=1E3", "SnowLoad", "1E3"},
    };
    for (const auto& c : cases) {
        const auto run =
            runProletnik(QStringList{QStringLiteral("calc"), QStringLiteral("--format"),
                                     QStringLiteral("json")} +
                         words(c.arguments));
        EXPECT_EQ(run.exitCode, 0) << c.arguments << ": " << run.errText();
        const QJsonArray parameters =
            parseJson(run.out).object().value(QStringLiteral("parameters")).toArray();
        EXPECT_EQ(byName(parameters, c.parameter).value(QStringLiteral("text")).toString(),
                  QString::fromUtf8(c.text))
            << c.arguments;
    }
}

TEST(CalcCommand, TheSupportFollowsTheOuterDiameter) {
    const auto run = runProletnik(words("calc --format json --set OuterDiameter=0.3"));
    EXPECT_EQ(run.exitCode, 0); // the calculation itself succeeded
    const QJsonObject support =
        parseJson(run.out).object().value(QStringLiteral("support")).toObject();
    EXPECT_TRUE(support.value(QStringLiteral("band")).isNull());
    EXPECT_DOUBLE_EQ(support.value(QStringLiteral("diameter")).toDouble(), 0.3);
    EXPECT_EQ(support.value(QStringLiteral("warning")).toString(),
              QStringLiteral("Это слишком большой димаетр газопровода! Измените параметр!"));
}

// Refused input: nothing on stdout, one line on stderr naming what was wrong.
TEST(CalcCommand, BadInputIsRefusedNamingIt) {
    const struct {
        QStringList arguments;
        const char* message; // a part of the stderr line
    } cases[] = {
        {{"--set", "Foo=1"}, "неизвестный параметр 'Foo'"},
        {{"--set", "OuterDiameter=0,089"},
         "OuterDiameter («Наружный диаметр газопровода»): '0,089' — не число: десятичный "
         "разделитель — точка"},
        {{"--set", "SnowLoad=0,089"},
         "SnowLoad («Нормативная снеговая нагрузка»): '0,089' — не число: десятичный "
         "разделитель — точка"},
        {{"--set", "WallThickness=abc"},
         "WallThickness («Толщина стенки газопровода»): 'abc' — не число"},
        {{"--set", "OuterDiameter=1e"},
         "OuterDiameter («Наружный диаметр газопровода»): '1e' — незаконченное число"},
        {{"--set", "WallThickness=-"}, "WallThickness («Толщина стенки газопровода»): '-' — "},
        {{"--set", "WallThickness= 1"}, "(«Толщина стенки газопровода»): ' 1' — не число"},
        {{"--set", "OuterDiameter="}, "(«Наружный диаметр газопровода»): пустой текст — не число"},
        {{"--set", "OuterDiameter=1e400"}, "'1e400' — слишком большое число"},
        {{"--set", "OuterDiameter"}, "ИМЯ=ТЕКСТ"},
        {{"--set", "IceThickness=0.01"},
         "IceThickness («Толщина слоя обледенения»): значение постоянно, 0.005"},
        {{"--set", "ElasticModulus=1"}, "ElasticModulus («Модуль упругости материала труб»)"},
        {{"--set", "TerrainFactor=0.4"},
         "TerrainFactor и WindPulsationFactor задаются ключом --terrain"},
        {{"--set", "windpulsationfactor=1"}, "задаются ключом --terrain"},
        {{"--terrain", "3"}, "в списке типов местности нет строки '3'"},
        {{"--terrain", "-1"}, "в списке типов местности нет строки '-1'"},
        {{"--slope", "11"}, "в списке уклонов нет строки '11'"},
        {{"--slope", "1.0"}, "в списке уклонов нет строки '1.0'"},
        {{"--slope"}, "--slope"},
        {{"--set"}, "--set"},
        {{"--bogus"}, "bogus"},
        {{"--format", "xml"}, "xml"},
        {{"leftover"}, "лишний аргумент 'leftover'"},
        // A refusal after good changes still refuses the whole command.
        {{"--set", "OuterDiameter=0.1", "--set", "WallThickness=x"},
         "WallThickness («Толщина стенки газопровода»): 'x'"},
        // Millimetres typed for metres: refused, with the value meant.
        {{"--set", "OuterDiameter=89"},
         "proletnik calc: OuterDiameter: Наружный диаметр газопровода задаётся в метрах: 89 м "
         "вне 0,010–1,420 м. Возможно, 0,089 м?\n"},
        {{"--set", "OuterDiameter=89", "--set", "WallThickness=3.2"},
         "OuterDiameter: Наружный диаметр газопровода задаётся в метрах: 89 м"},
        {{"--set", "WallThickness=3.2"},
         "proletnik calc: WallThickness: Толщина стенки газопровода задаётся в метрах: 3,2 м вне "
         "0,0005–0,1 м. Возможно, 0,0032 м?\n"},
        // An impossible pipe is refused before the first step.
        {{"--set", "WallThickness=0"},
         "proletnik calc: WallThickness: Значение поля «Толщина стенки газопровода» не может "
         "быть равно нулю. Расчет не выполнен."},
        {{"--set", "OuterDiameter=0"}, "OuterDiameter: Значение поля «Наружный диаметр"},
        {{"--set", "WallThickness=0.05"},
         "WallThickness: Значение поля «Толщина стенки газопровода» должно быть меньше "
         "половины наружного диаметра газопровода."},
        {{"--set", "OperatingPressure=-1", "--format", "json"},
         "OperatingPressure: Значение поля «Рабочее давление в газопроводе» не может быть "
         "отрицательным."},
        {{"--set", "SnowLoad=-700", "--format", "csv"}, "SnowLoad: Значение поля"},
    };
    for (const auto& c : cases) {
        const auto run = runProletnik(QStringList{QStringLiteral("calc")} + c.arguments);
        const std::string shown = c.arguments.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_TRUE(run.out.isEmpty()) << shown << ": " << run.outText();
        EXPECT_NE(run.errText().find(c.message), std::string::npos)
            << shown << ": " << run.errText();
        EXPECT_EQ(run.err.count('\n'), 1) << shown << ": " << run.errText();
    }
}

// Above SP 62.13330's 1.2 MPa the results are given and warned about: on stderr beside the
// text, as "warnings" in JSON and CSV; the exit status stays that of the steps.
TEST(CalcCommand, APressureOutsideTheCodesScopeIsWarnedAbout) {
    const std::string warning =
        "OperatingPressure: Значение поля «Рабочее давление в газопроводе» 1,5 МПа больше 1,2 "
        "МПа: СП 62.13330 «Газораспределительные системы» распространяется на газопроводы "
        "природного газа давлением до 1,2 МПа включительно.";
    const auto text = runProletnik(words("calc --set OperatingPressure=1.5"));
    EXPECT_EQ(text.exitCode, 0) << text.errText();
    EXPECT_EQ(text.errText(), "proletnik calc: предупреждение: " + warning + "\n");
    EXPECT_NE(text.outText().find("Принятый пролёт между промежуточными опорами\t6."),
              std::string::npos)
        << text.outText();

    const auto json = runProletnik(words("calc --set OperatingPressure=1.5 --format json"));
    EXPECT_EQ(json.exitCode, 0);
    EXPECT_TRUE(json.err.isEmpty()) << json.errText();
    const QJsonArray warnings = parseJson(json.out).object().value("warnings").toArray();
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_EQ(warnings[0].toObject().value("name").toString(), "OperatingPressure");
    EXPECT_EQ(warnings[0].toObject().value("caption").toString(),
              QStringLiteral("Рабочее давление в газопроводе"));
    EXPECT_EQ(warningText({Parameter::OperatingPressure,
                           warnings[0].toObject().value("message").toString().toStdString()}),
              warning);

    const auto csv = runProletnik(words("calc --set OperatingPressure=1.5 --format csv"));
    EXPECT_EQ(csv.exitCode, 0);
    // The last cell, quoted for the commas of its numbers.
    EXPECT_TRUE(csv.outLines().value(1).endsWith(",\"" + QString::fromStdString(warning) + "\""))
        << csv.outText();

    // 1.2 MPa itself is within the code's scope.
    for (const char* format : {"text", "json", "csv"}) {
        const auto within =
            runProletnik(QStringList{"calc", "--set", "OperatingPressure=1.2", "--format", format});
        EXPECT_EQ(within.exitCode, 0) << format;
        EXPECT_TRUE(within.err.isEmpty()) << format << ": " << within.errText();
        EXPECT_EQ(within.outText().find("OperatingPressure:"), std::string::npos) << format;
    }
}

// Dynamic stability is not part of the accepted span: calc says so, gives the reference values
// of the default pipe (5.79057 Hz, 2.57681 m/s by hand: docs/guide.md), and --route walls says
// the check is not required.
TEST(CalcCommand, TheThirdConditionIsAccountedFor) {
    const auto text = runProletnik(words("calc"));
    ASSERT_EQ(text.exitCode, 0);
    const QStringList lines = text.outLines();
    EXPECT_EQ(lines.value(3), QStringLiteral("Вес обледенения на единицу длины газопровода\t"
                                             "13.0364471231158\tНм\tсправочно: в суммарную "
                                             "нагрузку не входит"));
    EXPECT_TRUE(lines.contains(QStringLiteral(
        "Первая собственная частота принятого пролёта (справочно)\t5.79057418223052\tГц")))
        << text.outText();
    EXPECT_TRUE(lines.contains(
        QStringLiteral("Критическая скорость ветра (справочно)\t2.57680551109258\tм/с")));
    EXPECT_EQ(lines.last(), QStringLiteral("Динамическая устойчивость не проверялась: требуется "
                                           "для открытых участков трассы"));

    const auto walls = runProletnik(words("calc --route walls"));
    ASSERT_EQ(walls.exitCode, 0);
    EXPECT_EQ(walls.outLines().last(),
              QStringLiteral("Динамическая устойчивость не проверялась: для газопроводов, "
                             "проложенных вдоль стен зданий и сооружений, не требуется"));

    const auto json = runProletnik(words("calc --route walls --format json"));
    const QJsonObject stability = parseJson(json.out).object().value("dynamicStability").toObject();
    EXPECT_EQ(stability.value("route").toString(), "walls");
    EXPECT_FALSE(stability.value("required").toBool(true));
    EXPECT_EQ(stability.value("strouhalNumber").toDouble(), 0.2);
    EXPECT_NEAR(stability.value("naturalFrequency")["value"].toDouble(), 5.79057418223052, 1e-12);
    EXPECT_NEAR(stability.value("criticalWindSpeed")["value"].toDouble(), 2.57680551109258, 1e-12);

    const auto csv = runProletnik(words("calc --format csv"));
    const QStringList header = csv.outLines().value(0).split(QLatin1Char(','));
    const QStringList row = csv.outLines().value(1).split(QLatin1Char(','));
    EXPECT_EQ(row.value(header.indexOf("NaturalFrequency")), "5.79057418223052");
    EXPECT_EQ(row.value(header.indexOf("CriticalWindSpeed")), "2.57680551109258");

    // The route is a choice of two, given once; it applies after the --input file.
    const auto bad = runProletnik(words("calc --route wall"));
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_EQ(bad.errText(), "proletnik calc: --route: допустимо open, walls, а не 'wall'\n");
    const auto twice = runProletnik(words("calc --route walls --route open"));
    EXPECT_EQ(twice.exitCode, 2);
    EXPECT_TRUE(twice.out.isEmpty());
}

} // namespace
} // namespace proletnik::cli::testing
