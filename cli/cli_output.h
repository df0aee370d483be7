#pragma once

// Writing the command line's answers: UTF-8 bytes to stdout, one-line messages
// to stderr, and the exit codes every subcommand shares. On Windows a stream that is a
// console gets the same text as UTF-16, so that it reads at any code page; pipes and files
// get the UTF-8 bytes.
//
// Every byte of an answer goes through one OutputStream, which keeps the first
// failure (a full disk, a closed pipe or descriptor): a subcommand that writes a
// long answer stops early, and finishOutput() turns the failure into one message
// and exit status 1, so that an answer cut short never passes for a whole one.

#include "calc/quoted_text.h"

#include <string>
#include <string_view>

class QString;
class QStringDecoder;

namespace proletnik::cli {

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1; // the work ran, and something in it failed
inline constexpr int ExitUsage = 2;   // nothing ran: the command line or the input was refused

class OutputStream {
public:
    virtual ~OutputStream() = default;
    // False once anything written to the stream has failed; later bytes are dropped.
    virtual bool write(std::string_view bytes) = 0;
    // Hands everything written so far on; false once the stream has failed.
    virtual bool flush() = 0;
};

// Standard output, checked.
OutputStream& standardOutput();

// Makes the standard streams safe to check, once, before anything is opened: a closed
// stdout fails on the first byte written to it (its descriptor is taken up, so that no
// file the program opens is written in its place), and a reader that goes away ends
// in a write error rather than in a signal that kills the program mid-row without a
// word. Whatever reaches stdout, through writeOut() or stdio, is checked at the end.
void prepareStandardStreams();

// Writes to standard output; false once it has failed.
bool writeOut(std::string_view bytes);

// Flushes standard output. When anything could not be written, prints one message
// naming what and why, and gives ExitFailure (ExitUsage stays); otherwise `exitCode`.
// The failure is then forgotten, so that one process may run the command line again.
int finishOutput(std::string_view subcommand, int exitCode);

// Writes to standard error at once (the text of printError() and of the messages beside it).
void writeError(std::string_view bytes);

#ifdef _WIN32
// Writes UTF-8 text to a Windows console as UTF-16 (WriteConsoleW), which shows Cyrillic at any
// code page; bytes written to a console through the C runtime show as one box per byte. A
// character cut between two calls is completed by the next one through the same decoder.
// False when the console refused the text.
bool writeConsole(void* console, std::string_view utf8, QStringDecoder& decoder);
#endif

// "proletnik SUBCOMMAND: MESSAGE" on stderr ("proletnik: MESSAGE" without one).
void printError(std::string_view subcommand, std::string_view message);

// Prints the error and gives ExitUsage.
int usageError(std::string_view subcommand, std::string_view message);

// Why a system call failed, in Russian, from its errno value.
std::string systemErrorText(int error);

std::string toUtf8(const QString& text);
QString fromUtf8(std::string_view text);

} // namespace proletnik::cli
