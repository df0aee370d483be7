#include "cli/batch_stream.h"

#include "cli/batch_runner.h"
#include "cli/cli_output.h"
#include "cli/csv_text.h"
#include "cli/row_writer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <string>
#include <vector>

namespace proletnik::cli {

namespace {

void appendCsvRow(std::string& out, const std::vector<std::string>& cells, char separator) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i) out += separator;
        appendCsvCell(out, cells[i], separator);
    }
    out += '\n';
}

// A JSON string as QJsonDocument writes it. Plain ASCII, which every result and nearly every
// input is, is written here; anything else goes through Qt, so that escapes and the
// replacement of bytes that are not UTF-8 stay exactly Qt's.
void appendJsonString(std::string& out, std::string_view text) {
    bool plain = true;
    for (const char c : text)
        if (c < 0x20 || c > 0x7E || c == '"' || c == '\\') {
            plain = false;
            break;
        }
    if (plain) {
        out += '"';
        out.append(text);
        out += '"';
        return;
    }
    const QByteArray quoted =
        QJsonDocument(QJsonArray{fromUtf8(text)}).toJson(QJsonDocument::Compact); // ["..."]
    out.append(quoted.constData() + 1, static_cast<std::size_t>(quoted.size() - 2));
}

// The order QJsonObject keeps its keys in: the names are ASCII, so byte order is Qt's.
std::vector<std::size_t> sortedByName(const std::vector<std::string>& names, std::size_t from,
                                      std::size_t to) {
    std::vector<std::size_t> order;
    for (std::size_t i = from; i < to; ++i)
        order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&names](std::size_t a, std::size_t b) { return names[a] < names[b]; });
    return order;
}

// A row of the JSON array, laid out as QJsonDocument lays out a whole array of rows: each row
// indented by one level, rows separated by a comma, keys in sorted order.
class JsonRowWriter {
public:
    JsonRowWriter(const std::vector<std::string>& header, std::size_t inputs)
        : inputOrder_(sortedByName(header, 0, inputs)),
          // The last two columns are the errors and the warnings, written as arrays.
          resultOrder_(sortedByName(header, inputs, header.size() - 2)) {
        // Each member's indent, name and colon are the same in every row: written once.
        for (const auto& name : header) {
            std::string& key = keys_.emplace_back("            ");
            appendJsonString(key, name);
            key.append(": ");
        }
    }

    void append(std::string& out, bool first, std::uint64_t line,
                const std::vector<std::string>& output, const std::vector<std::string>& errors,
                const std::vector<std::string>& warnings) {
        if (!first) out += ",\n";
        out.append("    {\n        \"errors\": [\n");
        for (std::size_t i = 0; i < errors.size(); ++i) {
            out.append("            ");
            appendJsonString(out, errors[i]);
            out.append(i + 1 < errors.size() ? ",\n" : "\n");
        }
        out.append("        ],\n        \"input\": {\n");
        members(out, inputOrder_, output, false);
        out.append("        },\n        \"line\": ").append(std::to_string(line));
        out.append(",\n        \"results\": {\n");
        members(out, resultOrder_, output, true);
        out.append("        },\n        \"warnings\": [");
        for (std::size_t i = 0; i < warnings.size(); ++i) {
            out.append(i ? ",\n" : "\n").append("            ");
            appendJsonString(out, warnings[i]);
        }
        out.append("\n        ]\n    }");
    }

private:
    // The results are written as they stand: a result text, an accepted span and the governing
    // name are digits, a sign, a point and letters, which JSON takes unescaped.
    void members(std::string& out, const std::vector<std::size_t>& order,
                 const std::vector<std::string>& output, bool results) const {
        for (std::size_t k = 0; k < order.size(); ++k) {
            const std::size_t i = order[k];
            out.append(keys_[i]);
            if (!results) {
                appendJsonString(out, output[i]);
            } else if (output[i].empty()) {
                out.append("null");
            } else {
                out += '"';
                out.append(output[i]);
                out += '"';
            }
            out.append(k + 1 < order.size() ? ",\n" : "\n");
        }
    }

    std::vector<std::string> keys_; // by column
    std::vector<std::size_t> inputOrder_;
    std::vector<std::size_t> resultOrder_;
};

std::string recordTooLong(std::uint64_t line) {
    return "строка " + std::to_string(line) + ": запись длиннее " +
           std::to_string(MaximumRecordSize >> 20) +
           " МиБ (незакрытая кавычка ячейки забирает все строки после неё); остаток входа не "
           "прочитан";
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
        streams.error("вход пуст: нужна строка заголовка с именами столбцов");
        return ExitUsage;
    case CsvRecordReader::Status::TooLong:
        streams.error(recordTooLong(reader.lineNumber()));
        return ExitUsage;
    case CsvRecordReader::Status::ReadError:
        streams.error("вход не удалось прочитать: " + streams.input.errorText());
        return ExitUsage;
    }
    const std::uint64_t headerLine = reader.lineNumber();
    if (reader.unclosedQuote()) {
        streams.error("строка " + std::to_string(headerLine) +
                      ": кавычка имени в заголовке не закрыта до конца входа");
        return ExitUsage;
    }
    const char separator = detectSeparator(record);
    reader.setSeparator(separator);
    std::vector<std::string> cells;
    splitCsvRecord(record, separator, cells);
    BatchRunner runner;
    if (const auto refusal = runner.setHeader(cells)) {
        streams.error("строка " + std::to_string(headerLine) + ": " + *refusal);
        return ExitUsage;
    }

    const bool json = format == BatchFormat::Json;
    const auto& header = runner.outputHeader();
    const std::size_t inputs = runner.inputColumnCount();
    RowWriter writer(streams.output, streams.input.interactive());
    JsonRowWriter jsonRows(header, inputs);
    if (json)
        writer.buffer().append("[\n");
    else
        appendCsvRow(writer.buffer(), header, separator);
    bool written = writer.rowDone();

    bool allSucceeded = true;
    bool first = true;
    int exitCode = ExitSuccess;
    std::vector<std::string> output, errors, warnings;
    while (written) {
        status = reader.next(record);
        if (status == CsvRecordReader::Status::End) break;
        if (status == CsvRecordReader::Status::TooLong) {
            streams.error(recordTooLong(reader.lineNumber()));
            exitCode = ExitUsage;
            break;
        }
        if (status == CsvRecordReader::Status::ReadError) {
            streams.error("строка " + std::to_string(reader.lineNumber()) +
                          ": дальше вход не удалось прочитать: " + streams.input.errorText());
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
            errors.assign(1, "кавычка ячейки не закрыта до конца входа");
            output[output.size() - 2] = errors.front();
            allSucceeded = false;
            if (json) {
                warnings.clear();
                jsonRows.append(writer.buffer(), first, reader.lineNumber(), output, errors,
                                warnings);
                first = false;
            } else {
                appendCsvRow(writer.buffer(), output, separator);
            }
        } else if (json) {
            allSucceeded &= runner.processRow(cells, output);
            errors = runner.rowErrors();
            warnings.clear();
            for (const auto& warning : runner.rowWarnings())
                warnings.push_back(warningText(warning));
            jsonRows.append(writer.buffer(), first, reader.lineNumber(), output, errors, warnings);
            first = false;
        } else {
            allSucceeded &= runner.processRow(cells, writer.buffer(), separator);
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
