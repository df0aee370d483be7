// proletnik batch: one calculation per row of a CSV file.

#include "cli/batch_runner.h"
#include "cli/cli_output.h"
#include "cli/csv_text.h"
#include "cli/subcommand_parser.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>

namespace proletnik::cli {

namespace {

constexpr const char* help =
    "Usage: proletnik batch [FILE|-] [--format csv|json]\n"
    "\n"
    "Reads a CSV file (or stdin for - or no FILE), comma- or semicolon-separated\n"
    "as its header line shows. The header names the columns: parameters\n"
    "(OuterDiameter, ...; names ignore case), terrain and slope (entry indices).\n"
    "Each further line is one calculation from the defaults; an empty cell keeps\n"
    "the default. The output repeats the input columns, then the ten results and\n"
    "an errors column (each failing step and why, or why a row was not calculated).\n"
    "  --format F   csv (default, with the input's separator) or json\n"
    "\n"
    "Exit status: 0 when every row succeeded, 1 when a row had an error, 2 when\n"
    "the command line, the file or its header was refused.\n";

bool readInput(const QString& name, QByteArray& bytes, std::string& refusal) {
    if (name.isEmpty()) {
        refusal = "no file name given (FILE, or - for stdin)";
        return false;
    }
    QFile file;
    bool opened = false;
    if (name == QStringLiteral("-")) {
        opened = file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(name);
        opened = file.open(QIODevice::ReadOnly);
    }
    if (!opened) {
        refusal = "cannot read " + inQuotes(toUtf8(name)) + ": " + toUtf8(file.errorString());
        return false;
    }
    bytes = file.readAll();
    return true;
}

// Writes the rows as they come, in large pieces.
class CsvWriter {
public:
    explicit CsvWriter(char separator) : separator_(separator) { buffer_.reserve(1 << 16); }
    ~CsvWriter() { flush(); }

    void writeRow(const std::vector<std::string>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i) buffer_ += separator_;
            appendCsvCell(buffer_, cells[i], separator_);
        }
        buffer_ += '\n';
        if (buffer_.size() >= (1 << 16) - 1024) flush();
    }
    void flush() {
        writeOut(buffer_);
        buffer_.clear();
    }

private:
    char separator_;
    std::string buffer_;
};

} // namespace

int runBatch(int argc, char** argv) {
    SubcommandParser parser("batch", help);
    parser.addFormatOption({"csv", "json"});
    if (const auto exit = parser.parse(argc, argv)) return *exit;
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() > 1)
        return usageError("batch", "unexpected argument " + inQuotes(toUtf8(arguments[1])));

    QByteArray bytes;
    std::string refusal;
    if (!readInput(arguments.value(0, QStringLiteral("-")), bytes, refusal))
        return usageError("batch", refusal);

    LineReader lines(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    std::string_view line;
    bool haveHeader = false;
    while (lines.next(line))
        if (!line.empty()) {
            haveHeader = true;
            break;
        }
    if (!haveHeader)
        return usageError("batch",
                          "the input is empty: a header line naming the columns is needed");

    const char separator = detectSeparator(line);
    std::vector<std::string> cells;
    splitCsvLine(line, separator, cells);
    BatchRunner runner;
    if (const auto headerRefusal = runner.setHeader(cells))
        return usageError("batch",
                          "line " + std::to_string(lines.lineNumber()) + ": " + *headerRefusal);

    const bool json = parser.format() == "json";
    bool allSucceeded = true;
    std::vector<std::string> output;
    QJsonArray rows;
    {
        CsvWriter writer(separator);
        if (!json) writer.writeRow(runner.outputHeader());
        const auto& header = runner.outputHeader();
        const std::size_t inputs = runner.inputColumnCount();
        while (lines.next(line)) {
            if (line.empty()) continue;
            splitCsvLine(line, separator, cells);
            allSucceeded &= runner.processRow(cells, output);
            if (!json) {
                writer.writeRow(output);
                continue;
            }
            QJsonObject input, results;
            for (std::size_t i = 0; i < inputs; ++i)
                input.insert(fromUtf8(header[i]), fromUtf8(output[i]));
            for (std::size_t i = inputs; i + 1 < header.size(); ++i)
                results.insert(fromUtf8(header[i]), output[i].empty()
                                                        ? QJsonValue(QJsonValue::Null)
                                                        : QJsonValue(fromUtf8(output[i])));
            QJsonArray errors;
            for (const auto& error : runner.rowErrors())
                errors.append(fromUtf8(error));
            QJsonObject row;
            row.insert(QStringLiteral("line"), lines.lineNumber());
            row.insert(QStringLiteral("input"), input);
            row.insert(QStringLiteral("results"), results);
            row.insert(QStringLiteral("errors"), errors);
            rows.append(row);
        }
    }
    if (json) writeOut(QJsonDocument(rows).toJson(QJsonDocument::Indented).toStdString());
    std::fflush(stdout);
    return allSucceeded ? ExitSuccess : ExitFailure;
}

} // namespace proletnik::cli
