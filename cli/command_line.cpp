#include "cli/command_line.h"

#include "cli/cli_output.h"
#include "cli/help_text.h"
#include "cli/subcommands.h"
#include "report/drawing.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <string_view>

namespace proletnik::cli {

const char* usage() {
    static const std::string text = usageText();
    return text.c_str();
}

const Subcommand* findSubcommand(std::string_view name) {
    for (const Subcommand* subcommand : Subcommands)
        if (subcommand->name == name) return subcommand;
    return nullptr;
}

namespace {

// The options Qt takes for the desktop program itself (with one dash or two, a value after a
// blank or an equals sign): any other word that begins with a dash is nobody's.
constexpr std::string_view desktopOptions[] = {
    "platform",      "platformpluginpath",
    "platformtheme", "plugin",
    "qmljsdebugger", "qwindowgeometry",
    "qwindowicon",   "qwindowtitle",
    "reverse",       "session",
    "display",       "geometry",
    "style",         "stylesheet",
    "widgetcount",   "fontengine",
    "dialogs",       "nograb",
    "dograb",        "sync",
    "name",          "title",
    "visual",        "ncols",
    "cmap",          "qwindowalert",
    "qwindowcolor",  "qwindowsurfacetype",
    "testability",
};

bool isDesktopOption(std::string_view word) {
    if (word.substr(0, 2) == "--")
        word.remove_prefix(2);
    else if (word.substr(0, 1) == "-")
        word.remove_prefix(1);
    else
        return false;
    word = word.substr(0, word.find('='));
    for (const std::string_view option : desktopOptions)
        if (word == option) return true;
    return false;
}

bool isGlobalOption(const char* word) {
    return std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0 ||
           std::strcmp(word, "--version") == 0;
}

// A subcommand that draws gets the drawing's application object (a QGuiApplication on the
// offscreen platform, which needs no display); every other one starts with QtCore alone, which
// is faster.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv,
                                                  const Subcommand* subcommand) {
    if (drawing().makeApplication && subcommand && subcommand->draws &&
        subcommand->draws(argc, argv))
        return drawing().makeApplication(argc, argv);
    return std::make_unique<QCoreApplication>(argc, argv);
}

int dispatch(int argc, char** argv) {
    const char* word = argc > 1 ? argv[1] : "--help";
    if (std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0) {
        writeOut(usage());
        return ExitSuccess;
    }
    if (std::strcmp(word, "--version") == 0) {
        writeOut(std::string("proletnik ") + PROLETNIK_VERSION_TEXT + "\n");
        return ExitSuccess;
    }
    if (const Subcommand* s = findSubcommand(word)) return s->run(argc, argv);
    if (word[0] == '-') {
        printError({}, "неизвестный ключ " + inQuotes(word) +
                           ": это не ключ программы и не ключ окна Qt");
        writeError(usage());
        return ExitUsage;
    }
    printError({}, inQuotes(word) + " — не подкоманда, не ключ и не существующий файл");
    writeError(usage());
    return ExitUsage;
}

} // namespace

bool handles(const char* word) {
    if (!word) return false;
    if (isGlobalOption(word) || findSubcommand(word)) return true;
    // What the desktop program takes: Qt's options for it, its start notice and a file to
    // open. Any other word is a mistyped subcommand or option, refused here rather than passed
    // over.
    if (isDesktopOption(word) || std::strcmp(word, "/ih") == 0) return false;
    if (word[0] == '-') return true;
    return !QFileInfo::exists(QString::fromLocal8Bit(word));
}

bool draws(int argc, char** argv) {
    const Subcommand* subcommand = findSubcommand(argc > 1 ? argv[1] : "");
    return subcommand && subcommand->draws && subcommand->draws(argc, argv);
}

int run(int argc, char** argv) {
    prepareStandardStreams();
    const Subcommand* subcommand = findSubcommand(argc > 1 ? argv[1] : "");
    const auto app = makeApplication(argc, argv, subcommand);
    QCoreApplication::setApplicationName(QStringLiteral("proletnik"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROLETNIK_VERSION_TEXT));
    const char* word = argc > 1 ? argv[1] : "";
    int exitCode = ExitFailure;
    // Memory that cannot be had ends the run with a word, never with an abort that leaves the
    // user nothing to go on; what was written before it stands, and says it is incomplete.
    try {
        exitCode = dispatch(argc, argv);
    } catch (const std::bad_alloc&) {
        printError(findSubcommand(word) ? word : "",
                   "не хватило памяти, работа прервана; то, что уже выведено, неполно");
        exitCode = ExitFailure;
    }
    return finishOutput(findSubcommand(word) ? word : "", exitCode);
}

} // namespace proletnik::cli
