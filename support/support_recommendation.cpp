#include "support/support_recommendation.h"

#include "support/support_diameter_table.h"
#include "support/support_selection.h"

#include <string_view>

namespace proletnik {

std::string supportRecommendationText(const std::optional<DiameterBand>& band) {
    using Table = SupportDiameterTable;
    if (!band) return NoDiameterSupportText;
    if (!band->index()) return DiameterTooLargeText;
    const auto& row = Table::Rows[static_cast<std::size_t>(*band->index())];
    // The support kinds of the table's column groups 2 and 3, as they read inside a sentence.
    constexpr std::string_view kinds[] = {"скользящая опора", "неподвижная опора"};
    std::string out = "Dу ";
    out.append(row[0]).append(":");
    for (std::size_t k = 0; k < 2; ++k) {
        const auto& group = Table::ColumnGroups[k + 1];
        out.append(k == 0 ? " " : "; ").append(kinds[k]);
        for (int c = group.firstColumn; c < group.firstColumn + group.columnCount; ++c) {
            out.append(c == group.firstColumn ? " " : ", ");
            out.append(Table::Columns[static_cast<std::size_t>(c)].caption).append(" ");
            out.append(row[static_cast<std::size_t>(c)]);
        }
    }
    return out;
}

} // namespace proletnik
