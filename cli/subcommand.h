#pragma once

// A subcommand described as data. Its row holds its name, its synopsis, the lines
// "proletnik --help" shows for it, its own --help and the functions that run it; every help
// and the man page's synopsis are made from the rows, so that they cannot disagree.
// cli/subcommands.h lists the rows, cli/help_text.h makes the texts.

#include <span>
#include <string_view>

namespace proletnik::cli {

// One option in a subcommand's help: "--input FILE" and what it does, in lines as printed
// (without the indentation, which the help adds).
struct SubcommandOption {
    std::string_view option;
    std::string_view text;
};

struct Subcommand {
    std::string_view name;
    // The words after "proletnik NAME" in one line: a group in brackets is optional, "..."
    // repeats, a word in capitals stands for what the user gives. The helps wrap it.
    std::string_view synopsis;
    // Where the synopsis joins several ways of calling the subcommand: each of them, for its
    // own help and the man page. Empty when the synopsis is the one way.
    std::span<const std::string_view> forms = {};
    // The lines under the synopsis in "proletnik --help" ("{start diameter}" stands for the
    // outer diameter the program starts from), then command lines shown as examples.
    std::string_view summary = {};
    std::span<const std::string_view> examples = {};
    // The subcommand's own help after its usage lines: what it does, its options, and what
    // follows them (ending with the exit status).
    std::string_view description = {};
    std::span<const SubcommandOption> options = {};
    std::string_view epilogue = {};
    // Runs the subcommand on argv (argv[1] is its name) and gives the exit status.
    int (*run)(int argc, char** argv) = nullptr;
    // Whether these arguments make the subcommand draw, which needs a QGuiApplication; none
    // when it never draws.
    bool (*draws)(int argc, char** argv) = nullptr;
};

} // namespace proletnik::cli
