#pragma once

// The fixed reference table of support pipe sizes, one row per nominal bore of
// the pipeline (row index = DiameterBand), with the texts of the page around it.
// The letters between the numbers are the Cyrillic "х"; the first caption is a
// Latin D followed by a Cyrillic "у" and one blank.

#include <array>
#include <string_view>

namespace proletnik {

struct SupportTableColumn {
    std::string_view caption;
    int width; // pixels
};

// A caption strip over a run of adjacent columns.
struct SupportColumnGroup {
    std::string_view text;
    int firstColumn;
    int columnCount;
};

struct SupportDiameterTable {
    static constexpr int ColumnCount = 5;
    static constexpr int RowCount = 6;
    using Row = std::array<std::string_view, ColumnCount>;

    static constexpr std::string_view Title = "Выбор диаметров труб для опор";
    static constexpr std::string_view Note = "Рекомендуемые диаметры опор выделены в таблице";

    // Columns 1-2 are the sliding support, 3-4 the fixed one; "h" is the
    // support height.
    static constexpr std::array<SupportTableColumn, ColumnCount> Columns = {{
        {"Dу ", 51},
        {"h 0,6-3,5м", 75},
        {"h 3,5м и выше", 94},
        {"h 0,6-3,5м", 72},
        {"h 3,5м и выше", 89},
    }};

    static constexpr std::array<SupportColumnGroup, 3> ColumnGroups = {{
        {"Диаметр", 0, 1},
        {"Скользящая опора", 1, 2},
        {"Неподвижная опора", 3, 2},
    }};

    static constexpr std::array<Row, RowCount> Rows = {{
        {"50", "76х3,5", "114х4", "76х3,5", "114х4"},
        {"65", "76х3,5", "114х4", "76х3,5", "114х4"},
        {"80", "89х3,5", "114х4", "89х3,5", "114х4"},
        {"100", "89х3,5", "114х4", "89х3,5", "114х4"},
        {"150", "114х4", "159х4,5", "114х4", "159х4,5"},
        {"200", "159х4,5", "219х4,5", "219х5,0", "219х5,0"},
    }};
};

} // namespace proletnik
