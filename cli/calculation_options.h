#pragma once

// The options that change the inputs of a calculation, shared by every subcommand that
// calculates: the rows below, which such a subcommand lists among its options. They are one
// set of inputs, and their order does not matter: the file of --input is applied first,
// wherever it stands, then the chosen entries fill their fields, then every --set types its
// text, so that a typed value always wins over a fill. Each option but --set is taken once,
// and --set once per parameter.

#include "calc/input_selectors.h"
#include "calc/parameter_set.h"
#include "calc/reference_tables.h"
#include "calc/route.h"
#include "cli/subcommand.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QCommandLineParser;

namespace proletnik {
class InputSelectors;
struct CalculationDescription;
} // namespace proletnik

namespace proletnik::cli {
class CommandLineModel;
}

namespace proletnik::cli {

struct ParameterChange {
    enum class Kind { Set, Terrain, Slope };
    Kind kind = Kind::Set;
    Parameter parameter{}; // Set
    std::string text;      // Set: the value text, UTF-8
    int index = 0;         // Terrain, Slope
};

// A refusal, one line naming the parameter (or option) and the text.
using Refusal = std::optional<std::string>;

inline constexpr SubcommandOption InputOption{
    .name = "input",
    .value = "FILE",
    .text = "start from the inputs of a calculation file (.prl), before the other changes "
            "wherever it stands; a file with any fault is refused whole",
};
inline constexpr SubcommandOption SetOption{
    .name = "set",
    .value = "NAME=TEXT",
    .text = "type TEXT into the parameter NAME (OuterDiameter, ...; names ignore case)",
    .repeats = true,
};
inline constexpr SubcommandOption TerrainOption{
    .name = "terrain",
    .value = "I",
    .text = "choose terrain entry I ({range}), filling {fills}",
    .last = TerrainTable.size() - 1,
    .fills = TerrainFills,
};
inline constexpr std::string_view RouteChoices[] = {routeInfo(Route::Open).name,
                                                    routeInfo(Route::Walls).name};
inline constexpr SubcommandOption RouteOption{
    .name = "route",
    .value = "R",
    .text = "{choices}: an open section of the route, or along the walls of buildings, where "
            "dynamic stability need not be checked",
    .choices = RouteChoices,
};
inline constexpr SubcommandOption SlopeOption{
    .name = "slope",
    .value = "I",
    .text = "choose slope entry I ({range}), filling {fills}",
    .last = SlopeTable.size() - 1,
    .fills = SlopeFills,
};

// After a successful parser.parse(): the changes in the order they apply (the
// terrain and slope choices, then the --set texts as given), each checked for a
// known, settable name and an index within its table; a repeated choice or a
// parameter set twice is refused. The value texts are checked when applied.
Refusal readCalculationOptions(const QCommandLineParser& parser,
                               std::vector<ParameterChange>& changes);

// The parameter named `name` if the user may type into it. `selectorHint` says
// how the terrain factors are set instead ("ключом --terrain", "столбцом terrain").
Refusal findSettableParameter(std::string_view name, std::string_view selectorHint,
                              Parameter& parameter);

// An entry index of the terrain (slope) table: decimal digits naming an entry.
Refusal parseTerrainIndex(std::string_view text, int& index);
Refusal parseSlopeIndex(std::string_view text, int& index);

Refusal applyChange(const ParameterChange& change, ParameterSet& parameters,
                    InputSelectors& selectors);
Refusal applyChanges(const std::vector<ParameterChange>& changes, ParameterSet& parameters,
                     InputSelectors& selectors);

// Reads the calculation options of a parsed command line and applies them to the model: the
// --input file first, then the changes. `description` receives the file's description (empty
// without --input) when given.
Refusal applyCalculationOptions(const QCommandLineParser& parser, CommandLineModel& model,
                                CalculationDescription* description = nullptr);

} // namespace proletnik::cli
