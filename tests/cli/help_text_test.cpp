// The texts of the command line, byte for byte: every help, and the refusals that name the usage.
// The helps are kept in tests/cli/help/ as the program prints them; a change to a help shows
// there as a change of its file.

#include "proletnik_process.h"

#include <QFile>

#include <string>

namespace proletnik::cli::testing {
namespace {

std::string helpFile(const char* name) {
    QFile file(QStringLiteral(PROLETNIK_SOURCE_DIR "/tests/cli/help/") + QString::fromUtf8(name));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read tests/cli/help/" << name;
        return {};
    }
    return file.readAll().toStdString();
}

TEST(HelpText, EveryHelpIsAsWritten) {
    const struct {
        const char* words;
        const char* file;
    } cases[] = {
        {"--help", "proletnik.txt"},
        {"-h", "proletnik.txt"},
        {"calc --help", "calc.txt"},
        {"supports --help", "supports.txt"},
        {"batch --help", "batch.txt"},
        {"report --help", "report.txt"},
        {"table --help", "table.txt"},
        {"layout --help", "layout.txt"},
        {"eval --help", "eval.txt"},
        {"eval -h", "eval.txt"},
        // --help wins over everything else on the line, also over what would be refused.
        {"calc --set Nothing=1 --help", "calc.txt"},
        {"eval --degrees --help 1/0", "eval.txt"},
    };
    for (const auto& c : cases) {
        const auto r = runProletnik(words(c.words));
        EXPECT_EQ(r.exitCode, 0) << c.words;
        EXPECT_EQ(r.outText(), helpFile(c.file)) << c.words;
        EXPECT_EQ(r.errText(), "") << c.words;
    }
}

// A refusal is one line that names the subcommand; an unknown first word is followed by the
// whole usage text, and eval's refusals of the command line by its usage in short.
TEST(HelpText, RefusalsAreAsWritten) {
    const std::string evalUsage =
        "; usage: proletnik eval [--degrees] [--integer] [--count N] [--] "
        "FORMULA [ARG...], or --file FILE [--] [ARG...]\n";
    const struct {
        const char* words;
        std::string err;
    } cases[] = {
        {"calcc", "proletnik: 'calcc' is not a subcommand, an option or an existing file\n" +
                      helpFile("proletnik.txt")},
        {"calc --bogus", "proletnik calc: Unknown option 'bogus'.\n"},
        {"calc extra", "proletnik calc: unexpected argument 'extra'\n"},
        {"calc --format", "proletnik calc: Missing value after '--format'.\n"},
        {"calc --help=1", "proletnik calc: Unexpected value after '--help'.\n"},
        {"supports --format xml",
         "proletnik supports: --format must be one of text, json, not 'xml'\n"},
        {"supports 0.1 0.2", "proletnik supports: unexpected argument '0.2'\n"},
        {"batch a b", "proletnik batch: unexpected argument 'b'\n"},
        {"report -h", "proletnik report: Unknown option 'h'.\n"},
        {"table --format pdf",
         "proletnik table: --format must be one of text, csv, json, not 'pdf'\n"},
        {"eval", "proletnik eval: no FORMULA given" + evalUsage},
        {"eval --bogus",
         "proletnik eval: unknown option '--bogus' (a FORMULA or ARG that begins with - goes "
         "after --)" +
             evalUsage},
        {"eval --count x 1",
         "proletnik eval: --count needs a whole number from 0 to 1000000, not 'x'" + evalUsage},
        // A word is quoted as every refusal quotes it, its control characters shown.
        {"eval --count x\ty 1",
         "proletnik eval: --count needs a whole number from 0 to 1000000, not 'x\\ty'" + evalUsage},
        {"eval --file",
         "proletnik eval: --file needs a file name, or - for standard input" + evalUsage},
        {"eval --file a --file b", "proletnik eval: --file is given twice" + evalUsage},
        {"eval %1 0,5",
         "proletnik eval: ARG 1 '0,5' is not a number: digits with the point as the decimal "
         "separator, an optional sign and exponent (0.5, -3, 2e-3)\n"},
    };
    for (const auto& c : cases) {
        const auto r = runProletnik(words(c.words));
        EXPECT_EQ(r.exitCode, 2) << c.words;
        EXPECT_EQ(r.outText(), "") << c.words;
        EXPECT_EQ(r.errText(), c.err) << c.words;
    }
}

} // namespace
} // namespace proletnik::cli::testing
