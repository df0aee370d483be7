#pragma once

// Every subcommand of the program, one row each. A row is defined beside the code that runs
// it, in cli/<name>_command.cpp; a new subcommand is that file and its name here, twice.

#include "cli/subcommand.h"

namespace proletnik::cli {

extern const Subcommand CalcSubcommand, SupportsSubcommand, BatchSubcommand, ReportSubcommand,
    TableSubcommand, EvalSubcommand;

// In the order of "proletnik --help" and of the man page's synopsis.
inline constexpr const Subcommand* Subcommands[] = {
    &CalcSubcommand,   &SupportsSubcommand, &BatchSubcommand,
    &ReportSubcommand, &TableSubcommand,    &EvalSubcommand,
};

// The row named `name`, or none.
const Subcommand* findSubcommand(std::string_view name);

} // namespace proletnik::cli
