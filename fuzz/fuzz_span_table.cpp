// Any sizes file through the span table: the reader takes it or refuses it with a reason; every
// size it reads is calculated or refused with its errors; a size with an accepted span has it
// no longer than either span it comes from and its end span shorter still; and every CSV record
// has the cells of the header.
//
// Input: the sizes file's bytes.

#include "cli/span_table_output.h"
#include "report/span_table_csv.h"
#include "support/span_table.h"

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
    const std::size_t columns = spanTableColumns().size();
    for (const auto& row : rows)
        if (spanTableCells(row).size() != columns) fault("a record without the header's cells");
    (void)cli::spanTableText(rows);
    return 0;
}
