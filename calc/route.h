#pragma once

// Where the pipeline runs, as far as the distance between supports is concerned: the check of
// dynamic stability is made for pipelines on open sections of the route; for those laid along
// the walls of buildings and structures it is not required.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace proletnik {

enum class Route { Open, Walls };

struct RouteInfo {
    Route route;
    std::string_view name;     // on the command line and in the calculation file
    std::string_view sentence; // what the screen, calc and the sheet say of dynamic stability
};

inline constexpr std::array<RouteInfo, 2> RouteTable{{
    {Route::Open, "open",
     "Динамическая устойчивость не проверялась: требуется для открытых участков трассы"},
    {Route::Walls, "walls",
     "Динамическая устойчивость не проверялась: для газопроводов, проложенных вдоль стен зданий "
     "и сооружений, не требуется"},
}};

constexpr const RouteInfo& routeInfo(Route route) noexcept {
    return RouteTable[static_cast<std::size_t>(route)];
}

constexpr std::optional<Route> findRoute(std::string_view name) noexcept {
    for (const auto& info : RouteTable)
        if (info.name == name) return info.route;
    return std::nullopt;
}

// The caption of the desktop's choice of the route.
inline constexpr std::string_view AlongWallsCaption = "вдоль стен зданий";

} // namespace proletnik
