// "proletnik eval": a value, an evaluation error or a usage error, each with its exit code.

#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace {

struct EvalRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

EvalRun runEval(const std::vector<std::string>& words) {
    QStringList arguments{QStringLiteral("eval")};
    for (const std::string& w : words)
        arguments << QString::fromStdString(w);
    QProcess p;
    p.start(QStringLiteral(PROLETNIK_BINARY), arguments);
    EvalRun r;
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
        {{"%1*%2", "0,5", "-3"}, "-15\n"}, // ARG texts are read digit by digit: the comma is skipped
        {{"%1+%32"}, "0\n"},               // slots after the last ARG read as 0
        {{"--degrees", "sin(90)"}, "1\n"},
        {{"--integer", "2.5"}, "2\n"},
        {{"--integer", "2^32+7"}, "7\n"},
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

} // namespace
