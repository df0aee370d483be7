#pragma once

// A subcommand described as data. Its row holds its name, its options, the lines
// "proletnik --help" shows for it, its own --help and the functions that run it; its parser is
// built from its options, and every help, its synopsis and the man page's synopsis are made
// from the same rows, so that they cannot disagree.
// cli/subcommands.h lists the rows, cli/help_text.h makes the texts, cli/subcommand_parser.h
// parses them.

#include "calc/parameter_set.h"

#include <span>
#include <string_view>

namespace proletnik::cli {

// One option of a subcommand: what the parser accepts, the synopsis shows and the help explains.
struct SubcommandOption {
    // The option's name without its dashes ("input"); empty for "--", which ends the options.
    std::string_view name;
    // What the user gives after it ("FILE"); empty for an option that takes nothing.
    std::string_view value = {};
    // What it does, one paragraph that the help wraps. In it "{range}" stands for the values
    // it takes ("0 to 10"), "{last}" for the largest, "{choices}" for its choices ("text
    // (default), json or csv") and "{fills}" for the parameters it fills.
    std::string_view text = {};
    // The values it takes, when it takes one of a few words (--format); the parser refuses
    // any other. The synopsis shows them in the place of `value`.
    std::span<const std::string_view> choices = {};
    // Whether the first choice is taken without the option (the help says "(default)").
    bool firstChoiceIsDefault = true;
    // The largest value it takes, from 0 (the last entry of a table, a count); -1 without.
    long long last = -1;
    // The parameters choosing a value fills, in the order it fills them.
    std::span<const Parameter> fills = {};
    // Whether it may stand more than once, each time applying in turn ("..." in the synopsis).
    bool repeats = false;
    // Whether the subcommand needs it (no brackets in the synopsis); the subcommand refuses a
    // command line without it.
    bool required = false;
};

struct Subcommand {
    std::string_view name;
    // The words that are not options, as the synopsis shows them ("[FILE|-]"): a group in
    // brackets is optional, "..." repeats, a word in capitals stands for what the user gives.
    std::string_view operands = {};
    // Whether the synopsis shows them before the options rather than after.
    bool operandsFirst = false;
    // Where the synopsis joins several ways of calling the subcommand: each of them, for its
    // own help and the man page. Empty when the synopsis is the one way.
    std::span<const std::string_view> forms = {};
    // The lines under the synopsis in "proletnik --help" ("{start diameter}" stands for the
    // outer diameter the program starts from, "{range --NAME}" for the values of the option
    // NAME), then command lines shown as examples. The help wraps them.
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

// The option of `subcommand` named `name` (without its dashes), or none.
constexpr const SubcommandOption* findOption(const Subcommand& subcommand, std::string_view name) {
    for (const SubcommandOption& option : subcommand.options)
        if (option.name == name) return &option;
    return nullptr;
}

} // namespace proletnik::cli
