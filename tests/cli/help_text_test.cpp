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
        "; вызов: proletnik eval [--degrees] [--integer] [--count N] [--] "
        "ФОРМУЛА [АРГУМЕНТ...] или --file ФАЙЛ [--] [АРГУМЕНТ...]\n";
    const struct {
        const char* words;
        std::string err;
    } cases[] = {
        {"calcc", "proletnik: 'calcc' — не подкоманда, не ключ и не существующий файл\n" +
                      helpFile("proletnik.txt")},
        {"calc --bogus", "proletnik calc: неизвестный ключ '--bogus'\n"},
        {"calc extra", "proletnik calc: лишний аргумент 'extra'\n"},
        {"calc --format", "proletnik calc: после '--format' нет значения\n"},
        {"calc --help=1", "proletnik calc: у ключа '--help' не бывает значения\n"},
        {"supports --format xml",
         "proletnik supports: --format: допустимо text, json, а не 'xml'\n"},
        {"supports 0.1 0.2", "proletnik supports: лишний аргумент '0.2'\n"},
        {"batch a b", "proletnik batch: лишний аргумент 'b'\n"},
        {"report -h", "proletnik report: неизвестный ключ '-h'\n"},
        {"table --format pdf",
         "proletnik table: --format: допустимо text, csv, json, а не 'pdf'\n"},
        {"eval", "proletnik eval: не задана ФОРМУЛА" + evalUsage},
        {"eval --bogus",
         "proletnik eval: неизвестный ключ '--bogus' (ФОРМУЛА или АРГУМЕНТ, начинающиеся с -, "
         "ставятся после --)" +
             evalUsage},
        {"eval --count x 1",
         "proletnik eval: --count: нужно целое число от 0 до 1000000, а не 'x'" + evalUsage},
        // A word is quoted as every refusal quotes it, its control characters shown.
        {"eval --count x\ty 1",
         "proletnik eval: --count: нужно целое число от 0 до 1000000, а не 'x\\ty'" + evalUsage},
        {"eval --file",
         "proletnik eval: --file: не задано имя файла (или - для стандартного ввода)" + evalUsage},
        {"eval --file a --file b",
         "proletnik eval: ключ --file задан больше одного раза ('a', 'b'): он принимает одно "
         "значение" +
             evalUsage},
        {"eval %1 0,5",
         "proletnik eval: АРГУМЕНТ 1 '0,5' — не число: цифры с точкой как десятичным "
         "разделителем, знак и порядок по желанию (0.5, -3, 2e-3)\n"},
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
