#include "cli/batch_stream.h"

#include "cli/batch_runner.h"
#include "cli/cli_output.h"
#include "cli/csv_text.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <string>
#include <vector>

namespace proletnik::cli {

namespace {

// The rows on their way out, in large pieces: a piece is handed on when it is full, and
// after every row when someone may be waiting for it.
class RowWriter {
public:
    RowWriter(OutputStream& output, bool eachRow) : output_(output), eachRow_(eachRow) {
        buffer_.reserve(Piece);
    }
    std::string& buffer() { return buffer_; }
    // False once the output has failed.
    bool rowDone() {
        if (eachRow_ || buffer_.size() >= Piece - 1024) return handOn();
        return true;
    }
    bool finish() { return handOn() && output_.flush(); }

private:
    static constexpr std::size_t Piece = 1 << 16;
    bool handOn() {
        const bool written = output_.write(buffer_);
        buffer_.clear();
        return written && (!eachRow_ || output_.flush());
    }

    OutputStream& output_;
    bool eachRow_;
    std::string buffer_;
};

void appendCsvRow(std::string& out, const std::vector<std::string>& cells, char separator) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) out += separator;
        appendCsvCell(out, cells[i], separator);
    }
    out += '\n';
}

// A row of the JSON array, laid out as a whole array of rows would be: each row indented
// by one level, rows separated by a comma.
void appendJsonRow(std::string& out, bool first, std::uint64_t line,
                   const std::vector<std::string>& header, std::size_t inputs,
                   const std::vector<std::string>& output, const std::vector<std::string>& errors) {
    QJsonObject input, results;
    for (std::size_t i = 0; i < inputs; ++i)
        input.insert(fromUtf8(header[i]), fromUtf8(output[i]));
    for (std::size_t i = inputs; i + 1 < header.size(); ++i)
        results.insert(fromUtf8(header[i]), output[i].empty() ? QJsonValue(QJsonValue::Null)
                                                              : QJsonValue(fromUtf8(output[i])));
    QJsonArray errorList;
    for (const auto& error : errors)
        errorList.append(fromUtf8(error));
    QJsonObject row;
    row.insert(QStringLiteral("line"), static_cast<qint64>(line));
    row.insert(QStringLiteral("input"), input);
    row.insert(QStringLiteral("results"), results);
    row.insert(QStringLiteral("errors"), errorList);
    const QByteArray text = QJsonDocument(row).toJson(QJsonDocument::Indented);
    if (!first) out += ",\n";
    bool lineStart = true;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) { // without the final line end
        if (lineStart) out.append("    ");
        out += text[i];
        lineStart = text[i] == '\n';
    }
}

std::string recordTooLong(std::uint64_t line) {
    return "line " + std::to_string(line) + ": a record longer than " +
           std::to_string(MaximumRecordSize >> 20) +
           " MiB (a quoted cell left open takes in every line after it); the rest of the "
           "input is not read";
}

} // namespace

int runBatchStream(const BatchStreams& streams, BatchFormat format) {
    CsvRecordReader reader(streams.input);
    std::string record;
    CsvRecordReader::Status status;
    while ((status = reader.next(record)) == CsvRecordReader::Status::Record && record.empty()) {
    }
    switch (status) {
    case CsvRecordReader::Status::Record:
        break;
    case CsvRecordReader::Status::End:
        streams.error("the input is empty: a header line naming the columns is needed");
        return ExitUsage;
    case CsvRecordReader::Status::TooLong:
        streams.error(recordTooLong(reader.lineNumber()));
        return ExitUsage;
    case CsvRecordReader::Status::ReadError:
        streams.error("the input cannot be read: " + streams.input.errorText());
        return ExitUsage;
    }
    const std::uint64_t headerLine = reader.lineNumber();
    if (reader.unclosedQuote()) {
        streams.error("line " + std::to_string(headerLine) +
                      ": the header's quoted name is not closed before the end of the input");
        return ExitUsage;
    }
    const char separator = detectSeparator(record);
    reader.setSeparator(separator);
    std::vector<std::string> cells;
    splitCsvRecord(record, separator, cells);
    BatchRunner runner;
    if (const auto refusal = runner.setHeader(cells)) {
        streams.error("line " + std::to_string(headerLine) + ": " + *refusal);
        return ExitUsage;
    }

    const bool json = format == BatchFormat::Json;
    const auto& header = runner.outputHeader();
    const std::size_t inputs = runner.inputColumnCount();
    RowWriter writer(streams.output, streams.input.interactive());
    if (json)
        writer.buffer().append("[\n");
    else
        appendCsvRow(writer.buffer(), header, separator);
    bool written = writer.rowDone();

    bool allSucceeded = true;
    bool first = true;
    int exitCode = ExitSuccess;
    std::vector<std::string> output, errors;
    while (written) {
        status = reader.next(record);
        if (status == CsvRecordReader::Status::End) break;
        if (status == CsvRecordReader::Status::TooLong) {
            streams.error(recordTooLong(reader.lineNumber()));
            exitCode = ExitUsage;
            break;
        }
        if (status == CsvRecordReader::Status::ReadError) {
            streams.error("line " + std::to_string(reader.lineNumber()) +
                          ": the input cannot be read further: " + streams.input.errorText());
            exitCode = ExitUsage;
            break;
        }
        if (record.empty()) continue;
        splitCsvRecord(record, separator, cells);
        if (reader.unclosedQuote()) {
            // The record's end is not known: what it holds is shown, and nothing calculated.
            output.assign(header.size(), std::string());
            for (std::size_t i = 0; i < inputs && i < cells.size(); ++i)
                output[i] = cells[i];
            errors.assign(1, "a quoted cell is not closed before the end of the input");
            output.back() = errors.front();
            allSucceeded = false;
        } else {
            allSucceeded &= runner.processRow(cells, output);
            if (json) errors = runner.rowErrors();
        }
        if (json) {
            appendJsonRow(writer.buffer(), first, reader.lineNumber(), header, inputs, output,
                          errors);
            first = false;
        } else {
            appendCsvRow(writer.buffer(), output, separator);
        }
        written = writer.rowDone();
    }
    if (json) writer.buffer().append(first ? "]\n" : "\n]\n");
    written = writer.finish() && written;
    if (!written) return ExitFailure;
    if (exitCode != ExitSuccess) return exitCode;
    return allSucceeded ? ExitSuccess : ExitFailure;
}

} // namespace proletnik::cli
