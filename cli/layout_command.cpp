// proletnik layout: the supports of a straight run between two fixed supports, from one
// calculation, and the drawing of the run.

#include "calc/input_plausibility.h"
#include "calc/real_to_text.h"
#include "cli/calculation_options.h"
#include "cli/cli_output.h"
#include "cli/command_line.h"
#include "cli/command_line_model.h"
#include "cli/layout_options.h"
#include "cli/step_failure_text.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
#include "report/drawing.h"
#include "report/support_layout_csv.h"
#include "support/support_layout.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cstring>

namespace proletnik::cli {

namespace {

constexpr std::string_view name = "layout";
constexpr std::string_view formats[] = {"text", "csv", "json"};
constexpr SubcommandOption options[] = {
    {.name = "length",
     .value = "L",
     .text = "the run's length between its two fixed supports, in metres",
     .required = true},
    DeltaTOption,
    InputOption,
    SetOption,
    TerrainOption,
    SlopeOption,
    {.name = "format", .value = "F", .text = "{choices}", .choices = formats},
    {.name = "plot",
     .value = "FILE",
     .text = "also draw the run to scale, its supports, spans and reactions, as SVG or PNG by "
             "FILE's extension"},
    {.name = "plot-size",
     .value = "WxH",
     .text = "the drawing's size in pixels (default 1600x800)"},
};
const QString plotOption = QStringLiteral("plot");
const QString plotSizeOption = QStringLiteral("plot-size");

// Characters, not bytes: the texts are Cyrillic.
std::size_t displayWidth(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

std::string columns(const std::vector<std::vector<std::string>>& table) {
    std::vector<std::size_t> widths;
    for (const auto& cells : table) {
        widths.resize(std::max(widths.size(), cells.size()), 0);
        for (std::size_t c = 0; c < cells.size(); ++c)
            widths[c] = std::max(widths[c], displayWidth(cells[c]));
    }
    std::string out;
    for (const auto& cells : table) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c) line.append("  ");
            line.append(cells[c]);
            if (c + 1 < cells.size()) line.append(widths[c] - displayWidth(cells[c]), ' ');
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out.append(line).append("\n");
    }
    return out;
}

std::string textOutput(const SupportLayout& run) {
    std::vector<std::vector<std::string>> summary{
        {"Длина участка L", millimetreText(run.length), "м"},
        {"Принятый пролёт", millimetreText(run.acceptedSpan), "м"},
        {"Средний пролёт l_m", millimetreText(run.middleSpan), "м"},
        {"Число средних пролётов n", std::to_string(run.middleSpanCount), ""},
        {"Крайний пролёт l_e = 0.8·l_m", millimetreText(run.endSpan), "м"},
        {"Вертикальная нагрузка qв", tenthText(run.verticalLoad), "Н/м"},
        {"Горизонтальная нагрузка qг", tenthText(run.horizontalLoad), "Н/м"},
        {"Наибольший изгибающий момент", tenthText(run.maxMoment.value), "Н·м",
         "на отметке " + millimetreText(run.maxMoment.position) + " м"},
    };
    if (run.elongation && run.temperatureRange)
        summary.push_back({"Температурное удлинение ΔL", tenthText(*run.elongation * 1000), "мм",
                           "при Δt = " + RealToText(*run.temperatureRange) + " °C"});
    std::string out = columns(summary);
    out.append("\n");
    std::vector<std::vector<std::string>> supports{{"№", "Отметка, м", "Опора", "Rв, Н", "Rг, Н"}};
    for (std::size_t i = 0; i < run.supports.size(); ++i) {
        const LayoutSupport& s = run.supports[i];
        supports.push_back({std::to_string(i + 1), millimetreText(s.position),
                            std::string(supportKindCaption(s.kind)), tenthText(s.vertical),
                            tenthText(s.horizontal)});
    }
    out.append(columns(supports));
    for (const auto& warning : run.warnings)
        out.append("предупреждение: ").append(warning).append("\n");
    return out;
}

// The calculation's warnings about its inputs come first, then the layout's own.
std::string jsonOutput(const SupportLayout& run, const std::vector<InputWarning>& inputWarnings) {
    QJsonArray spans;
    for (const double span : run.spans)
        spans.append(span);
    QJsonArray supports;
    for (const auto& s : run.supports) {
        QJsonObject support;
        support.insert(QStringLiteral("position"), s.position);
        support.insert(QStringLiteral("vertical"), s.vertical);
        support.insert(QStringLiteral("horizontal"), s.horizontal);
        support.insert(QStringLiteral("kind"), fromUtf8(supportKindName(s.kind)));
        supports.append(support);
    }
    QJsonObject moment;
    moment.insert(QStringLiteral("value"), run.maxMoment.value);
    moment.insert(QStringLiteral("position"), run.maxMoment.position);
    QJsonArray warnings;
    for (const auto& warning : inputWarnings)
        warnings.append(fromUtf8(warningText(warning)));
    for (const auto& warning : run.warnings)
        warnings.append(fromUtf8(warning));
    QJsonObject document;
    document.insert(QStringLiteral("length"), run.length);
    document.insert(QStringLiteral("middleSpan"), run.middleSpan);
    document.insert(QStringLiteral("endSpan"), run.endSpan);
    document.insert(QStringLiteral("spans"), spans);
    document.insert(QStringLiteral("supports"), supports);
    document.insert(QStringLiteral("maxMoment"), moment);
    document.insert(QStringLiteral("elongation"),
                    run.elongation ? QJsonValue(*run.elongation) : QJsonValue(QJsonValue::Null));
    document.insert(QStringLiteral("warnings"), warnings);
    return QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString();
}

std::optional<QSize> parsePlotSize(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    // Below this nothing can be read; above it an image needs more memory than is sensible.
    if (size.width() < 400 || size.height() < 250 || size.width() > 10000 || size.height() > 10000)
        return std::nullopt;
    return size;
}

// Drawing needs a QGuiApplication; without --plot the subcommand starts without one.
bool layoutDraws(int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) return false;
        if (std::strcmp(argv[i], "--plot") == 0 || std::strncmp(argv[i], "--plot=", 7) == 0)
            return true;
    }
    return false;
}

// The one value of an option given at most once, or the refusal.
Refusal singleValue(const QCommandLineParser& parser, const QString& option, QString& value) {
    const QStringList values = parser.values(option);
    if (values.size() > 1) return "--" + toUtf8(option) + " можно указать только один раз";
    value = values.value(0);
    return std::nullopt;
}

int runLayout(int argc, char** argv) {
    SubcommandParser parser(LayoutSubcommand);
    if (const auto exit = parser.parse(argc, argv)) return *exit;
    const QCommandLineParser& given = parser.parser();
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return usageError(name, "лишний аргумент " + inQuotes(toUtf8(extra.first())));

    std::optional<LayoutRequest> asked;
    if (auto refusal = readLayoutRequest(given, asked)) return usageError(name, *refusal);
    if (!asked)
        return usageError(name, "укажите длину участка между неподвижными опорами: --length L "
                                "(в метрах)");
    const LayoutRequest request = *asked;

    QString plotPath;
    if (auto refusal = singleValue(given, plotOption, plotPath)) return usageError(name, *refusal);
    if (given.isSet(plotOption)) {
        const QString suffix = plotPath.section(QLatin1Char('.'), -1).toLower();
        if (plotPath.isEmpty()) return usageError(name, "--plot: укажите имя файла чертежа");
        if (!plotPath.contains(QLatin1Char('.')) ||
            (suffix != QLatin1String("svg") && suffix != QLatin1String("png")))
            return usageError(name, "--plot: чертёж сохраняется как .svg или .png, а не " +
                                        inQuotes(toUtf8(plotPath)));
    }
    QSize plotSize = SupportLayoutDrawingDefaultSize;
    QString sizeText;
    if (auto refusal = singleValue(given, plotSizeOption, sizeText))
        return usageError(name, *refusal);
    if (given.isSet(plotSizeOption)) {
        const auto size = parsePlotSize(sizeText);
        if (!size)
            return usageError(name, "--plot-size: ШИРИНАxВЫСОТА в пикселях, от 400x250 до "
                                    "10000x10000, а не " +
                                        inQuotes(toUtf8(sizeText)));
        if (plotPath.isEmpty()) return usageError(name, "--plot-size нужен вместе с --plot FILE");
        plotSize = *size;
    }

    CommandLineModel model;
    if (const auto refusal = applyCalculationOptions(given, model))
        return usageError(name, *refusal);
    const std::vector<StepFailure> failures = model.calculation().run();
    if (const auto& refusal = model.calculation().lastRefusal())
        return usageError(name, refusalText(*refusal));
    for (const auto& failure : failures)
        printError(name, "ошибка: " + failureLine(failure));

    const LayoutAnswer answer =
        layOutSupports(request, model.results(), model.calculation().lastRunInputs());
    if (!answer.layout) {
        if (answer.requestRefused) return usageError(name, answer.refusal);
        printError(name, answer.refusal);
        return ExitFailure;
    }
    const SupportLayout& run = *answer.layout;
    // Outside JSON the calculation's warnings go where calc puts them, beside the answer.
    if (parser.choice("format") != "json")
        for (const auto& warning : model.calculation().lastWarnings())
            printError(name, "предупреждение: " + warningText(warning));
    if (parser.choice("format") == "json")
        writeOut(jsonOutput(run, model.calculation().lastWarnings()));
    else if (parser.choice("format") == "csv")
        writeOut(supportLayoutCsv(run));
    else
        writeOut(textOutput(run));

    if (!plotPath.isEmpty()) {
        if (const auto reason = drawing().saveSupportLayout(run, plotPath, plotSize)) {
            printError(name, "не удалось записать чертёж " + inQuotes(toUtf8(plotPath)) + ": " +
                                 toUtf8(*reason));
            return ExitFailure;
        }
    }
    return failures.empty() ? ExitSuccess : ExitFailure;
}

constexpr std::string_view helpExamples[] = {
    "proletnik layout --length 100 --delta-t 60 --plot run.svg",
};

} // namespace

const Subcommand LayoutSubcommand{
    .name = "layout",
    .summary = "The supports of a straight run of L metres between two fixed supports:\n"
               "equal middle spans within the accepted span, end spans of 80 %, the\n"
               "vertical and horizontal load on each support, the largest bending moment\n"
               "and, with --delta-t, the thermal elongation; --plot draws the run.\n",
    .examples = helpExamples,
    .description =
        "Runs the span calculation once, as calc does, and lays out the run: the fewest\n"
        "equal middle spans l_m not longer than the accepted span and two end spans of\n"
        "0.8·l_m, so that L = 2·l_e + n·l_m. The loads on the supports are those of a\n"
        "continuous beam, free to rotate over every support and without moment at its\n"
        "two ends, under qv = 1.1·PipeWeight + 1.1·GasWeight + 1.4·SnowWeight and\n"
        "qh = 1.2·WindLoad (ice is not included, as in the total design load). A run\n"
        "longer than the distance between fixed supports recommended for its diameter\n"
        "is laid out with a warning that names the rule and the fixed supports to add.\n"
        "Text shows lengths to the millimetre and forces to 0.1 N; csv and json the\n"
        "values in full, positions in metres from the first fixed support.\n",
    .options = options,
    .epilogue = "Exit status: 0 when the run was laid out from a calculation without errors,\n"
                "1 when a step failed, there is no accepted span to lay the run out with\n"
                "(the reason is printed) or the drawing could not be written, 2 when the\n"
                "command line, the pipe or a run of more than 10000 supports was refused.\n",
    .run = runLayout,
    .draws = layoutDraws,
};

} // namespace proletnik::cli
