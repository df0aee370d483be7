#include "report/support_layout_csv.h"

#include "calc/real_to_text.h"

namespace proletnik {

std::string supportLayoutCsv(const SupportLayout& layout, char separator) {
    std::string out;
    for (std::size_t i = 0; i < SupportLayoutColumns.size(); ++i) {
        if (i) out += separator;
        out.append(SupportLayoutColumns[i]);
    }
    out += '\n';
    for (std::size_t i = 0; i < layout.supports.size(); ++i) {
        const LayoutSupport& support = layout.supports[i];
        out.append(std::to_string(i + 1)).append(1, separator);
        appendRealText(out, support.position);
        out.append(1, separator).append(supportKindName(support.kind)).append(1, separator);
        appendRealText(out, support.vertical);
        out += separator;
        appendRealText(out, support.horizontal);
        out += '\n';
    }
    return out;
}

} // namespace proletnik
