// proletnik batch: one calculation per row of a CSV file.

#include "cli/batch_stream.h"
#include "cli/cli_output.h"
#include "cli/csv_text.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"

#include <QFile>

#include <cstdio>

namespace proletnik::cli {

namespace {

// A regular file, read in large pieces.
class FileSource : public ByteSource {
public:
    explicit FileSource(QFile& file) : file_(file) {}
    std::ptrdiff_t read(char* buffer, std::size_t size) override {
        return static_cast<std::ptrdiff_t>(file_.read(buffer, static_cast<qint64>(size)));
    }
    std::string errorText() const override { return toUtf8(file_.errorString()); }

private:
    QFile& file_;
};

// A stream that may wait for its writer (a pipe, a terminal, a device) is read a line at a
// time, as its lines arrive, so that each row is answered without waiting for a buffer to fill;
// standard input redirected from a file is read in large pieces.
class StreamSource : public ByteSource {
public:
    StreamSource(std::FILE* stream, bool interactive)
        : stream_(stream), interactive_(interactive) {}
    std::ptrdiff_t read(char* buffer, std::size_t size) override {
        if (!interactive_) {
            const std::size_t n = std::fread(buffer, 1, size, stream_);
            return n == 0 && std::ferror(stream_) ? -1 : static_cast<std::ptrdiff_t>(n);
        }
        std::size_t n = 0;
        while (n < size) {
            const int c = std::getc(stream_);
            if (c == EOF) break;
            buffer[n++] = static_cast<char>(c);
            if (c == '\n' || c == '\r') break;
        }
        return n == 0 && std::ferror(stream_) ? -1 : static_cast<std::ptrdiff_t>(n);
    }
    bool interactive() const override { return interactive_; }
    std::string errorText() const override { return "read error"; }

private:
    std::FILE* stream_;
    bool interactive_;
};

bool isSequential(std::FILE* stream) {
    QFile probe;
    return !probe.open(stream, QIODevice::ReadOnly) || probe.isSequential();
}

int runBatch(int argc, char** argv) {
    SubcommandParser parser(BatchSubcommand);
    parser.addFormatOption({"csv", "json"});
    if (const auto exit = parser.parse(argc, argv)) return *exit;
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() > 1)
        return usageError("batch", "unexpected argument " + inQuotes(toUtf8(arguments[1])));

    const QString name = arguments.value(0, QStringLiteral("-"));
    if (name.isEmpty()) return usageError("batch", "no file name given (FILE, or - for stdin)");
    const BatchFormat format = parser.format() == "json" ? BatchFormat::Json : BatchFormat::Csv;
    const auto error = [](std::string_view message) { printError("batch", message); };
    if (name == QStringLiteral("-")) {
        StreamSource input(stdin, isSequential(stdin));
        return runBatchStream({input, standardOutput(), error}, format);
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly))
        return usageError("batch", "cannot read " + inQuotes(toUtf8(name)) + ": " +
                                       toUtf8(file.errorString()));
    if (!file.isSequential()) {
        FileSource input(file);
        return runBatchStream({input, standardOutput(), error}, format);
    }
    // A named pipe or a device: read as standard input would be.
    file.close();
    std::FILE* stream = std::fopen(QFile::encodeName(name).constData(), "rb");
    if (!stream) return usageError("batch", "cannot read " + inQuotes(toUtf8(name)));
    StreamSource input(stream, true);
    const int exitCode = runBatchStream({input, standardOutput(), error}, format);
    std::fclose(stream);
    return exitCode;
}

constexpr SubcommandOption helpOptions[] = {
    {"--format F", "csv (default, with the input's separator) or json"},
};
constexpr std::string_view helpExamples[] = {
    "proletnik batch pipes.csv",
};

} // namespace

const Subcommand BatchSubcommand{
    .name = "batch",
    .synopsis = "[FILE|-] [--format csv|json]",
    .summary = "One calculation per line of a CSV file (standard input for - or no\n"
               "FILE) whose header names the columns: parameters, terrain, slope.\n",
    .examples = helpExamples,
    .description = "Reads a CSV file (or stdin for - or no FILE), comma- or semicolon-separated\n"
                   "as its header line shows. The header names the columns: parameters\n"
                   "(OuterDiameter, ...; names ignore case), terrain and slope (entry indices).\n"
                   "Each further line is one calculation from the defaults; an empty cell keeps\n"
                   "the default. The output repeats the input columns, then the ten results,\n"
                   "the accepted spans (AcceptedSpan, AcceptedEndSpan, Governing) and an errors\n"
                   "column (each failing step and why, or why a row was not calculated).\n",
    .options = helpOptions,
    .epilogue = "Exit status: 0 when every row succeeded, 1 when a row had an error, 2 when\n"
                "the command line, the file or its header was refused.\n",
    .run = runBatch,
};

} // namespace proletnik::cli
