// Any input through the whole batch, in-process, in both formats: the run ends with status 0, 1
// or 2; the JSON output, when there is any, is one array laid out exactly as QJsonDocument lays
// out the same rows; every CSV output record has the cells of the output header; and the output
// does not depend on how the input arrives (in pieces of one byte or of many).
//
// Input: one byte of settings (bit 0: JSON, the rest: the size of the pieces the input is read
// in, less one), then the batch file's bytes.

#include "cli/batch_stream.h"
#include "cli/cli_output.h"
#include "cli/csv_text.h"

#include <QByteArray>
#include <QJsonDocument>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace proletnik::cli;

class MemoryOutput : public OutputStream {
public:
    bool write(std::string_view bytes) override {
        text.append(bytes);
        return true;
    }
    bool flush() override { return true; }
    std::string text;
};

[[noreturn]] void fault(const char* what, const std::string& output) {
    std::fprintf(stderr, "batch: %s; the output:\n%s\n", what, output.c_str());
    std::abort();
}

struct Outcome {
    int exitCode;
    std::string output;
};

Outcome runBatch(std::string_view input, std::size_t piece, BatchFormat format) {
    TextSource source(input, piece);
    MemoryOutput output;
    const int exitCode = runBatchStream({source, output, [](std::string_view) {}}, format);
    return {exitCode, std::move(output.text)};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const BatchFormat format = data[0] & 1 ? BatchFormat::Json : BatchFormat::Csv;
    const std::size_t piece = (data[0] >> 1) + 1u;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

    const Outcome whole = runBatch(input, 65536, format);
    if (whole.exitCode < 0 || whole.exitCode > 2)
        fault("an exit status beyond 0 to 2", whole.output);
    const Outcome pieces = runBatch(input, piece, format);
    if (pieces.exitCode != whole.exitCode || pieces.output != whole.output)
        fault("the output depends on the pieces the input arrives in", pieces.output);
    if (whole.output.empty()) {
        if (whole.exitCode != 2) fault("no output, not even the header, for a taken input", {});
        return 0;
    }

    if (format == BatchFormat::Json) {
        QJsonParseError error;
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString(whole.output), &error);
        if (error.error != QJsonParseError::NoError || !document.isArray())
            fault("the JSON output is no array", whole.output);
        if (document.toJson(QJsonDocument::Indented).toStdString() != whole.output)
            fault("the JSON array is laid out otherwise than QJsonDocument does", whole.output);
        return 0;
    }

    // The output's own separator is the header's: a semicolon when it has one.
    TextSource source(whole.output);
    CsvRecordReader reader(source);
    std::string record;
    if (reader.next(record) != CsvRecordReader::Status::Record) fault("no header", whole.output);
    const char separator = detectSeparator(record);
    reader.setSeparator(separator);
    std::vector<std::string> cells;
    splitCsvRecord(record, separator, cells);
    const std::size_t columns = cells.size();
    CsvRecordReader::Status status;
    while ((status = reader.next(record)) == CsvRecordReader::Status::Record) {
        splitCsvRecord(record, separator, cells);
        if (cells.size() != columns) fault("a row without the header's cells", whole.output);
    }
    if (status != CsvRecordReader::Status::End)
        fault("the CSV output cannot be read back", whole.output);
    return 0;
}
