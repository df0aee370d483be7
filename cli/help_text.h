#pragma once

// The texts made from the rows of the subcommands: "proletnik --help", each subcommand's own
// help and the synopsis of the man page.

#include <string>
#include <string_view>

namespace proletnik::cli {

struct Subcommand;
struct SubcommandOption;

// The subcommand's synopsis made from its options and operands, on one line.
std::string synopsis(const Subcommand& subcommand);

// "--input FILE", as the help shows the option.
std::string optionWords(const SubcommandOption& option);
// The values of an option that takes a number from 0: "0 to 10".
std::string optionRange(const SubcommandOption& option);
// What the option does, its marks replaced, on one line.
std::string optionText(const SubcommandOption& option);

// The subcommand's own help, as "proletnik NAME --help" prints it.
std::string helpText(const Subcommand& subcommand);

// Prints the subcommand's help on standard output; gives the exit status of --help.
int printHelp(const Subcommand& subcommand);

// "proletnik --help".
std::string usageText();

// The lines of the man page's SYNOPSIS section (after ".SH SYNOPSIS"), in roff.
std::string manPageSynopsis();

// `lead` followed by the words of `text`, wrapped so that no line is longer than `width`
// characters; every further line begins with `indent` spaces. A group in brackets is one
// word, so that an option stays with its value.
std::string wrapped(std::string_view lead, std::string_view text, std::size_t indent,
                    std::size_t width);

} // namespace proletnik::cli
