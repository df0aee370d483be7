// Any sizes file through the span table: the reader takes it or refuses it with a reason; every
// size it reads is calculated or refused with its errors; a size with an accepted span has it
// no longer than either span it comes from and its end span shorter still; and every CSV record
// reads back as the cells of the columns.
//
// Input: the sizes file's bytes.

#include "cli/csv_text.h"
#include "cli/span_table_output.h"
#include "report/span_table_csv.h"
#include "support/span_table.h"
#include "support/span_table_columns.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace proletnik;

[[noreturn]] void fault(const char* what) {
    std::fprintf(stderr, "span table: %s\n", what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<cli::SizeLine> lines;
    std::string refusal;
    if (!cli::readSizeLines(text, lines, refusal)) {
        if (refusal.empty()) fault("a refused file without a reason");
        return 0;
    }
    if (lines.empty()) fault("a file taken without a size");

    static SpanTable table(SpanTableInputs::defaults());
    std::vector<SpanTableRow> rows;
    // A few sizes show every path; a long file only repeats them.
    for (std::size_t i = 0; i < lines.size() && i < 8; ++i) {
        const auto& line = lines[i];
        if (!line.refusal.empty()) continue;
        SpanTableRow row = table.calculate(line.outerDiameter, line.wallThickness);
        if (!row.succeeded() && row.errors().empty()) fault("a failed size without an error");
        if (row.accepted.span) {
            const double span = *row.accepted.span;
            const auto strength = row.result(Result::SpanStrength);
            const auto condensate = row.result(Result::SpanCondensate);
            if (!strength || !condensate) fault("an accepted span without both spans");
            if (span > *strength || span > *condensate || !(span > 0))
                fault("an accepted span longer than a span it comes from");
            if (!row.accepted.endSpan || !(*row.accepted.endSpan < span))
                fault("an end span not shorter than the accepted span");
        }
        rows.push_back(std::move(row));
    }
    // Every CSV record reads back as the cells of the columns, whatever the texts hold. A record
    // is read as it stands in a written table, after the header: at the very start of a file a
    // byte-order mark is the file's encoding mark, not a cell's text.
    for (const auto& row : rows) {
        const std::string file = spanTableCsvHeader() + spanTableCsvLine(row);
        cli::TextSource source(file);
        cli::CsvRecordReader reader(source);
        reader.setSeparator(',');
        std::string record;
        if (reader.next(record) != cli::CsvRecordReader::Status::Record) fault("an unread header");
        if (reader.next(record) != cli::CsvRecordReader::Status::Record) fault("an unread record");
        std::vector<std::string> cells;
        cli::splitCsvRecord(record, ',', cells);
        if (cells.size() != SpanTableColumns.size()) fault("a record without the header's cells");
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (cells[i] != SpanTableColumns[i].cell(SpanTableColumns[i], row, SpanTableUse::Data))
                fault("a cell that reads back otherwise");
    }
    (void)cli::spanTableText(rows);
    return 0;
}
