// One language for the engineer: every refusal, warning and failed step the command line prints
// is Russian. What may stay Latin are the names a script matches (the program, subcommands,
// options, parameters, results, columns, formats) and the user's own text, which a message
// quotes between apostrophes.

#include "proletnik_process.h"

#include "calc/parameter_set.h"
#include "calc/span_formula.h"
#include "cli/subcommands.h"

#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <string>

namespace proletnik::cli::testing {
namespace {

QSet<QString> namesAScriptMatches() {
    QSet<QString> names{"proletnik",
                        "terrain",
                        "slope",
                        "errors",
                        "warnings",
                        "text",
                        "json",
                        "csv",
                        "doc",
                        "pdf",
                        "svg",
                        "png",
                        "UTF",
                        "JSON",
                        "MathParser",
                        "DISPLAY",
                        "WAYLAND_DISPLAY",
                        "AcceptedSpan",
                        "AcceptedEndSpan",
                        "Governing",
                        "Supports"};
    for (const auto& info : ParameterTable)
        names.insert(QString::fromUtf8(info.name.data(), static_cast<qsizetype>(info.name.size())));
    for (const auto& step : SpanFormulaTable)
        names.insert(QString::fromUtf8(step.name.data(), static_cast<qsizetype>(step.name.size())));
    for (const Subcommand* subcommand : Subcommands)
        names.insert(QString::fromUtf8(subcommand->name.data(),
                                       static_cast<qsizetype>(subcommand->name.size())));
    return names;
}

// The Latin words of a message line that are neither a name a script matches nor quoted text.
QStringList foreignWords(QString line, const QSet<QString>& names) {
    static const QRegularExpression quoted(QStringLiteral("'[^']*'"));
    static const QRegularExpression option(QStringLiteral("(^|\\s|\\(|\\[)--?[A-Za-z][A-Za-z-]*"));
    // A path names no word of the message, whichever separator the platform writes.
    static const QRegularExpression path(QStringLiteral("\\S*[/\\\\]\\S*"));
    static const QRegularExpression word(QStringLiteral("[A-Za-z_]{2,}"));
    line.remove(quoted).remove(option).remove(path);
    QStringList foreign;
    for (auto it = word.globalMatch(line); it.hasNext();) {
        const QString w = it.next().captured();
        if (!names.contains(w)) foreign << w;
    }
    return foreign;
}

TEST(MessageLanguage, EveryRefusalWarningAndFailedStepIsRussian) {
    QTemporaryDir dir;
    const auto file = [&dir](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(QString::fromUtf8(name)));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return f.fileName();
    };
    const QString badHeader = file("header.csv", "Foo,SnowLoad\n0.1,700\n");
    const QString ragged = file("ragged.csv", "0.1\n");
    const QString empty = file("empty.csv", "");
    const QString latin1 = file("latin1.txt", "\xe9");
    const QString batchRows =
        file("rows.csv", "OuterDiameter,WallThickness,terrain,OperatingPressure\n"
                         "0.1,abc,1,\n0.1,0.004,7,\n0.1\n89,0.004,,\n0.1,0.004,,3\n"
                         "0.1,0.004,,12\n0.1,1e400,,\n0.1,-,,\n");
    const QStringList cases[] = {
        {"calcc"},
        {"calc", "--bogus"},
        {"calc", "extra"},
        {"calc", "--format"},
        {"calc", "--help=1"},
        {"calc", "--format", "xml"},
        {"calc", "--set", "Foo=1"},
        {"calc", "--set", "OuterDiameter"},
        {"calc", "--set", "SnowLoad=0,089"},
        {"calc", "--set", "WallThickness=abc"},
        {"calc", "--set", "WallThickness=1e"},
        {"calc", "--set", "WallThickness="},
        {"calc", "--set", "WallThickness=1e400"},
        {"calc", "--set", "Gravity=10"},
        {"calc", "--set", "TerrainFactor=0.4"},
        {"calc", "--terrain", "3"},
        {"calc", "--slope", "x"},
        {"calc", "--set", "OuterDiameter=89"},
        {"calc", "--set", "WallThickness=3.2"},
        {"calc", "--set", "OuterDiameter=0"},
        {"calc", "--set", "WallThickness=0.05"},
        {"calc", "--set", "SnowLoad=-1"},
        {"calc", "--set", "OperatingPressure=3"},
        {"calc", "--set", "OperatingPressure=12"},
        {"calc", "--set", "MaterialReliabilityFactor=0"},
        {"calc", "--set", "SoilConditionFactor=0"},
        {"calc", "--set", "SnowLoad=-"},
        {"calc", "--save", ""},
        {"calc", "--input", ""},
        {"calc", "--input", dir.filePath("missing.prl")},
        {"calc", "--input", badHeader},
        {"supports", "89"},
        {"supports", "abc"},
        {"supports", "0.3"},
        {"supports", "0.1", "0.2"},
        {"batch", "a", "b"},
        {"batch", ""},
        {"batch", empty},
        {"batch", badHeader},
        {"batch", batchRows},
        {"batch", "--format", "json", batchRows},
        {"batch", dir.filePath("missing.csv")},
        {"table", "--sizes", badHeader},
        {"table", "--sizes", ragged},
        {"table", "--sizes", empty},
        {"table", "--sizes", ""},
        {"table", "--plot", "chart.pdf"},
        {"table", "--plot-size", "8x6"},
        {"table", "--set", "OperatingPressure=2"},
        {"table", "--format", "json", "--set", "OperatingPressure=2"},
        {"report", "--out", ""},
        {"report", "--set", "MaterialReliabilityFactor=0", "--out", dir.filePath("s.doc")},
        {"report", "--out", dir.path()},
        {"layout"},
        {"layout", "--length", "x"},
        {"layout", "--length", "60", "--set", "OuterDiameter=89"},
        {"eval"},
        {"eval", "--bogus"},
        {"eval", "--count", "x", "1"},
        {"eval", "--file"},
        {"eval", "--file", latin1},
        {"eval", "%1", "0,5"},
        {"eval", "1/0"},
    };
    const QSet<QString> names = namesAScriptMatches();
    for (const QStringList& words : cases) {
        const auto run = runProletnik(words);
        const std::string shown = words.join(QLatin1Char(' ')).toStdString();
        QStringList messages;
        for (const QString& line : QString::fromUtf8(run.err).split(QLatin1Char('\n'))) {
            // The list of subcommands after a mistyped one is the help, which is English.
            if (line.startsWith(QLatin1String("Usage:"))) break;
            if (!line.isEmpty()) messages << line;
        }
        // What a text answer, a CSV cell or a JSON string says of a failed step or a warning.
        static const QRegularExpression said(
            QStringLiteral("(ошибка: .*|предупреждение: .*|[A-Za-z]+: [А-ЯЁ«][^\"]*|"
                           "(?<=\"message\": \")[^\"]*)"));
        for (const QString& line : QString::fromUtf8(run.out).split(QLatin1Char('\n')))
            for (auto it = said.globalMatch(line); it.hasNext();)
                messages << it.next().captured();
        EXPECT_FALSE(messages.isEmpty()) << shown << ": no message at all";
        for (const QString& message : messages)
            EXPECT_EQ(foreignWords(message, names), QStringList())
                << shown << ": " << message.toStdString();
    }
}

} // namespace
} // namespace proletnik::cli::testing
