#include "calc/input_selectors.h"

#include "calc/parameter_set.h"
#include "calc/reference_tables.h"

#include <string>

namespace proletnik {

namespace {

template <typename Table> bool inTable(const Table& table, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < table.size();
}

// A field a fill writes is one the table marks as filled by a selector, and the other way round:
// the parameter table and the fills describe the same fields.
constexpr bool isFilled(Parameter parameter) {
    for (const Parameter filled : TerrainFills)
        if (filled == parameter) return true;
    for (const Parameter filled : SlopeFills)
        if (filled == parameter) return true;
    return false;
}
constexpr bool fillsAgreeWithTheParameterTable() {
    for (const auto& info : ParameterTable) {
        const bool selectorFilled = info.kind == ParameterKind::SelectorFilled ||
                                    info.kind == ParameterKind::TypedAndSelectorFilled;
        if (selectorFilled != isFilled(info.id)) return false;
    }
    return true;
}
static_assert(fillsAgreeWithTheParameterTable(),
              "TerrainFills and SlopeFills must name exactly the parameters whose kind says a "
              "selector fills them");

} // namespace

bool fillTerrain(ParameterSet& parameters, int index) {
    if (!inTable(TerrainTable, index)) return false;
    const auto& entry = TerrainTable[static_cast<std::size_t>(index)];
    const std::array<std::string_view, TerrainFills.size()> texts{entry.terrainFactor,
                                                                  entry.windPulsationFactor};
    for (std::size_t i = 0; i < TerrainFills.size(); ++i)
        parameters.field(TerrainFills[i]).setText(std::string(texts[i]));
    return true;
}

bool fillSlope(ParameterSet& parameters, int index) {
    if (!inTable(SlopeTable, index)) return false;
    parameters.field(SlopeFills[0])
        .setText(std::string(SlopeTable[static_cast<std::size_t>(index)].slopeFactor));
    return true;
}

bool InputSelectors::chooseTerrain(int index) {
    if (!setTerrainEntry(index)) return false;
    terrainChosen_ = true;
    return fillTerrain(parameters_, index);
}

bool InputSelectors::chooseSlope(int index) {
    if (!setSlopeEntry(index)) return false;
    return fillSlope(parameters_, index);
}

bool InputSelectors::setTerrainEntry(int index) {
    if (!inTable(TerrainTable, index)) return false;
    terrain_ = index;
    return true;
}

bool InputSelectors::setSlopeEntry(int index) {
    if (!inTable(SlopeTable, index)) return false;
    slope_ = index;
    return true;
}

void InputSelectors::showInputDataPage() {
    // Until the user picks a terrain the factors hold the defaults, which are this entry's.
    if (!terrainChosen_) setTerrainEntry(DefaultTerrainEntry);
}

} // namespace proletnik
