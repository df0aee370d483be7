// proletnik calc: one calculation from the defaults with the given changes.

#include "calc/accepted_spans.h"
#include "calc/calculation_document.h"
#include "calc/dynamic_stability.h"
#include "calc/real_to_text.h"
#include "calc/span_formula.h"
#include "cli/calculation_options.h"
#include "cli/cli_output.h"
#include "cli/command_line_model.h"
#include "cli/csv_text.h"
#include "cli/result_output.h"
#include "cli/step_failure_text.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
#include "cli/support_answer.h"
#include "document/calculation_file.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace proletnik::cli {

namespace {

constexpr std::string_view formats[] = {"text", "json", "csv"};
constexpr SubcommandOption options[] = {
    InputOption,
    SetOption,
    TerrainOption,
    SlopeOption,
    RouteOption,
    {.name = "format", .value = "F", .text = "{choices}", .choices = formats},
    {.name = "save",
     .value = "FILE",
     .text = "write the inputs used, with the description of the --input file, as a "
             "calculation file"},
};
const QString saveOption = QStringLiteral("save");

DynamicStability stabilityOf(CommandLineModel& model) {
    return dynamicStability(model.results(), model.calculation().lastRunInputs());
}

std::string textOutput(CommandLineModel& model, const std::vector<StepFailure>& failures) {
    std::string out;
    for (const auto& step : SpanFormulaTable) {
        const auto value = model.results().value(step.id);
        out.append(step.caption).append("\t");
        if (value) out.append(RealToText(*value));
        out.append("\t").append(step.unit);
        // The ice weight is shown, and a fourth column says the total has no ice term.
        if (step.id == Result::IceWeight) out.append("\t").append(IceWeightNote);
        out.append("\n");
    }
    out.append(acceptedSpansText(acceptedSpans(model.results())));
    out.append(dynamicStabilityText(stabilityOf(model)));
    for (const auto& failure : failures)
        out.append("ошибка: ").append(failureLine(failure)).append("\n");
    return out;
}

std::string jsonOutput(CommandLineModel& model, const std::vector<StepFailure>& failures,
                       const SupportAnswer& support) {
    QJsonArray parameters;
    for (const auto& info : ParameterTable) {
        const NumericField& field = model.parameters().field(info.id);
        QJsonObject parameter;
        parameter.insert(QStringLiteral("name"), fromUtf8(info.name));
        parameter.insert(QStringLiteral("text"), QString::fromStdString(field.text()));
        parameter.insert(QStringLiteral("value"),
                         field.value() ? QJsonValue(*field.value()) : QJsonValue(QJsonValue::Null));
        parameters.append(parameter);
    }
    QJsonArray results;
    for (const auto& step : SpanFormulaTable) {
        QJsonObject result =
            resultJson(step.name, step.caption, step.unit, model.results().value(step.id));
        if (step.id == Result::IceWeight)
            result.insert(QStringLiteral("note"), fromUtf8(IceWeightNote));
        results.append(result);
    }
    const AcceptedSpans accepted = acceptedSpans(model.results());
    QJsonArray errors;
    for (const auto& failure : failures) {
        QJsonObject error;
        error.insert(QStringLiteral("step"), static_cast<int>(failure.step));
        error.insert(QStringLiteral("name"), fromUtf8(spanFormula(failure.step).name));
        error.insert(QStringLiteral("kind"), QString::fromLatin1(toString(failure.kind)));
        error.insert(QStringLiteral("position"), static_cast<qint64>(failure.position));
        error.insert(QStringLiteral("reason"), fromUtf8(failureReason(failure)));
        error.insert(QStringLiteral("message"), fromUtf8(failure.message));
        errors.append(error);
    }
    QJsonObject document;
    document.insert(QStringLiteral("parameters"), parameters);
    document.insert(QStringLiteral("results"), results);
    document.insert(QStringLiteral("accepted"), acceptedJson(accepted));
    document.insert(QStringLiteral("governing"), governingJson(accepted));
    document.insert(QStringLiteral("governingCondition"), governingConditionJson(accepted));
    document.insert(QStringLiteral("errors"), errors);
    document.insert(QStringLiteral("dynamicStability"), dynamicStabilityJson(stabilityOf(model)));
    document.insert(QStringLiteral("warnings"), warningsJson(model.calculation().lastWarnings()));
    document.insert(QStringLiteral("support"), supportJson(support));
    return QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString();
}

std::string csvOutput(CommandLineModel& model) {
    std::string header, row;
    for (const auto& step : SpanFormulaTable) {
        if (!header.empty()) {
            header += ',';
            row += ',';
        }
        header.append(step.name);
        if (const auto value = model.results().value(step.id)) row.append(RealToText(*value));
    }
    const AcceptedSpans accepted = acceptedSpans(model.results());
    header.append(",").append(AcceptedSpanEntry.name).append(",");
    header.append(AcceptedEndSpanEntry.name).append(",").append(GoverningName);
    const DynamicStability stability = stabilityOf(model);
    header.append(",").append(NaturalFrequencyEntry.name);
    header.append(",").append(CriticalWindSpeedEntry.name);
    header.append(",").append(WarningsColumn);
    row.append(",").append(valueText(accepted.span)).append(",");
    row.append(valueText(accepted.endSpan)).append(",").append(governingText(accepted));
    row.append(",").append(valueText(stability.naturalFrequency));
    row.append(",").append(valueText(stability.criticalWindSpeed));
    row.append(",");
    appendCsvCell(row, warningsCell(model.calculation().lastWarnings()), ',');
    return header + "\n" + row + "\n";
}

int runCalc(int argc, char** argv) {
    SubcommandParser parser(CalcSubcommand);
    if (const auto exit = parser.parse(argc, argv)) return *exit;
    if (const QStringList extra = parser.positionalArguments(); !extra.isEmpty())
        return usageError("calc", "лишний аргумент " + inQuotes(toUtf8(extra.first())));
    QString savePath;
    if (parser.parser().isSet(saveOption)) {
        const QStringList saves = parser.parser().values(saveOption);
        if (saves.size() > 1) return usageError("calc", "--save можно задать только один раз");
        savePath = saves.first();
        if (savePath.isEmpty()) return usageError("calc", "--save: не задано имя файла");
    }

    CommandLineModel model;
    CalculationDescription description;
    if (const auto refusal = applyCalculationOptions(parser.parser(), model, &description))
        return usageError("calc", *refusal);
    // Kept before the run: the inputs as given, whatever the calculation makes of them.
    const CalculationDocument used = captureCalculation(model.calculationModel(), description);

    const std::vector<StepFailure> failures = model.calculation().run();
    // An impossible pipe has no results to show: refused like a bad command line.
    if (const auto& refusal = model.calculation().lastRefusal())
        return usageError("calc", refusalText(*refusal));
    const SupportAnswer support = runSupportSelection(model);

    if (parser.format() == "text")
        for (const auto& warning : model.calculation().lastWarnings())
            printError("calc", "предупреждение: " + warningText(warning));
    if (parser.format() == "json")
        writeOut(jsonOutput(model, failures, support));
    else if (parser.format() == "csv")
        writeOut(csvOutput(model));
    else
        writeOut(textOutput(model, failures));
    if (!savePath.isEmpty()) {
        if (const auto error = saveCalculationFile(savePath, used)) {
            printError("calc", toUtf8(*error));
            return ExitFailure;
        }
    }
    return failures.empty() ? ExitSuccess : ExitFailure;
}

constexpr std::string_view helpExamples[] = {
    "proletnik calc --set OuterDiameter=0.108 --terrain 2 --format json",
    "proletnik calc --input docs/examples/pipe.prl --set SnowLoad=1200",
};

} // namespace

const Subcommand CalcSubcommand{
    .name = "calc",
    .summary = "One span calculation from the defaults, or from the calculation file\n"
               "of --input, with the changes applied over it: --terrain chooses terrain\n"
               "entry I ({range --terrain}), --slope slope entry I ({range --slope}), then\n"
               "--set types TEXT into the parameter NAME, whatever the order of the\n"
               "options. --save writes the inputs used as a calculation file (.prl), which\n"
               "the desktop program opens too.\n",
    .examples = helpExamples,
    .description = "Runs the span calculation once from the default parameters, or from the\n"
                   "calculation file given with --input, with the changes applied after it\n"
                   "(the chosen entries first, then the typed texts, whatever their order),\n"
                   "and prints the ten results, then the accepted spans: the\n"
                   "smaller of the strength and condensate spans (AcceptedSpan), 0.8 times it\n"
                   "for the end span (AcceptedEndSpan), and which condition governs (Governing):\n",
    .options = options,
    .epilogue = "A step that fails has no result and is listed with why; an impossible pipe\n"
                "(a negative value, a zero diameter or wall, a wall of half the diameter or\n"
                "more, a diameter outside 0.010 to 1.420 m, a wall outside 0.0005 to 0.1 m)\n"
                "is refused before the first step. A pressure above 1.2 MPa is calculated\n"
                "and warned about (on stderr; \"warnings\" in JSON and CSV).\n"
                "\n"
                "Dynamic stability is not part of the accepted span: the answer says so and\n"
                "gives, for reference, the first natural frequency of the accepted span and\n"
                "the critical wind speed with Strouhal number 0.2 (NaturalFrequency,\n"
                "CriticalWindSpeed).\n"
                "\n"
                "Exit status: 0 when every step succeeded, 1 when a step failed or the file\n"
                "of --save could not be written, 2 when the command line, the --input file\n"
                "or the pipe was refused.\n",
    .run = runCalc,
};

} // namespace proletnik::cli
