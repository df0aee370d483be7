// proletnik batch: one calculation per row of a CSV file.

#include "cli/batch_stream.h"
#include "cli/cli_output.h"
#include "cli/csv_text.h"
#include "cli/input_file.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"

namespace proletnik::cli {

namespace {

constexpr std::string_view formats[] = {"csv", "json"};
constexpr SubcommandOption options[] = {
    {.name = "format",
     .value = "F",
     .text = "{choices}; csv with the input's separator",
     .choices = formats},
};

int runBatch(int argc, char** argv) {
    SubcommandParser parser(BatchSubcommand);
    if (const auto exit = parser.parse(argc, argv)) return *exit;
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() > 1)
        return usageError("batch", "лишний аргумент " + inQuotes(toUtf8(arguments[1])));

    const QString name = arguments.value(0, QStringLiteral("-"));
    if (name.isEmpty())
        return usageError("batch", "не задано имя файла (ФАЙЛ или - для стандартного ввода)");
    const BatchFormat format = parser.format() == "json" ? BatchFormat::Json : BatchFormat::Csv;
    std::string refusal;
    const auto input = InputFile::open(name, InputFile::Pace::ByLine, refusal);
    if (!input) return usageError("batch", refusal);
    const auto error = [](std::string_view message) { printError("batch", message); };
    return runBatchStream({*input, standardOutput(), error}, format);
}

constexpr std::string_view helpExamples[] = {
    "proletnik batch pipes.csv",
};

} // namespace

const Subcommand BatchSubcommand{
    .name = "batch",
    .operands = "[FILE|-]",
    .operandsFirst = true,
    .summary = "One calculation per line of a CSV file (standard input for - or no\n"
               "FILE) whose header names the columns: parameters, terrain, slope.\n",
    .examples = helpExamples,
    .description = "Reads a CSV file (or stdin for - or no FILE), comma- or semicolon-separated\n"
                   "as its header line shows. The header names the columns: parameters\n"
                   "(OuterDiameter, ...; names ignore case), terrain and slope (entry indices).\n"
                   "Each further line is one calculation from the defaults; an empty cell keeps\n"
                   "the default. A line is one set of inputs in any column order: the terrain\n"
                   "and slope entries fill their fields first, then a typed value (a\n"
                   "SlopeFactor beside a slope) wins. The output repeats the input columns,\n"
                   "then the ten results, the accepted spans (AcceptedSpan, AcceptedEndSpan,\n"
                   "Governing) and an errors column (each failing step and why, or why a row\n"
                   "was not calculated).\n",
    .options = options,
    .epilogue = "Exit status: 0 when every row succeeded, 1 when a row had an error, 2 when\n"
                "the command line, the file or its header was refused.\n",
    .run = runBatch,
};

} // namespace proletnik::cli
