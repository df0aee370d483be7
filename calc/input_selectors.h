#pragma once

#include "calc/parameter_set.h"
#include "calc/route.h"

#include <array>

namespace proletnik {

// The fields each selector's fill writes, in the order it writes them.
inline constexpr std::array<Parameter, 2> TerrainFills{Parameter::TerrainFactor,
                                                       Parameter::WindPulsationFactor};
inline constexpr std::array<Parameter, 1> SlopeFills{Parameter::SlopeFactor};

// Terrain fill: the `TerrainFills` set to entry `index` of the terrain table through the fields'
// Set text. False (and nothing written) for an index outside the table.
bool fillTerrain(ParameterSet& parameters, int index);
// Slope fill: the `SlopeFills` set to entry `index` of the slope table through Set text.
bool fillSlope(ParameterSet& parameters, int index);

// The selected entries of the three selectors of the input-data page. The view shows these
// indices and forwards the user's picks; setting an entry from within the program runs no fill.
//
// At creation every selector is at entry 0 and the fields keep their defaults (slope entry 0
// beside "1.2"). Showing the input-data page puts the terrain selector on entry 1, the entry
// whose factors are the defaults, until the user has chosen a terrain; after that a show leaves
// the user's choice, so the selector and its two factors always agree.
class InputSelectors {
public:
    explicit InputSelectors(ParameterSet& parameters) : parameters_(parameters) {}

    int terrainIndex() const { return terrain_; }
    int slopeIndex() const { return slope_; }
    int steelIndex() const { return steel_; } // the steel selector is disabled: always 0

    // The user picked an entry: select it and run its fill. False for an index outside the table.
    bool chooseTerrain(int index);
    bool chooseSlope(int index);

    // Select an entry without a fill. False for an index outside the table.
    bool setTerrainEntry(int index);
    bool setSlopeEntry(int index);

    // The input-data page was shown (at start and on every return to its tab).
    void showInputDataPage();

    // Where the pipeline runs; open at start. It fills no field: it says whether dynamic
    // stability must be checked.
    Route route() const { return route_; }
    void setRoute(Route route) { route_ = route; }

private:
    ParameterSet& parameters_;
    int terrain_ = 0;
    int slope_ = 0;
    int steel_ = 0;
    Route route_ = Route::Open;
    bool terrainChosen_ = false;
};

} // namespace proletnik
