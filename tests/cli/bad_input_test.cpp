// Input that the command line must refuse or survive: every case ends with a message that
// names the problem, and nothing is half done or done to something else than was named.

#include "proletnik_process.h"

#include "cli/cli_output.h"
#include "cli/command_line.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <string>
#include <vector>

namespace proletnik::cli::testing {
namespace {

std::string repeated(std::string_view piece, int times) {
    std::string text;
    text.reserve(piece.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

std::string syntaxErrorAt(long long position) {
    return "Ошибка синтаксиса в элементе MathParser\nОбнаружена в позиции " +
           std::to_string(position) + "\n";
}

struct InProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// Runs the command line inside the test, for what cannot travel through exec(): one argument
// beyond the system's limit on its length (128 KiB on Linux, less on Windows), and bytes that
// are not UTF-8, which QProcess would have to encode.
InProcessResult runInProcess(std::vector<std::string> words) {
    words.insert(words.begin(), "proletnik");
    std::vector<char*> argv;
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    InProcessResult result;
    result.exitCode = run(argc, argv.data());
    std::fflush(stdout);
    std::fflush(stderr);
    result.out = ::testing::internal::GetCapturedStdout();
    result.err = ::testing::internal::GetCapturedStderr();
    return result;
}

int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

TEST(BadCommandLine, HugeAndDeeplyNestedFormulas) {
    struct Case {
        const char* name;
        std::vector<std::string> words;
        int exitCode;
        std::string out;
        std::string err;
    };
    const std::string megabyteSum = repeated("1+", 500000) + "1";
    const Case cases[] = {
        {"a sum of a megabyte", {"eval", megabyteSum}, 0, "500001\n", ""},
        {"a megabyte ending in an operator",
         {"eval", repeated("1+", 500000)},
         1,
         "",
         syntaxErrorAt(1000000)},
        // Refused at the first parenthesis beyond the evaluator's thousand levels, never by
        // running out of stack.
        {"100,000 nested parentheses",
         {"eval", repeated("(", 100000) + "1" + repeated(")", 100000)},
         1,
         "",
         syntaxErrorAt(1001)},
        {"100,000 nested calls",
         {"eval", repeated("sqrt(", 100000) + "1" + repeated(")", 100000)},
         1,
         "",
         syntaxErrorAt(1001 * 5)},
        {"an argument text of a megabyte of digits",
         {"eval", "%1", repeated("9", 1 << 20)},
         1,
         "",
         "Ошибка вычисления в элементе MathParser\nОбнаружена в позиции 2\n"},
    };
    for (const Case& c : cases) {
        const InProcessResult r = runInProcess(c.words);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(r.out, c.out) << c.name;
        EXPECT_EQ(r.err, c.err) << c.name;
    }
}

TEST(BadCommandLine, BytesThatAreNotUtf8) {
#ifdef _WIN32
    GTEST_SKIP() << "a Windows command line is UTF-16 text and cannot carry bytes that are not";
#endif
    struct Case {
        const char* name;
        std::vector<std::string> words;
        int exitCode;
        const char* message; // a part of the one line on stderr
    };
    const Case cases[] = {
        // The byte reaches the evaluator as a character it does not know.
        {"in a formula", {"eval", "1+\xff"}, 1, "Обнаружена в позиции 2"},
        {"in a parameter text",
         {"calc", "--set", "OuterDiameter=0.1\xff"},
         2,
         "не в кодировке UTF-8"},
        {"in a parameter name",
         {"calc", "--set", "Outer\xc3(Diameter=0.1"},
         2,
         "не в кодировке UTF-8"},
        {"in a batch file name", {"batch", "rows\xfe.csv"}, 2, "не в кодировке UTF-8"},
        // Written under another name than the one given, the document would be lost to its
        // reader: refused before anything is written.
        {"in the document's name", {"report", "--out", "\xff.doc"}, 2, "не в кодировке UTF-8"},
    };
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    for (const Case& c : cases) {
        const InProcessResult r = runInProcess(c.words);
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
        EXPECT_EQ(r.out, "") << c.name;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << c.name << ": " << r.err;
        EXPECT_TRUE(QDir(dir.path()).isEmpty()) << c.name << ": something was written";
    }
    QDir::setCurrent(previous);
}

TEST(BadCommandLine, EmptyWordsAreRefusedInOneLine) {
    struct Case {
        QStringList words;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {{"eval", ""}, 1, "Обнаружена в позиции 0"},
        {{"eval", "--count", ""}, 2, "--count: нужно целое число"},
        {{"calc", "--set", ""}, 2, "--set: нужно ИМЯ=ТЕКСТ, а не ''"},
        {{"calc", "--set", "="}, 2, "неизвестный параметр ''"},
        {{"calc", "--terrain", ""}, 2, "в списке типов местности нет строки ''"},
        {{"calc", "--slope", ""}, 2, "в списке уклонов нет строки ''"},
        {{"calc", "--format", ""}, 2, "--format: допустимо"},
        {{"calc", ""}, 2, "лишний аргумент ''"},
        {{"batch", ""}, 2, "не задано имя файла"},
        {{"supports", "--format", ""}, 2, "--format: допустимо"},
    };
    for (const Case& c : cases) {
        const ProcessResult r = runProletnik(c.words);
        const std::string shown = c.words.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(r.exitCode, c.exitCode) << shown;
        EXPECT_TRUE(r.out.isEmpty()) << shown;
        EXPECT_NE(r.errText().find(c.message), std::string::npos) << shown << ": " << r.errText();
        // The evaluator's own message has its two lines; a refusal is one line.
        EXPECT_EQ(lineCount(r.errText()), c.exitCode == 1 ? 2 : 1) << shown << ": " << r.errText();
    }
}

// A first word that is no subcommand, no option and no existing file is a mistyped
// subcommand: refused with the usage text, and the desktop program does not start.
TEST(BadCommandLine, AnUnknownFirstWordIsAUsageError) {
    const char* words[] = {"calcc", "evl", "", "Eval", "/IH", "no such file.prl", "calc\nx"};
    for (const char* word : words) {
        const auto r = runProletnik({QString::fromUtf8(word)});
        EXPECT_EQ(r.exitCode, 2) << word;
        EXPECT_TRUE(r.out.isEmpty()) << word;
        const std::string expected = "proletnik: " + inQuotes(word) + " — не подкоманда";
        EXPECT_EQ(r.errText().rfind(expected, 0), 0u) << word << ": " << r.errText();
        EXPECT_NE(r.errText().find("Usage: proletnik"), std::string::npos) << word;
    }
}

// An option that is neither the program's nor one of Qt's for the window is refused with the
// usage, before any window opens; one of Qt's goes to the desktop program, where an unknown
// option after it is refused the same way.
TEST(BadCommandLine, AnUnknownOptionIsRefusedWithTheUsage) {
    const struct {
        QStringList words;
        const char* option;
    } cases[] = {
        {{"--hepl"}, "--hepl"},
        {{"-x"}, "-x"},
        {{"--foo=1", "calc"}, "--foo=1"},
        {{"-platform", "offscreen", "--foo"}, "--foo"},
        {{"-platform", "offscreen", "-reverse", "-y"}, "-y"},
    };
    for (const auto& c : cases) {
        const std::string shown = c.words.join(' ').toStdString();
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(PROLETNIK_BINARY), c.words);
        ASSERT_TRUE(process.waitForFinished(-1)) << shown;
        EXPECT_EQ(process.exitCode(), 2) << shown;
        EXPECT_TRUE(process.readAllStandardOutput().isEmpty()) << shown;
        const std::string err = process.readAllStandardError().toStdString();
        const std::string expected = "proletnik: неизвестный ключ '" + std::string(c.option) +
                                     "': это не ключ программы и не ключ окна Qt\n";
        // (Qt may note first that the session has no runtime folder.)
        EXPECT_NE(err.find(expected), std::string::npos) << shown << ": " << err;
        EXPECT_NE(err.find("proletnik [SUBCOMMAND"), std::string::npos) << shown;
    }
}

// Without a display the desktop program cannot start: it says so and ends with status 1,
// whether it was started plainly or with a file to open.
TEST(BadCommandLine, WithoutADisplayTheDesktopSaysSoAndEnds) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    const QStringList starts[] = {{}, {QStringLiteral(PROLETNIK_SOURCE_DIR "/README.md")}};
    for (const QStringList& arguments : starts) {
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(PROLETNIK_BINARY), arguments);
        ASSERT_TRUE(process.waitForFinished(30000)) << arguments.join(' ').toStdString();
        const std::string err = process.readAllStandardError().toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "no abort: " << err;
        EXPECT_EQ(process.exitCode(), 1) << err;
        EXPECT_NE(err.find("proletnik: программа с окном не запускается: дисплей не открылся"),
                  std::string::npos)
            << err;
    }
}

// Files that are no batch input at all, or only partly one.
TEST(BadCommandLine, BatchFilesThatAreNoTable) {
    struct Case {
        const char* name;
        QByteArray bytes;
        int exitCode;
        const char* message;
    };
    const Case cases[] = {
        {"an empty file", "", 2, "вход пуст"},
        {"only a byte order mark", "\xef\xbb\xbf", 2, "вход пуст"},
        {"a picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), 2, "неизвестный столбец"},
        {"a header of separators only", ",,,\n1,2,3,4\n", 2, "у столбца 1 заголовка нет имени"},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("rows.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.bytes);
        file.close();
        const ProcessResult r = runProletnik({QStringLiteral("batch"), path});
        EXPECT_EQ(r.exitCode, c.exitCode) << c.name;
        EXPECT_TRUE(r.out.isEmpty()) << c.name;
        EXPECT_NE(r.errText().find(c.message), std::string::npos) << c.name << ": " << r.errText();
        EXPECT_EQ(lineCount(r.errText()), 1) << c.name << ": " << r.errText();
    }
}

// A row that cannot be read is answered in its own row; the rows around it are calculated.
TEST(BadCommandLine, BadBatchRowsAreAnsweredInTheirRow) {
    const QByteArray input = "OuterDiameter,WallThickness\n"
                             "0.1,0.004\n"
                             "\xff\xfe,0.004\n"
                             "0.1\x01,0.004\n" +
                             QByteArray(repeated("1", 1000).c_str()) + ",0.004\n" + "0.12,0.004\n";
    const ProcessResult r = runProletnik({QStringLiteral("batch")}, input);
    EXPECT_EQ(r.exitCode, 1);
    const QStringList lines = r.outLines();
    ASSERT_EQ(lines.size(), 6) << r.outText();
    // The errors are the last but one column, before the warnings.
    const auto errorsOf = [&](int row) { return lines[row].section(QLatin1Char(','), -2, -2); };
    EXPECT_TRUE(errorsOf(1).isEmpty()) << lines[1].toStdString();
    EXPECT_NE(errorsOf(2).toStdString().find("OuterDiameter («Наружный диаметр газопровода»): "),
              std::string::npos);
    EXPECT_NE(errorsOf(3).toStdString().find("— не число"), std::string::npos);
    EXPECT_NE(errorsOf(4).toStdString().find("— слишком большое число"), std::string::npos);
    EXPECT_TRUE(errorsOf(5).isEmpty()) << lines[5].toStdString();
    EXPECT_EQ(lines[1].section(QLatin1Char(','), 2, 2).isEmpty(), false) << "first row computed";
    EXPECT_EQ(lines[5].section(QLatin1Char(','), 2, 2).isEmpty(), false) << "last row computed";
}

} // namespace
} // namespace proletnik::cli::testing

namespace proletnik::cli::testing {
namespace {

// An option that takes one value, given twice, is refused naming it: one of the two values
// would be lost. Nothing is written.
TEST(BadCommandLine, AnOptionThatTakesOneValueIsGivenOnce) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = dir.filePath(QStringLiteral("a.doc"));
    const QString b = dir.filePath(QStringLiteral("b.doc"));
    const struct {
        QStringList words;
        const char* refusal;
    } cases[] = {
        {{"report", "--out", a, "--out", b},
         "proletnik report: ключ --out задан больше одного раза"},
        {{"table", "--plot", a + ".svg", "--plot=" + b + ".svg"},
         "proletnik table: ключ --plot задан больше одного раза"},
        {{"table", "--sizes", "-", "--sizes", "-"},
         "proletnik table: ключ --sizes задан больше одного раза ('-', '-')"},
        {{"calc", "--format", "json", "--format", "csv"},
         "proletnik calc: ключ --format задан больше одного раза ('json', 'csv'): он "
         "принимает одно значение\n"},
        {{"calc", "--save", a, "--save", b},
         "proletnik calc: ключ --save задан больше одного раза"},
        {{"calc", "--input", a, "--input", b},
         "proletnik calc: ключ --input задан больше одного раза"},
        {{"batch", "--format=json", "--format=json"},
         "proletnik batch: ключ --format задан больше одного раза"},
        {{"eval", "--count", "3", "--count=4", "1"},
         "proletnik eval: ключ --count задан больше одного раза ('3', '4')"},
        {{"eval", "--file", a, "--file", b},
         "proletnik eval: ключ --file задан больше одного раза"},
    };
    for (const auto& c : cases) {
        const std::string shown = c.words.join(' ').toStdString();
        const auto run = runProletnik(c.words);
        EXPECT_EQ(run.exitCode, 2) << shown;
        EXPECT_TRUE(run.out.isEmpty()) << shown;
        EXPECT_EQ(run.errText().rfind(c.refusal, 0), 0u) << shown << ": " << run.errText();
    }
    EXPECT_FALSE(QFile::exists(a));
    EXPECT_FALSE(QFile::exists(b));
}

// A file name that is not UTF-8 is refused as it stands by every subcommand, eval's --file too.
TEST(BadCommandLine, AWordThatIsNotUtf8IsRefusedByEverySubcommand) {
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "the words of a Windows command line are always Unicode";
#endif
    // The byte 0xFF reaches the program as it stands through the shell's printf.
    for (const char* words : {"calc --input", "eval --file", "table --sizes", "batch"}) {
        const auto run = runProletnik(
            {"-c",
             QStringLiteral("exec \"$0\" %1 \"$(printf '\\377.prl')\"").arg(QLatin1String(words)),
             QStringLiteral(PROLETNIK_BINARY)},
            {}, {}, QStringLiteral("/bin/sh"));
        EXPECT_EQ(run.exitCode, 2) << words;
        EXPECT_NE(run.errText().find("не в кодировке UTF-8"), std::string::npos)
            << words << ": " << run.errText();
    }
}

} // namespace
} // namespace proletnik::cli::testing
