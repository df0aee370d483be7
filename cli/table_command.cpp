// proletnik table: the calculation for a list of pipe sizes, and the chart of its spans.

#include "cli/calculation_options.h"
#include "cli/cli_output.h"
#include "cli/command_line.h"
#include "cli/command_line_model.h"
#include "cli/input_file.h"
#include "cli/row_writer.h"
#include "cli/span_table_output.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
#include "report/drawing.h"
#include "report/span_table_csv.h"

#include <QRegularExpression>

#include <cstring>
#include <memory>
#include <optional>

namespace proletnik::cli {

namespace {

constexpr std::string_view formats[] = {"text", "csv", "json"};
constexpr SubcommandOption options[] = {
    {.name = "sizes",
     .value = "FILE",
     .text = "a CSV of OuterDiameter,WallThickness in metres (- for stdin) instead of the "
             "built-in list of 13 common steel gas pipes from 57x3 to 530x10 mm"},
    InputOption,
    SetOption,
    TerrainOption,
    SlopeOption,
    RouteOption,
    {.name = "format", .value = "F", .text = "{choices}", .choices = formats},
    {.name = "plot",
     .value = "FILE",
     .text = "also draw the strength, condensate, end and accepted spans against the outer "
             "diameter, as SVG or PNG by FILE's extension"},
    {.name = "plot-size", .value = "WxH", .text = "the chart's size in pixels (default 1600x1000)"},
};

const QString sizesOption = QStringLiteral("sizes");
const QString plotOption = QStringLiteral("plot");
const QString plotSizeOption = QStringLiteral("plot-size");

// A chart 10 000 pixels wide shows no more sizes apart than this.
constexpr std::size_t MaximumChartSizes = 10000;

std::optional<QSize> parsePlotSize(const QString& text) {
    static const QRegularExpression pattern(QStringLiteral("^(\\d{1,5})[xX](\\d{1,5})$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QSize size(match.captured(1).toInt(), match.captured(2).toInt());
    // Below this nothing can be read; above it an image needs more memory than is sensible.
    if (size.width() < 200 || size.height() < 150 || size.width() > 10000 || size.height() > 10000)
        return std::nullopt;
    return size;
}

// Drawing needs a QGuiApplication; the other subcommands start without one.
bool tableDraws(int argc, char** argv) {
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0) return false;
        if (std::strcmp(argv[i], "--plot") == 0 || std::strncmp(argv[i], "--plot=", 7) == 0)
            return true;
    }
    return false;
}

int runTable(int argc, char** argv) {
    SubcommandParser parser(TableSubcommand);
    if (const auto exit = parser.parse(argc, argv)) return *exit;
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return usageError("table", "лишний аргумент " + inQuotes(toUtf8(extra.first())));

    QString plotPath;
    QSize plotSize = SpanChartDefaultSize;
    if (parser.parser().isSet(plotOption)) {
        plotPath = parser.parser().values(plotOption).last();
        const QString suffix = plotPath.section(QLatin1Char('.'), -1).toLower();
        if (plotPath.isEmpty()) return usageError("table", "--plot: не задано имя файла");
        if (!plotPath.contains(QLatin1Char('.')) ||
            (suffix != QLatin1String("svg") && suffix != QLatin1String("png")))
            return usageError("table", "--plot: график записывается как .svg или .png, а не " +
                                           inQuotes(toUtf8(plotPath)));
    }
    if (parser.parser().isSet(plotSizeOption)) {
        const QString text = parser.parser().values(plotSizeOption).last();
        const auto size = parsePlotSize(text);
        if (!size)
            return usageError("table", "--plot-size: нужно ШИРИНАxВЫСОТА в пикселях, от "
                                       "200x150 до 10000x10000, а не " +
                                           inQuotes(toUtf8(text)));
        if (plotPath.isEmpty()) return usageError("table", "--plot-size нужен ключ --plot ФАЙЛ");
        plotSize = *size;
    }

    CommandLineModel model;
    if (const auto refusal = applyCalculationOptions(parser.parser(), model))
        return usageError("table", *refusal);

    // The sizes come one at a time, from the file or the built-in list, and each row leaves as
    // soon as it is calculated: a table of any length is written in the same small memory.
    std::unique_ptr<InputFile> sizesFile;
    std::optional<SizeReader> sizesReader;
    std::string sizesName;
    if (parser.parser().isSet(sizesOption)) {
        const QString name = parser.parser().values(sizesOption).last();
        if (name.isEmpty()) return usageError("table", "--sizes: не задано имя файла");
        std::string refusal;
        sizesFile = InputFile::open(name, InputFile::Pace::ByLine, refusal);
        if (!sizesFile) return usageError("table", refusal);
        sizesName = toUtf8(name);
        sizesReader.emplace(*sizesFile);
    }
    std::size_t builtIn = 0;
    const auto nextSize = [&](SizeLine& line) {
        if (sizesReader) return sizesReader->next(line);
        if (builtIn == CommonPipeSizes.size()) return SizeReader::Status::End;
        const PipeSize& size = CommonPipeSizes[builtIn++];
        line = {0, std::string(size.outerDiameter), std::string(size.wallThickness), {}};
        return SizeReader::Status::Size;
    };
    // A file that cannot be used from its start is refused before anything is written.
    SizeLine line;
    SizeReader::Status status = nextSize(line);
    if (status == SizeReader::Status::Refused)
        return usageError("table", sizesName + ": " + sizesReader->refusal());
    if (status == SizeReader::Status::End)
        return usageError("table", sizesName + ": " + noSizesRefusal());

    SpanTable table(SpanTableInputs::capture(model.parameters(), model.selectors()));
    const SpanTableFormat format = parser.format() == "json"  ? SpanTableFormat::Json
                                   : parser.format() == "csv" ? SpanTableFormat::Csv
                                                              : SpanTableFormat::Text;
    const bool eachRow = sizesFile && sizesFile->interactive();
    const auto writer =
        makeSpanTableWriter(format, table.inputs(), eachRow ? 1 : SpanTableTextBlockRows);
    RowWriter out(standardOutput(), eachRow);
    writer->begin(out.buffer());
    bool written = out.rowDone();

    // The chart needs every point at once: it keeps only what it draws, and no more sizes than
    // it could show apart.
    std::vector<SpanTableRow> chartRows;
    std::size_t sizeCount = 0;
    bool allSucceeded = true;
    int exitCode = ExitSuccess;
    while (written && status == SizeReader::Status::Size) {
        SpanTableRow row;
        if (line.refusal.empty()) {
            row = table.calculate(line.outerDiameter, line.wallThickness);
        } else {
            row.outerDiameterText = line.outerDiameter;
            row.wallThicknessText = line.wallThickness;
            row.refusals.push_back("строка " + std::to_string(line.lineNumber) + ": " +
                                   line.refusal);
        }
        allSucceeded &= row.succeeded();
        writer->row(out.buffer(), row);
        written = out.rowDone();
        if (!plotPath.isEmpty() && ++sizeCount <= MaximumChartSizes) {
            SpanTableRow& point = chartRows.emplace_back();
            point.outerDiameter = row.outerDiameter;
            point.results = row.results;
            point.accepted = row.accepted;
        }
        status = nextSize(line);
        if (status == SizeReader::Status::Refused) {
            printError("table", sizesName + ": " + sizesReader->refusal() +
                                    "; остальная часть файла не прочитана");
            exitCode = ExitUsage;
        }
    }
    writer->end(out.buffer());
    if (!out.finish() || !written) return ExitFailure;
    if (exitCode != ExitSuccess) return exitCode;

    if (!plotPath.isEmpty()) {
        if (sizeCount > MaximumChartSizes) {
            printError("table",
                       "график " + inQuotes(toUtf8(plotPath)) + " не нарисован: размеров " +
                           std::to_string(sizeCount) + ", а на графике различимы не больше " +
                           std::to_string(MaximumChartSizes) + "; таблица выведена целиком");
            return ExitFailure;
        }
        if (const auto reason = drawing().saveSpanChart(chartRows, plotPath, plotSize)) {
            printError("table",
                       "график " + inQuotes(toUtf8(plotPath)) + " не записан: " + toUtf8(*reason));
            return ExitFailure;
        }
    }
    return allSucceeded ? ExitSuccess : ExitFailure;
}

constexpr std::string_view helpExamples[] = {
    "proletnik table --terrain 0 --plot spans.svg",
};

} // namespace

const Subcommand TableSubcommand{
    .name = "table",
    .summary = "One calculation per pipe size (a built-in list of 13 common steel gas\n"
               "pipes from 57 to 530 mm, or a CSV of OuterDiameter,WallThickness), with\n"
               "the accepted spans and the support row of each; --plot draws the spans\n"
               "against the outer diameter as SVG or PNG.\n",
    .examples = helpExamples,
    .description = "Runs the span calculation once per pipe size, each time from the same inputs\n"
                   "with only OuterDiameter and WallThickness changed, and prints per size: D, t,\n"
                   "the ten results, the accepted spans (AcceptedSpan, AcceptedEndSpan), the\n"
                   "governing condition and the recommended support row.\n",
    .options = options,
    .epilogue = "A size that fails shows its errors and the others go on.\n"
                "Exit status: 0 when every size succeeded, 1 when a size failed or the chart\n"
                "could not be written, 2 when the command line or the sizes file was refused.\n",
    .run = runTable,
    .draws = tableDraws,
};

} // namespace proletnik::cli
