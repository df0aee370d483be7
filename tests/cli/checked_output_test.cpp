// Standard output that cannot take the answer: a full disk, a closed descriptor, a reader that
// goes away. Every subcommand then says so once on stderr and ends with status 1; none ends
// with status 0 as if its answer had arrived, none is killed without a word.

#include "proletnik_process.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <string>

namespace proletnik::cli::testing {
namespace {

constexpr const char* outputMessage = "ответ не удалось записать в стандартный вывод";

// Every way of asking for an answer on stdout.
const QStringList invocations[] = {
    {QStringLiteral("--help")},
    {QStringLiteral("--version")},
    {QStringLiteral("calc")},
    {QStringLiteral("calc"), QStringLiteral("--format"), QStringLiteral("json")},
    {QStringLiteral("calc"), QStringLiteral("--format"), QStringLiteral("csv")},
    {QStringLiteral("calc"), QStringLiteral("--help")},
    {QStringLiteral("supports"), QStringLiteral("0.159")},
    {QStringLiteral("supports"), QStringLiteral("--format"), QStringLiteral("json")},
    {QStringLiteral("eval"), QStringLiteral("1+1")},
    {QStringLiteral("batch"), QStringLiteral(PROLETNIK_SOURCE_DIR "/docs/examples/pipes.csv")},
    {QStringLiteral("batch"), QStringLiteral(PROLETNIK_SOURCE_DIR "/docs/examples/pipes.csv"),
     QStringLiteral("--format"), QStringLiteral("json")},
};

std::size_t occurrences(const std::string& text, const std::string& piece) {
    std::size_t count = 0;
    for (std::size_t at = text.find(piece); at != std::string::npos; at = text.find(piece, at + 1))
        ++count;
    return count;
}

// The program run by bash, its stdout changed by `redirection` (which may begin a pipeline);
// the program's own exit status comes back through descriptor 3.
ProcessResult runThroughShell(const QStringList& arguments, const QString& redirection) {
    QTemporaryDir dir;
    const QString status = dir.filePath(QStringLiteral("status"));
    QProcess shell;
    shell.start(
        QStringLiteral("bash"),
        QStringList{QStringLiteral("-c"),
                    QStringLiteral("exec 3>'%1'; \"$0\" \"$@\" %2; echo ${PIPESTATUS[0]} >&3")
                        .arg(status, redirection),
                    QStringLiteral(PROLETNIK_BINARY)} +
            arguments);
    ProcessResult result;
    if (!shell.waitForStarted(10000) || !shell.waitForFinished(60000)) {
        ADD_FAILURE() << "bash did not run";
        shell.kill();
        shell.waitForFinished();
        return result;
    }
    result.err = shell.readAllStandardError();
    QFile file(status);
    if (file.open(QIODevice::ReadOnly)) result.exitCode = file.readAll().trimmed().toInt();
    return result;
}

bool haveShell() {
#ifdef Q_OS_UNIX
    return QFile::exists(QStringLiteral("/dev/full"));
#else
    return false;
#endif
}

TEST(CheckedOutput, AFullOrClosedStandardOutputIsOneMessageAndStatus1) {
    if (!haveShell()) GTEST_SKIP() << "needs bash and /dev/full";
    const QString targets[] = {QStringLiteral(">/dev/full"), QStringLiteral(">&-")};
    for (const QString& target : targets)
        for (const QStringList& arguments : invocations) {
            const std::string shown =
                arguments.join(' ').toStdString() + " " + target.toStdString();
            const auto r = runThroughShell(arguments, target);
            EXPECT_EQ(r.exitCode, 1) << shown << ": " << r.errText();
            EXPECT_EQ(occurrences(r.errText(), outputMessage), 1u) << shown << ": " << r.errText();
            EXPECT_EQ(occurrences(r.errText(), "\n"), 1u) << shown << ": " << r.errText();
        }
}

// A reader that stops early (head) ends the program with the message, not with a signal in
// the middle of a row; a reader that takes everything changes nothing.
TEST(CheckedOutput, AReaderThatGoesAwayIsReportedNotASilentDeath) {
    if (!haveShell()) GTEST_SKIP() << "needs bash";
    QTemporaryDir dir;
    const QString input = dir.filePath(QStringLiteral("many.csv"));
    {
        QFile file(input);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("OuterDiameter\n");
        for (int i = 0; i < 20000; ++i)
            file.write("0.108\n");
    }
    const auto cut = runThroughShell({QStringLiteral("batch"), input},
                                     QStringLiteral("| head -c 100 >/dev/null"));
    EXPECT_EQ(cut.exitCode, 1) << "status 1, not death by SIGPIPE: " << cut.errText();
    EXPECT_EQ(occurrences(cut.errText(), outputMessage), 1u) << cut.errText();
    EXPECT_NE(cut.errText().find("читатель закрыл канал"), std::string::npos) << cut.errText();

    const auto whole =
        runThroughShell({QStringLiteral("batch"), input}, QStringLiteral("| cat >/dev/null"));
    EXPECT_EQ(whole.exitCode, 0) << whole.errText();
    EXPECT_TRUE(whole.err.isEmpty()) << whole.errText();
}

} // namespace
} // namespace proletnik::cli::testing
