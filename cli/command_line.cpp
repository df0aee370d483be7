#include "cli/command_line.h"

#include "calc/parameter_set.h"
#include "cli/cli_output.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

namespace proletnik::cli {

int runEval(int argc, char** argv);     // eval_command.cpp
int runCalc(int argc, char** argv);     // calc_command.cpp
int runSupports(int argc, char** argv); // supports_command.cpp
int runBatch(int argc, char** argv);    // batch_command.cpp
int runReport(int argc, char** argv);   // report_command.cpp
bool reportDraws(int argc, char** argv); // report_command.cpp
int runTable(int argc, char** argv);    // table_command.cpp
bool tableDraws(int argc, char** argv); // table_command.cpp

namespace {

struct Subcommand {
    const char* name;
    int (*run)(int argc, char** argv);
    // Whether these arguments make the subcommand draw, which needs a QGuiApplication; none
    // when it never draws.
    bool (*draws)(int argc, char** argv) = nullptr;
};

// Every subcommand of the program, one row each.
constexpr Subcommand subcommands[] = {
    {"eval", runEval},   {"calc", runCalc},
    {"supports", runSupports}, {"batch", runBatch},
    {"report", runReport, reportDraws},
    {"table", runTable, tableDraws},
};

// The parameters a user may type into, from the parameter table, wrapped to the
// width of the rest of the text.
std::string settableParameterNames() {
    std::string lines, line = "  ";
    for (const auto& info : ParameterTable) {
        if (info.kind != ParameterKind::Typed && info.kind != ParameterKind::TypedAndSelectorFilled)
            continue;
        if (line.size() > 2 && line.size() + 1 + info.name.size() > 78) {
            lines.append(line).append("\n");
            line = "  ";
        }
        if (line.size() > 2) line += ' ';
        line.append(info.name);
    }
    return lines.append(line).append("\n");
}

std::string usageText() {
    std::string text =
        "Usage: proletnik [SUBCOMMAND [ARGS...]]\n"
        "\n"
        "Пролетник: loads per metre, design resistance and maximum spans between\n"
        "supports of above-ground gas pipelines (SP 42-102-2004). Without arguments\n"
        "it starts the desktop program; a subcommand runs on the command line.\n"
        "\n"
        "Subcommands:\n"
        "  calc [--input FILE] [--set NAME=TEXT]... [--terrain I] [--slope I]\n"
        "       [--format text|json|csv] [--save FILE]\n"
        "      One span calculation from the defaults, or from the calculation file\n"
        "      of --input, with the changes applied in the order given: --set types\n"
        "      TEXT into the parameter NAME, --terrain chooses terrain entry I (0 to 2),\n"
        "      --slope slope entry I (0 to 10). --save writes the inputs used as a\n"
        "      calculation file (.prl), which the desktop program opens too.\n"
        "        proletnik calc --set OuterDiameter=0.108 --terrain 2 --format json\n"
        "        proletnik calc --input docs/examples/pipe.prl --set SnowLoad=1200\n"
        "\n"
        "  supports [DIAMETER] [--format text|json]\n"
        "      The support pipe table, with the row recommended for an outer diameter\n"
        "      in metres (default 0.089) marked.\n"
        "        proletnik supports 0.159\n"
        "\n"
        "  batch [FILE|-] [--format csv|json]\n"
        "      One calculation per line of a CSV file (standard input for - or no\n"
        "      FILE) whose header names the columns: parameters, terrain, slope.\n"
        "        proletnik batch pipes.csv\n"
        "\n"
        "  report [--out FILE] [--input FILE] [--set NAME=TEXT]... [--terrain I]\n"
        "         [--slope I]\n"
        "      One calculation, as calc does, its calculation sheet written to FILE\n"
        "      (default: Отчет.doc in the working directory); nothing is opened.\n"
        "        proletnik report --set OuterDiameter=0.159 --out sheet.doc\n"
        "\n"
        "  table [--sizes FILE] [--set NAME=TEXT]... [--terrain I] [--slope I]\n"
        "        [--format text|csv|json] [--plot FILE] [--plot-size WxH]\n"
        "      One calculation per pipe size (a built-in list of 13 common steel gas\n"
        "      pipes from 57 to 530 mm, or a CSV of OuterDiameter,WallThickness), with\n"
        "      the accepted spans and the support row of each; --plot draws the spans\n"
        "      against the outer diameter as SVG or PNG.\n"
        "        proletnik table --terrain 0 --plot spans.svg\n"
        "\n"
        "  eval [--degrees] [--integer] [--count N] [--file FILE] [--] [FORMULA]\n"
        "       [ARG...]\n"
        "      Evaluates one formula with the program's evaluator, or the one in FILE\n"
        "      (- for stdin); ARG i, a number with the point as decimal separator,\n"
        "      answers %i. --degrees: trigonometry in degrees; --integer: the result\n"
        "      rounded to an integer; --count: the number of argument slots (32).\n"
        "        proletnik eval \"pi*%1^2/4\" 0.089\n"
        "\n"
        "Parameters for --set and batch columns (names ignore case):\n";
    text += settableParameterNames();
    text += "\n"
            "Options:\n"
            "  -h, --help     show this text\n"
            "  --version      show the program's version\n"
            "  calc, supports, batch, report, table and eval explain themselves with\n"
            "  --help.\n"
            "\n"
            "Exit status: 0 when everything succeeded, 1 when a step, a batch row, the\n"
            "diameter or the report failed, 2 when the command line or the input was\n"
            "refused. See also: man proletnik.\n";
    return text;
}

} // namespace

const char* usage() {
    static const std::string text = usageText();
    return text.c_str();
}

namespace {

bool isGlobalOption(const char* word) {
    return std::strcmp(word, "--help") == 0 || std::strcmp(word, "-h") == 0 ||
           std::strcmp(word, "--version") == 0;
}

const Subcommand* findSubcommand(const char* word) {
    for (const auto& s : subcommands)
        if (std::strcmp(word, s.name) == 0) return &s;
    return nullptr;
}

// A subcommand that draws gets a QGuiApplication on the offscreen platform, so that it needs no
// display; every other one starts with QtCore alone, which is faster.
std::unique_ptr<QCoreApplication> makeApplication(int& argc, char** argv,
                                                  const Subcommand* subcommand) {
    if (subcommand && subcommand->draws && subcommand->draws(argc, argv)) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        // The platform's notes about the session (no runtime directory) say nothing about the
        // drawing; the subcommand reports its own failures.
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg || type == QtFatalMsg)
                std::fprintf(stderr, "proletnik: %s\n", text.toLocal8Bit().constData());
        });
        return std::make_unique<QGuiApplication>(argc, argv);
    }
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
    printError({}, inQuotes(word) + " is not a subcommand, an option or an existing file");
    std::fputs(usage(), stderr);
    return ExitUsage;
}

} // namespace

bool handles(const char* word) {
    if (!word) return false;
    if (isGlobalOption(word) || findSubcommand(word)) return true;
    // What the desktop program takes: its own options, its start notice and a file to open.
    // Any other word is a mistyped subcommand, refused here rather than passed over.
    if (word[0] == '-' || std::strcmp(word, "/ih") == 0) return false;
    return !QFileInfo::exists(QString::fromLocal8Bit(word));
}

int run(int argc, char** argv) {
    prepareStandardStreams();
    const Subcommand* subcommand = findSubcommand(argc > 1 ? argv[1] : "");
    const auto app = makeApplication(argc, argv, subcommand);
    QCoreApplication::setApplicationName(QStringLiteral("proletnik"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PROLETNIK_VERSION_TEXT));
    const int exitCode = dispatch(argc, argv);
    const char* word = argc > 1 ? argv[1] : "";
    return finishOutput(findSubcommand(word) ? word : "", exitCode);
}

} // namespace proletnik::cli
