// proletnik report: one calculation from the defaults with the given changes,
// its calculation sheet written to a file. Nothing is opened.

#include "calc/span_formula.h"
#include "cli/calculation_options.h"
#include "cli/cli_output.h"
#include "cli/command_line.h"
#include "cli/command_line_model.h"
#include "cli/layout_options.h"
#include "cli/step_failure_text.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
#include "document/document_writer.h"
#include "report/drawing.h"
#include "report/report_binding.h"
#include "report/report_run.h"

#include <QDate>

namespace proletnik::cli {

namespace {

constexpr std::string_view formats[] = {"doc", "pdf"};
constexpr SubcommandOption options[] = {
    {.name = "out",
     .value = "FILE",
     .text = "the document to write (default: Отчет.doc in the working directory); an existing "
             "file is replaced only once the new document is written whole, and a symbolic "
             "link is followed"},
    {.name = "format",
     .value = "F",
     .text = "{choices}; without it a FILE ending in .pdf gets the PDF, any other the HTML sheet",
     .choices = formats,
     .firstChoiceIsDefault = false},
    InputOption,
    SetOption,
    TerrainOption,
    SlopeOption,
    {.name = "length",
     .value = "L",
     .text = "also lay out the supports of a straight run of L metres between two fixed "
             "supports, as layout does, in a section «Раскладка опор» with the table of supports "
             "and the drawing"},
    DeltaTOption,
    RouteOption,
};

const QString outOption = QStringLiteral("out");

bool isPdfName(std::string_view path) {
    if (path.size() < 4) return false;
    std::string suffix(path.substr(path.size() - 4));
    for (char& c : suffix)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return suffix == ".pdf";
}

// The sheet's format: --format when given, else by the name of the file.
bool wantsPdf(std::optional<std::string_view> format, std::string_view path) {
    return format ? *format == "pdf" : isPdfName(path);
}

// A PDF is laid out with fonts, which needs a QGuiApplication; read from the words before the
// application exists, the way the parser will read them (the last --out and --format count).
bool reportDraws(int argc, char** argv) {
    std::optional<std::string_view> format;
    std::string_view path;
    bool layout = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view word = argv[i];
        if (word == "--") break;
        const auto value = [&](std::string_view option) -> std::optional<std::string_view> {
            if (word == option && i + 1 < argc) return std::string_view(argv[++i]);
            if (word.size() > option.size() + 1 && word.substr(0, option.size()) == option &&
                word[option.size()] == '=')
                return word.substr(option.size() + 1);
            return std::nullopt;
        };
        if (const auto given = value("--format")) {
            format = *given;
        } else if (value("--length")) {
            layout = true; // the section's drawing is drawn with fonts
        } else if (const auto out = value("--out")) {
            path = *out;
        } else if (word.starts_with("--")) {
            // The value of an option that takes one is never an option.
            const SubcommandOption* option = findOption(ReportSubcommand, word.substr(2));
            if (option && !option->value.empty()) ++i;
        }
    }
    return layout || wantsPdf(format, path);
}

int runReport(int argc, char** argv) {
    SubcommandParser parser(ReportSubcommand);
    if (const auto exit = parser.parse(argc, argv)) return *exit;
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return usageError("report", "лишний аргумент " + inQuotes(toUtf8(extra.first())));

    QString path = ReportRun::defaultDocumentPath();
    if (parser.parser().isSet(outOption)) {
        path = parser.parser().values(outOption).last();
        if (path.isEmpty()) return usageError("report", "--out: не задано имя файла");
    }

    const bool pdf = wantsPdf(parser.parser().isSet(QStringLiteral("format"))
                                  ? std::optional<std::string_view>(parser.format())
                                  : std::nullopt,
                              toUtf8(path));

    // A device, pipe or folder by the name is no place for a sheet: refused before anything
    // runs, and left as it is.
    if (const auto refusal = FileDocumentWriter::checkTarget(path))
        return usageError("report", toUtf8(documentWriteMessage(*refusal)));

    std::optional<LayoutRequest> layout;
    if (const auto refusal = readLayoutRequest(parser.parser(), layout))
        return usageError("report", *refusal);

    CommandLineModel model;
    CalculationDescription description;
    if (const auto refusal = applyCalculationOptions(parser.parser(), model, &description))
        return usageError("report", *refusal);

    const std::vector<StepFailure> failures = model.calculation().run();
    // No sheet for an impossible pipe: it would carry no result.
    if (const auto& refusal = model.calculation().lastRefusal())
        return usageError("report", refusalText(*refusal));
    // A run that cannot be laid out at all is refused like its command line; one without an
    // accepted span gets the reason in its section.
    std::string layoutRefusal;
    if (layout) {
        const LayoutAnswer answer =
            layOutSupports(*layout, model.results(), model.calculation().lastRunInputs());
        if (answer.requestRefused) return usageError("report", answer.refusal);
        if (!answer.layout) layoutRefusal = answer.refusal;
    }

    MessageLog reportMessages;
    ReportRun::Hooks hooks;
    hooks.values = [&model, &layout] {
        return reportValues(model.calculationModel(), QDate::currentDate(), layout);
    };
    hooks.description = [&description] { return description; };
    hooks.messages = &reportMessages;
    hooks.format = pdf ? ReportFormat::Pdf : ReportFormat::Doc;
    if (pdf) hooks.renderPdf = drawing().sheetPdf;
    ReportRun run(ReportTemplate::load(), path, std::move(hooks));
    run.print();
    while (run.isRunning())
        run.tick();

    for (const auto& failure : failures)
        printError("report", "ошибка: " + failureLine(failure));
    if (!layoutRefusal.empty()) printError("report", layoutRefusal);
    for (const auto& message : reportMessages.messages)
        printError("report", message.text);
    return failures.empty() && layoutRefusal.empty() && reportMessages.messages.empty()
               ? ExitSuccess
               : ExitFailure;
}

constexpr std::string_view helpExamples[] = {
    "proletnik report --set OuterDiameter=0.159 --out sheet.doc",
};

} // namespace

const Subcommand ReportSubcommand{
    .name = "report",
    .summary = "One calculation, as calc does, its calculation sheet written to FILE\n"
               "(default: Отчет.doc in the working directory); nothing is opened.\n",
    .examples = helpExamples,
    .description = "Runs the span calculation once, as calc does, and writes its calculation\n"
                   "sheet to FILE, as Word-compatible HTML in windows-1251 or as an A4 PDF with\n"
                   "its fonts embedded; the description of an --input file goes into its heading\n"
                   "and signature lines:\n",
    .options = options,
    .epilogue = "Exit status: 0 when the document was written from a calculation without\n"
                "errors, 1 when a step failed (the document is written all the same, the\n"
                "result printed as not calculated), the run of --length has no accepted span\n"
                "(its section says why) or the document could not be written\n"
                "(the previous one is then kept as it was), 2 when the command line or the\n"
                "pipe was refused or FILE is not a regular file (a device, pipe, socket or\n"
                "folder, left untouched); nothing is written then.\n",
    .run = runReport,
    .draws = reportDraws,
};

} // namespace proletnik::cli
