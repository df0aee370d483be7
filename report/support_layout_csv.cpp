#include "report/support_layout_csv.h"

#include "calc/real_to_text.h"
#include "report/csv_cell.h"

namespace proletnik {

std::string supportLayoutCsv(const SupportLayout& layout, char separator) {
    std::string out;
    for (std::size_t i = 0; i < SupportLayoutColumns.size(); ++i) {
        if (i) out += separator;
        appendCsvCell(out, SupportLayoutColumns[i], separator);
    }
    out += '\n';
    for (std::size_t i = 0; i < layout.supports.size(); ++i) {
        const LayoutSupport& support = layout.supports[i];
        const std::string cells[] = {std::to_string(i + 1), RealToText(support.position),
                                     std::string(supportKindName(support.kind)),
                                     RealToText(support.vertical), RealToText(support.horizontal)};
        for (std::size_t c = 0; c < std::size(cells); ++c) {
            if (c) out += separator;
            appendCsvCell(out, cells[c], separator);
        }
        out += '\n';
    }
    return out;
}

} // namespace proletnik
