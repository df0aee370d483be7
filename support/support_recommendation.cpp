#include "support/support_recommendation.h"

#include "support/support_diameter_table.h"
#include "support/support_selection.h"

#include <string_view>

namespace proletnik {

namespace {

// A limit in millimetres as the table's texts write numbers: "59", "108", "59,5".
std::string millimetres(long long hundredths) {
    std::string text = std::to_string(hundredths / 100);
    if (const long long rest = hundredths % 100) {
        text += ',';
        text += static_cast<char>('0' + rest / 10);
        if (rest % 10) text += static_cast<char>('0' + rest % 10);
    }
    return text;
}

std::string_view boreOf(int band) {
    return SupportDiameterTable::Rows[static_cast<std::size_t>(band)][0];
}

} // namespace

std::string supportRowName(int band) {
    std::string out = "для D ";
    if (band == 0)
        out.append("менее ").append(millimetres(diameterBandLimitHundredths(0)));
    else
        out.append("не менее ")
            .append(millimetres(diameterBandLimitHundredths(band - 1)))
            .append(" и менее ")
            .append(millimetres(diameterBandLimitHundredths(band)));
    out.append(" мм (строка Dу ").append(boreOf(band)).append(" таблицы)");
    return out;
}

std::string supportRowShortName(int band) {
    std::string out = "D ";
    if (band == 0)
        out.append("< ").append(millimetres(diameterBandLimitHundredths(0)));
    else
        out.append(millimetres(diameterBandLimitHundredths(band - 1)))
            .append("–")
            .append(millimetres(diameterBandLimitHundredths(band)));
    out.append(" мм (строка Dу ").append(boreOf(band)).append(")");
    return out;
}

std::string supportRecommendationText(const std::optional<DiameterBand>& band) {
    if (!band) return NoDiameterSupportText;
    if (!band->index()) return DiameterTooLargeText;
    const int index = *band->index();
    // "для …" begins the sentence: its first letter, two bytes in UTF-8, as a capital.
    return "Д" + supportRowName(index).substr(std::string_view("д").size()) + ": " +
           supportPipesText(index);
}

std::string supportPipesText(int band) {
    using Table = SupportDiameterTable;
    const auto& row = Table::Rows[static_cast<std::size_t>(band)];
    // The support kinds of the table's column groups 2 and 3, as they read inside a sentence.
    constexpr std::string_view kinds[] = {"скользящая опора", "неподвижная опора"};
    std::string out;
    for (std::size_t k = 0; k < 2; ++k) {
        const auto& group = Table::ColumnGroups[k + 1];
        out.append(k == 0 ? "" : "; ").append(kinds[k]);
        for (int c = group.firstColumn; c < group.firstColumn + group.columnCount; ++c) {
            out.append(c == group.firstColumn ? " " : ", ");
            out.append(Table::Columns[static_cast<std::size_t>(c)].caption).append(" ");
            out.append(row[static_cast<std::size_t>(c)]);
        }
    }
    return out;
}

} // namespace proletnik
