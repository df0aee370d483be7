// proletnik supports: the support pipe sizes recommended for a pipeline diameter.

#include "calc/parameter_set.h"
#include "calc/span_calculation.h"
#include "cli/calculation_options.h"
#include "cli/cli_output.h"
#include "cli/command_line_model.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
#include "cli/support_answer.h"
#include "support/support_selection.h"

#include <QJsonDocument>

namespace proletnik::cli {

namespace {

constexpr std::string_view formats[] = {"text", "json"};
constexpr SubcommandOption options[] = {
    {.name = "format", .value = "F", .text = "{choices}", .choices = formats},
};

// "-0.5" is a diameter, not an option: put such words behind "--" so that the
// parser takes them as they stand.
QStringList withNegativeNumbersAsArguments(const QStringList& words) {
    QStringList options, numbers;
    bool afterSeparator = false;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString& word = words[i];
        const bool negativeNumber = i >= 1 && word.size() > 1 && word[0] == QLatin1Char('-') &&
                                    (word[1] == QLatin1Char('.') || word[1].isDigit());
        const bool valueOfFormat = i >= 2 && words[i - 1] == QStringLiteral("--format");
        if (word == QStringLiteral("--") && !afterSeparator) {
            afterSeparator = true;
            continue;
        }
        if (afterSeparator || (negativeNumber && !valueOfFormat))
            numbers << word;
        else
            options << word;
    }
    if (!numbers.isEmpty()) options << QStringLiteral("--");
    return options + numbers;
}

int runSupports(int argc, char** argv) {
    SubcommandParser parser(SupportsSubcommand);
    if (const auto exit = parser.parse(withNegativeNumbersAsArguments(subcommandWords(argc, argv))))
        return *exit;
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() > 1)
        return usageError("supports", "лишний аргумент " + inQuotes(toUtf8(arguments[1])));

    CommandLineModel model;
    if (!arguments.isEmpty()) {
        if (const auto refusal = typeParameterText(model.parameters(), Parameter::OuterDiameter,
                                                   toUtf8(arguments.first())))
            return usageError("supports", *refusal);
        // A diameter that can be no pipe's gets no support pipes: refused as calc refuses it.
        std::array<std::optional<double>, ParameterCount> values{};
        values[static_cast<std::size_t>(Parameter::OuterDiameter)] =
            model.parameters().field(Parameter::OuterDiameter).value();
        if (const auto refusal = checkPipe(values))
            return usageError("supports", refusalText(*refusal));
    }
    const SupportAnswer answer = runSupportSelection(model);

    if (answer.warning)
        printError("supports", std::string(DiameterTooLargeCaption) + " " + *answer.warning);
    if (parser.format() == "json")
        writeOut(QJsonDocument(supportJson(answer)).toJson(QJsonDocument::Indented).toStdString());
    else
        writeOut(supportTableText(answer));
    return answer.warning ? ExitFailure : ExitSuccess;
}

constexpr std::string_view helpExamples[] = {
    "proletnik supports 0.159",
};

} // namespace

const Subcommand SupportsSubcommand{
    .name = "supports",
    .operands = "[DIAMETER]",
    .operandsFirst = true,
    .summary = "The support pipe table, with the row recommended for an outer diameter\n"
               "in metres (default {start diameter}) marked.\n",
    .examples = helpExamples,
    .description = "Shows the support pipe table with the row recommended for a pipeline of\n"
                   "outer diameter DIAMETER in metres (default: the default outer diameter),\n"
                   "read as if typed into the outer-diameter field.\n",
    .options = options,
    .epilogue = "A diameter that can be no pipe's (zero, negative, or outside 0.010 to\n"
                "1.420 m, such as millimetres typed for metres) is refused.\n"
                "\n"
                "Exit status: 0 with a recommended row, 1 when the diameter is beyond the\n"
                "table (the warning goes to stderr), 2 when the command line or the\n"
                "diameter was refused.\n",
    .run = runSupports,
};

} // namespace proletnik::cli
