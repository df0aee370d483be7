// "proletnik eval": a value, an evaluation error or a usage error, each with its exit code.

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace {

struct EvalRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

EvalRun runEval(const std::vector<std::string>& words, const std::string& input = {}) {
    QStringList arguments{QStringLiteral("eval")};
    for (const std::string& w : words)
        arguments << QString::fromStdString(w);
    QProcess p;
    p.start(QStringLiteral(PROLETNIK_BINARY), arguments);
    EvalRun r;
    if (!p.waitForStarted(10000)) return r;
    p.write(input.data(), static_cast<qint64>(input.size()));
    p.closeWriteChannel();
    if (!p.waitForFinished(30000)) return r;
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput().toStdString();
    r.err = p.readAllStandardError().toStdString();
    return r;
}

std::string describe(const std::vector<std::string>& words) {
    std::string text = "eval";
    for (const std::string& w : words)
        text += " [" + w + "]";
    return text;
}

TEST(EvalCommand, PrintsTheValue) {
    const struct {
        std::vector<std::string> words;
        std::string out;
    } cases[] = {
        {{"pi*%1^2/4", "0.089"}, "0.00622113885227119\n"},
        {{"1+2"}, "3\n"},
        {{"0.1+0.2"}, "0.3\n"},
        {{"2/3"}, "0.666666666666667\n"},
        {{"1e20"}, "100000000000000000000\n"},
        {{"%1*%2", "0.5", "-3"}, "-1.5\n"},
        {{"%1+%2+%3", "+5", "1e 5", ".5"}, "100005.5\n"}, // read as a parameter field reads them
        {{"%1+%2", "1 E-3", "5."}, "5.001\n"},
        {{"%1", "0.7"}, "0.7\n"},
        {{"%1", "5 "}, "5\n"}, // blanks may follow the mantissa
        {{"%1+%32"}, "0\n"},   // slots after the last ARG read as 0
        {{"--degrees", "sin(90)"}, "1\n"},
        {{"--integer", "2.5"}, "2\n"},
        {{"--integer", "2^32+7"}, "4294967303\n"}, // all 64 bits
        {{"--integer", "2^31"}, "2147483648\n"},
        {{"--integer", "--", "-2^63+1024"}, "-9223372036854774784\n"},
        {{"--integer", "%1", "1e18"}, "1000000000000000000\n"},
        {{"--", "-1+2"}, "1\n"},
        {{"--count", "40", "%40+1"}, "1\n"},
        {{"--count=1", "%1+%2", "3", "4"}, "7\n"}, // raised to the number of ARGs
        {{"--integer", "--degrees", "--", "-arctg(1)"}, "-45\n"},
    };
    for (const auto& c : cases) {
        const EvalRun r = runEval(c.words);
        EXPECT_EQ(r.exitCode, 0) << describe(c.words) << ": " << r.err;
        EXPECT_EQ(r.out, c.out) << describe(c.words);
        EXPECT_EQ(r.err, "") << describe(c.words);
    }
}

TEST(EvalCommand, AnEvaluationErrorPrintsTheOwnMessage) {
    const struct {
        std::vector<std::string> words;
        std::string err;
    } cases[] = {
        {{"2+"}, "Ошибка синтаксиса в элементе MathParser\nОбнаружена в позиции 2\n"},
        {{"1/0"}, "Ошибка вычисления в элементе MathParser\nОбнаружена в позиции 3\n"},
        {{"пи"}, "Ошибка синтаксиса в элементе MathParser\nОбнаружена в позиции 2\n"},
        {{"%33"}, "Ошибка синтаксиса в элементе MathParser\nОбнаружена в позиции 3\n"}, // 32 slots
        {{"--count", "0", "%1"},
         "Ошибка синтаксиса в элементе MathParser\nОбнаружена в позиции 2\n"},
        {{"%1", "1e999"}, "Ошибка вычисления в элементе MathParser\nОбнаружена в позиции 2\n"},
        {{"--integer", "1e19"},
         "Ошибка вычисления в элементе MathParser\nОбнаружена в позиции 4\n"},
        {{"--integer", "2^63"},
         "Ошибка вычисления в элементе MathParser\nОбнаружена в позиции 4\n"},
        {{"%1-%1", "-1e400"}, "Ошибка вычисления в элементе MathParser\nОбнаружена в позиции 3\n"},
    };
    for (const auto& c : cases) {
        const EvalRun r = runEval(c.words);
        EXPECT_EQ(r.exitCode, 1) << describe(c.words);
        EXPECT_EQ(r.out, "") << describe(c.words);
        EXPECT_EQ(r.err, c.err) << describe(c.words);
    }
}

TEST(EvalCommand, AUsageErrorIsOneLine) {
    const std::vector<std::string> cases[] = {
        {},
        {"--degrees"},
        {"--bogus", "1"},
        {"-1+2"}, // options come before FORMULA; "--" lets a formula start with "-"
        {"--count"},
        {"--count", "x", "1"},
        {"--count", "-1", "1"},
        {"--count=99999999999", "1"},
        {"--count=2000000000", "1"}, // would take gigabytes of slots
        {"--count=1000001", "1"},
        {"--file"},
        {"--file="},
        {"--file", "-", "--file", "-"},
        {"--file", "/nonexistent/formula.txt"},
        {"--help-me"},
    };
    for (const auto& words : cases) {
        const EvalRun r = runEval(words);
        EXPECT_EQ(r.exitCode, 2) << describe(words);
        EXPECT_EQ(r.out, "") << describe(words);
        ASSERT_FALSE(r.err.empty()) << describe(words);
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << describe(words) << ": " << r.err;
        EXPECT_NE(r.err.find("proletnik eval"), std::string::npos) << describe(words);
    }
}

TEST(EvalCommand, AnArgumentThatIsNoNumberIsRefused) {
    // The field rules: an optional sign, digits with the point as the decimal separator, an
    // optional exponent, nothing else.
    const struct {
        std::vector<std::string> words;
        int refusedArg;
    } cases[] = {
        {{"%1", "0,5"}, 1},
        {{"%1", "5-3"}, 1},
        {{"%1", " -5"}, 1},
        {{"%1", "abc"}, 1},
        {{"%1", ""}, 1},
        {{"%1", "-"}, 1},
        {{"%1", "1e"}, 1},
        {{"%1", "1.2.3"}, 1},
        {{"%1", "5e3 "}, 1},
        {{"%1", "1e5x"}, 1},
        {{"%1+%2", "1", "12abc"}, 2},
        {{"--file", "-", "1", "x"}, 2},
    };
    for (const auto& c : cases) {
        const EvalRun r = runEval(c.words, "%1\n");
        EXPECT_EQ(r.exitCode, 2) << describe(c.words);
        EXPECT_EQ(r.out, "") << describe(c.words);
        EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << describe(c.words) << ": " << r.err;
        EXPECT_NE(r.err.find("АРГУМЕНТ " + std::to_string(c.refusedArg) + " '"), std::string::npos)
            << describe(c.words) << ": " << r.err;
        EXPECT_NE(r.err.find("с точкой как десятичным разделителем"), std::string::npos)
            << describe(c.words) << ": " << r.err;
    }
}

TEST(EvalCommand, HelpExplainsTheSubcommand) {
    for (const char* word : {"--help", "-h"}) {
        const EvalRun r = runEval({word});
        EXPECT_EQ(r.exitCode, 0) << word;
        EXPECT_EQ(r.out.rfind("Usage: proletnik eval", 0), 0u) << r.out;
        for (const char* option :
             {"--file", "--degrees", "--integer", "--count", "docs/formulas.md"})
            EXPECT_NE(r.out.find(option), std::string::npos) << option;
        EXPECT_EQ(r.err, "") << word;
    }
    // Also after other options, and before a formula that would fail.
    EXPECT_EQ(runEval({"--degrees", "--help", "1/0"}).exitCode, 0);
}

class EvalFromFile : public ::testing::Test {
protected:
    std::string write(const std::string& name, const std::string& bytes) {
        const QString path = directory.filePath(QString::fromStdString(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path.toStdString();
    }
    QTemporaryDir directory;
};

TEST_F(EvalFromFile, TheFormulaIsTheFilesText) {
    const struct {
        std::string bytes;
        std::vector<std::string> arguments;
        int exitCode;
        std::string out;
        std::string err;
    } cases[] = {
        {"2*%1\n", {"21"}, 0, "42\n", ""},
        {"2*%1", {"--", "-4"}, 0, "-8\n", ""},
        {"1+1\r\n", {}, 0, "2\n", ""},
        {"\xEF\xBB\xBF"
         "3*3\n",
         {},
         0,
         "9\n",
         ""}, // a byte order mark is skipped
        {"%1 * %2\n", {"1.5", "2"}, 0, "3\n", ""},
        // Only one trailing line break is ignored; a line break inside is an invalid character.
        {"1+1\n\n", {}, 1, "", "Ошибка синтаксиса в элементе MathParser\nОбнаружена в позиции 3\n"},
        {"1+\n1\n", {}, 1, "", "Ошибка синтаксиса в элементе MathParser\nОбнаружена в позиции 2\n"},
        {"", {}, 1, "", "Ошибка синтаксиса в элементе MathParser\nОбнаружена в позиции 0\n"},
        {"\n", {}, 1, "", "Ошибка синтаксиса в элементе MathParser\nОбнаружена в позиции 0\n"},
        // A position counts characters, one for each Cyrillic letter as for any other.
        {"пи+1\n", {}, 1, "", "Ошибка синтаксиса в элементе MathParser\nОбнаружена в позиции 2\n"},
    };
    int n = 0;
    for (const auto& c : cases) {
        const std::string path = write("formula" + std::to_string(++n) + ".txt", c.bytes);
        for (const bool fromStdin : {false, true}) {
            std::vector<std::string> words{"--file", fromStdin ? "-" : path};
            words.insert(words.end(), c.arguments.begin(), c.arguments.end());
            const EvalRun r = runEval(words, fromStdin ? c.bytes : std::string());
            SCOPED_TRACE(describe(words) + " with " + c.bytes);
            EXPECT_EQ(r.exitCode, c.exitCode);
            EXPECT_EQ(r.out, c.out);
            EXPECT_EQ(r.err, c.err);
        }
    }
    EXPECT_EQ(runEval({"--file=" + write("f.txt", "sin(90)"), "--degrees"}).out, "1\n");
}

TEST_F(EvalFromFile, AFormulaOfAMegabyteEvaluates) {
    // Far beyond what one command-line argument may hold.
    std::string sum = "%1";
    while (sum.size() < 1000000)
        sum += "+%1";
    const std::string terms = std::to_string((sum.size() + 1) / 3);
    const std::string path = write("long.txt", sum + "\n");
    EXPECT_EQ(runEval({"--file", path, "1"}).out, terms + "\n");
    EXPECT_EQ(runEval({"--file", "-", "1"}, sum).out, terms + "\n");
    // An error far inside it reports its true position.
    const EvalRun broken = runEval({"--file", "-", "1"}, sum + "+?");
    EXPECT_EQ(broken.exitCode, 1);
    EXPECT_EQ(broken.err, "Ошибка синтаксиса в элементе MathParser\nОбнаружена в позиции " +
                              std::to_string(sum.size() + 1) + "\n");
}

TEST_F(EvalFromFile, AFileThatIsNotUtf8TextIsRefused) {
    const std::string path = write("latin1.txt", "1+\xE9\n");
    for (const bool fromStdin : {false, true}) {
        const EvalRun r =
            runEval({"--file", fromStdin ? "-" : path}, fromStdin ? "1+\xE9\n" : std::string());
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find("не текст в кодировке UTF-8"), std::string::npos) << r.err;
    }
}

} // namespace
