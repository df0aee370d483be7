#pragma once

// Every subcommand of the program, one row each, its options in it. A row is defined beside the
// code that runs it, in cli/<name>_command.cpp; a new subcommand is that file and its name here,
// twice: its declaration and its place in the list.

#include "cli/subcommand.h"

namespace proletnik::cli {

extern const Subcommand CalcSubcommand;
extern const Subcommand SupportsSubcommand;
extern const Subcommand BatchSubcommand;
extern const Subcommand ReportSubcommand;
extern const Subcommand TableSubcommand;
extern const Subcommand LayoutSubcommand;
extern const Subcommand EvalSubcommand;

// In the order of "proletnik --help" and of the man page's synopsis.
inline constexpr const Subcommand* Subcommands[] = {
    &CalcSubcommand,     // cli/calc_command.cpp
    &SupportsSubcommand, // cli/supports_command.cpp
    &BatchSubcommand,    // cli/batch_command.cpp
    &ReportSubcommand,   // cli/report_command.cpp
    &TableSubcommand,    // cli/table_command.cpp
    &LayoutSubcommand,   // cli/layout_command.cpp
    &EvalSubcommand,     // cli/eval_command.cpp
};

// The row named `name`, or none.
const Subcommand* findSubcommand(std::string_view name);

} // namespace proletnik::cli
