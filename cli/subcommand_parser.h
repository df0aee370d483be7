#pragma once

// Option parsing shared by the subcommands: the words after the subcommand go through
// QCommandLineParser, which knows the options of the subcommand's row and nothing else, and
// every refusal is one line on stderr.

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace proletnik::cli {

struct Subcommand;

// The refusal of an option that takes one value given more than once: "ключ --out задан больше
// одного раза ('a.doc', 'b.doc'): он принимает одно значение".
std::string repeatedOptionRefusal(std::string_view name, const QStringList& values);

// The subcommand's words as QCommandLineParser wants them: the program's name,
// then everything after the subcommand.
QStringList subcommandWords(int argc, char** argv);

class SubcommandParser {
public:
    // Every option of the subcommand's row; --help prints the subcommand's help, made from
    // the same row.
    explicit SubcommandParser(const Subcommand& subcommand);

    QCommandLineParser& parser() { return parser_; }
    std::string_view subcommand() const;

    // Parses argv (argv[1] is the subcommand). Empty when the subcommand goes on;
    // otherwise the exit code, with --help or the refusal already printed.
    std::optional<int> parse(int argc, char** argv) { return parse(subcommandWords(argc, argv)); }
    // The same for words as subcommandWords() gives them.
    std::optional<int> parse(const QStringList& words);

    // After a successful parse: the choice given to the option `name` (the last one given),
    // or its first choice when it is not given.
    std::string choice(std::string_view name) const;
    // The chosen --format.
    std::string format() const { return choice("format"); }

    QStringList positionalArguments() const { return parser_.positionalArguments(); }

private:
    const Subcommand& subcommand_;
    QCommandLineParser parser_;
    std::map<std::string, std::string, std::less<>> choices_;
};

} // namespace proletnik::cli
