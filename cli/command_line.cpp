#include "cli/command_line.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

namespace proletnik::cli {

int runEval(int argc, char** argv); // eval_command.cpp
int runCalc(int argc, char** argv);     // calc_command.cpp
int runSupports(int argc, char** argv); // supports_command.cpp
int runBatch(int argc, char** argv);    // batch_command.cpp
int runReport(int argc, char** argv);   // report_command.cpp

namespace {

struct Subcommand {
    const char* name;
    int (*run)(int argc, char** argv);
};

// Every subcommand of the program, one row each.
constexpr Subcommand subcommands[] = {
    {"eval", runEval},
    {"calc", runCalc},
    {"supports", runSupports},
    {"batch", runBatch},
    {"report", runReport},
};

} // namespace

const char* usage() {
    return "Usage: proletnik [SUBCOMMAND [ARGS...]]\n"
           "\n"
           "Without arguments starts the desktop program.\n"
           "\n"
           "Subcommands:\n"
           "  eval [--degrees] [--integer] [--count N] [--] FORMULA [ARG...]\n"
           "                 evaluate one formula, printing the result\n"
           "  calc [--set NAME=TEXT]... [--terrain I] [--slope I] [--format text|json|csv]\n"
           "                 one span calculation from the defaults with the changes given\n"
           "  supports [DIAMETER] [--format text|json]\n"
           "                 the support pipe sizes for an outer diameter in metres\n"
           "  batch [FILE|-] [--format csv|json]\n"
           "                 one calculation per row of a CSV file\n"
           "  report [--out FILE] [--set NAME=TEXT]... [--terrain I] [--slope I]\n"
           "                 write the calculation sheet of one calculation (Отчет.doc)\n"
           "\n"
           "Options:\n"
           "  --help         show this text\n"
           "  --version      show the program's version\n";
}

bool handles(const char* word) {
    if (!word)
        return false;
    if (std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0 ||
        std::strcmp(word, "--version") == 0)
        return true;
    for (const auto& s : subcommands)
        if (std::strcmp(word, s.name) == 0)
            return true;
    return false;
}

int run(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("proletnik"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROLETNIK_VERSION_TEXT));
    const char* word = argc > 1 ? argv[1] : "--help";
    if (std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0) {
        std::fputs(usage(), stdout);
        return 0;
    }
    if (std::strcmp(word, "--version") == 0) {
        std::printf("proletnik %s\n", PROLETNIK_VERSION_TEXT);
        return 0;
    }
    for (const auto& s : subcommands)
        if (std::strcmp(word, s.name) == 0)
            return s.run(argc, argv);
    std::fprintf(stderr, "proletnik: unknown subcommand '%s'\n", word);
    return 2;
}

} // namespace proletnik::cli
