#pragma once

// Writing the command line's answers: UTF-8 bytes to stdout, one-line messages
// to stderr, and the exit codes every subcommand shares.

#include <string>
#include <string_view>

class QString;

namespace proletnik::cli {

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1; // the work ran, and something in it failed
inline constexpr int ExitUsage = 2;   // nothing ran: the command line or the input was refused

void writeOut(std::string_view bytes);

// "proletnik SUBCOMMAND: MESSAGE" on stderr.
void printError(std::string_view subcommand, std::string_view message);

// Prints the error and gives ExitUsage.
int usageError(std::string_view subcommand, std::string_view message);

std::string toUtf8(const QString& text);
QString fromUtf8(std::string_view text);

// How a command line's word quotes a user's text in a message: 'text'.
std::string inQuotes(std::string_view text);

} // namespace proletnik::cli
