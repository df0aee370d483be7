#pragma once

// Option parsing shared by the subcommands: the words after the subcommand go
// through QCommandLineParser, and every refusal is one line on stderr.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace proletnik::cli {

struct Subcommand;

// The subcommand's words as QCommandLineParser wants them: the program's name,
// then everything after the subcommand.
QStringList subcommandWords(int argc, char** argv);

class SubcommandParser {
public:
    // --help prints the subcommand's help, made from its row.
    explicit SubcommandParser(const Subcommand& subcommand);

    QCommandLineParser& parser() { return parser_; }
    std::string_view subcommand() const;

    // Adds "--format F" with the given choices; the first is the default.
    void addFormatOption(std::initializer_list<const char*> choices);

    // Parses argv (argv[1] is the subcommand). Empty when the subcommand goes on;
    // otherwise the exit code, with --help or the refusal already printed.
    std::optional<int> parse(int argc, char** argv) { return parse(subcommandWords(argc, argv)); }
    // The same for words as subcommandWords() gives them.
    std::optional<int> parse(const QStringList& words);

    // The chosen --format (after a successful parse).
    std::string format() const { return format_; }

    QStringList positionalArguments() const { return parser_.positionalArguments(); }

private:
    const Subcommand& subcommand_;
    QCommandLineParser parser_;
    QStringList formats_;
    std::string format_;
};

} // namespace proletnik::cli
