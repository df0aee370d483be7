#include "calc/input_selectors.h"

#include "calc/parameter_set.h"
#include "calc/reference_tables.h"

#include <string>

namespace proletnik {

namespace {

template <typename Table> bool inTable(const Table& table, int index) {
    return index >= 0 && static_cast<std::size_t>(index) < table.size();
}

} // namespace

bool fillTerrain(ParameterSet& parameters, int index) {
    if (!inTable(TerrainTable, index)) return false;
    const auto& entry = TerrainTable[static_cast<std::size_t>(index)];
    parameters.field(Parameter::TerrainFactor).setText(std::string(entry.terrainFactor));
    parameters.field(Parameter::WindPulsationFactor)
        .setText(std::string(entry.windPulsationFactor));
    return true;
}

bool fillSlope(ParameterSet& parameters, int index) {
    if (!inTable(SlopeTable, index)) return false;
    parameters.field(Parameter::SlopeFactor)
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
