#pragma once

#include <array>
#include <string_view>

namespace proletnik {

// The reference tables behind the three selectors of the input-data page. Entry texts are the
// selectors' lines (UTF-8, listed in this order, never sorted); the value texts are what a fill
// writes into its fields, exactly as listed ("1.00", not "1").

struct SteelGradeEntry {
    std::string_view grade;           // Cyrillic letters
    std::string_view yieldStrength;   // MPa
    std::string_view tensileStrength; // MPa, `TensileStrength`
};

// The steel-grade selector is shown disabled; its values reach no field.
inline constexpr std::array<SteelGradeEntry, 10> SteelGradeTable{{
    {"Ст10", "206", "343"},
    {"Ст20", "245", "412"},
    {"Ст35", "294", "510"},
    {"Ст45", "323", "589"},
    {"10Г2", "245", "422"},
    {"15Х", "0", "412"},
    {"20Х", "0", "431"},
    {"40Х", "0", "618"},
    {"30ХГСА", "0", "491"},
    {"15ХМ", "226", "431"},
}};

struct TerrainEntry {
    std::string_view text;
    std::string_view terrainFactor;       // into `TerrainFactor`
    std::string_view windPulsationFactor; // into `WindPulsationFactor`
};

// clang-format off
inline constexpr std::array<TerrainEntry, 3> TerrainTable{{
    {"А- открытые побережья морей, озер и водохранилищ, пустыни, степи, лесостепи, тундра", "0.75", "0.85"},
    {"В- городские территории, лесные массивы и другие местности, равномерно покрытые препятствиями высотой более 10 м", "0.5", "1.22"},
    {"С - городские районы с застройкой зданиями высотой более 25 м", "0.4", "1.78"},
}};
// clang-format on

struct SlopeEntry {
    std::string_view text;
    std::string_view slopeFactor; // into `SlopeFactor`
};

inline constexpr std::array<SlopeEntry, 11> SlopeTable{{
    {"Уклон газопровода 0,000", "1.00"},
    {"Уклон газопровода 0,001", "1.33"},
    {"Уклон газопровода 0,002", "1.54"},
    {"Уклон газопровода 0,003", "1.72"},
    {"Уклон газопровода 0,004", "1.86"},
    {"Уклон газопровода 0,005", "2.00"},
    {"Уклон газопровода 0,006", "2.13"},
    {"Уклон газопровода 0,007", "2.26"},
    {"Уклон газопровода 0,008", "2.38"},
    {"Уклон газопровода 0,009", "2.50"},
    {"Уклон газопровода 0,010", "2.61"},
}};

// The terrain entry whose factors are the defaults of the two terrain fields.
inline constexpr int DefaultTerrainEntry = 1;

} // namespace proletnik
