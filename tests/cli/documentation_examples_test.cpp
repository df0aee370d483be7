// The command-line examples of the README, the command-line reference, the guide and the
// formula reference, run as written.
//
// An example is a ```console block: each line "$ proletnik ARGS" is run, and
// the lines up to the next "$ " line or the end of the block are its expected
// standard output. A ```sh block lists commands without their output: each
// "proletnik ARGS" line of it must run and succeed. A command ending in "2>&1" is expected to print
// those lines on standard output and standard error together. Other "$ " lines (xdg-open, ls) are
// shown to the reader only. Commands run in a scratch directory that holds a copy of docs/examples,
// so that relative paths work as they do from the top of the source tree and written files land
// nowhere else.
//
// The example lines of "proletnik --help" and of the man page must run as
// written, too (their output is not shown, so only the exit status counts).

#include "proletnik_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <string>
#include <vector>

namespace proletnik::cli::testing {
namespace {

struct Example {
    std::string where; // file:line of the command
    QStringList arguments;
    bool mergeStderr = false;
    bool outputShown = true; // false: only its success counts
    QByteArray expected;
};

// Splits a command line as a POSIX shell would for the quoting used in the
// documents: blanks separate words, '...' and "..." group.
QStringList shellWords(const QString& line, bool& ok) {
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;
    for (const QChar c : line) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                word += c;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
            inWord = true;
        } else if (c == QLatin1Char(' ')) {
            if (inWord) words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord) words << word;
    ok = quote.isNull();
    return words;
}

std::vector<Example> examplesOf(const QString& relativePath) {
    std::vector<Example> examples;
    QFile file(QStringLiteral(PROLETNIK_SOURCE_DIR "/") + relativePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read " << relativePath.toStdString();
        return examples;
    }
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    bool inConsole = false;
    bool inCommands = false;
    Example* current = nullptr;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (!inConsole) {
            inConsole = line.trimmed() == QLatin1String("```console");
            inCommands = line.trimmed() == QLatin1String("```sh");
            inConsole = inConsole || inCommands;
            continue;
        }
        if (line.trimmed() == QLatin1String("```")) {
            inConsole = false;
            current = nullptr;
            continue;
        }
        if (inCommands || line.startsWith(QLatin1String("$ "))) {
            current = nullptr;
            QString command = (inCommands ? line : line.mid(2)).trimmed();
            if (!command.startsWith(QLatin1String("proletnik "))) continue;
            Example example;
            example.outputShown = !inCommands;
            example.where = relativePath.toStdString() + ":" + std::to_string(i + 1);
            if (command.endsWith(QLatin1String("2>&1"))) {
                example.mergeStderr = true;
                command.chop(4);
            }
            bool ok = false;
            example.arguments = shellWords(command, ok);
            EXPECT_TRUE(ok) << example.where << ": unbalanced quotes";
            example.arguments.removeFirst(); // "proletnik"
            examples.push_back(std::move(example));
            current = &examples.back();
            continue;
        }
        if (current) current->expected += line.toUtf8() + '\n';
    }
    EXPECT_FALSE(inConsole) << relativePath.toStdString() << ": a console block is not closed";
    return examples;
}

bool copyDirectory(const QString& from, const QString& to) {
    if (!QDir().mkpath(to)) return false;
    const QDir source(from);
    for (const QString& name : source.entryList(QDir::Files))
        if (!QFile::copy(source.filePath(name), to + QLatin1Char('/') + name)) return false;
    return true;
}

// A scratch working directory with docs/examples, and pipes.csv at its top for the
// examples that name it so.
bool prepareScratch(const QTemporaryDir& scratch) {
    const QString examples = QStringLiteral(PROLETNIK_SOURCE_DIR "/docs/examples");
    return copyDirectory(examples, scratch.filePath(QStringLiteral("docs/examples"))) &&
           QFile::copy(examples + QStringLiteral("/pipes.csv"),
                       scratch.filePath(QStringLiteral("pipes.csv")));
}

// "proletnik ..." lines of the --help text: the indented example lines.
std::vector<QStringList> helpExamples() {
    std::vector<QStringList> examples;
    const auto run = runProletnik({QStringLiteral("--help")});
    EXPECT_EQ(run.exitCode, 0);
    for (const QString& line : run.outLines()) {
        if (!line.startsWith(QLatin1String("        proletnik "))) continue;
        bool ok = false;
        QStringList words = shellWords(line.trimmed(), ok);
        EXPECT_TRUE(ok) << line.toStdString();
        words.removeFirst();
        examples.push_back(words);
    }
    return examples;
}

// "proletnik ..." lines between .nf and .fi of the man page, with troff's
// escapes of "-" undone and the lines that end in "\\e" joined to the next.
std::vector<QStringList> manPageExamples() {
    std::vector<QStringList> examples;
    QFile file(QStringLiteral(PROLETNIK_SOURCE_DIR "/docs/proletnik.1"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        ADD_FAILURE() << "cannot read docs/proletnik.1";
        return examples;
    }
    bool filled = true;
    QString command;
    for (QString line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1String(".nf"))) filled = false;
        if (line.startsWith(QLatin1String(".fi"))) filled = true;
        if (filled || (command.isEmpty() && !line.startsWith(QLatin1String("proletnik "))))
            continue;
        line.replace(QLatin1String("\\-"), QLatin1String("-"));
        const bool continued = line.endsWith(QLatin1String("\\e"));
        if (continued) line.chop(2);
        command += line.trimmed() + QLatin1Char(' ');
        if (continued) continue;
        bool ok = false;
        QStringList words = shellWords(command.trimmed(), ok);
        EXPECT_TRUE(ok) << command.toStdString();
        words.removeFirst();
        examples.push_back(words);
        command.clear();
    }
    return examples;
}

class DocumentationExamples : public ::testing::TestWithParam<const char*> {};

TEST_P(DocumentationExamples, PrintWhatTheDocumentShows) {
    const std::vector<Example> examples = examplesOf(QString::fromLatin1(GetParam()));
    ASSERT_FALSE(examples.empty()) << GetParam() << " shows no example";

    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    ASSERT_TRUE(prepareScratch(scratch));

    for (const Example& example : examples) {
        SCOPED_TRACE(example.where + ": proletnik " +
                     example.arguments.join(QLatin1Char(' ')).toStdString());
        QProcess process;
        process.setWorkingDirectory(scratch.path());
        if (example.mergeStderr) process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(PROLETNIK_BINARY), example.arguments);
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(30000));
        ASSERT_EQ(process.exitStatus(), QProcess::NormalExit);
        // 2 would mean the example's command line is refused, unless the example shows that
        // refusal: its output is the one line "proletnik SUBCOMMAND: ...".
        const bool showsRefusal = example.mergeStderr &&
                                  example.expected.startsWith("proletnik ") &&
                                  example.expected.count('\n') == 1;
        EXPECT_EQ(process.exitCode() == 2, showsRefusal)
            << "exit status " << process.exitCode() << ": "
            << process.readAllStandardError().toStdString();
        if (!example.outputShown) {
            EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
            continue;
        }
        EXPECT_EQ(process.readAllStandardOutput().toStdString(), example.expected.toStdString());
        if (!example.mergeStderr) {
            EXPECT_EQ(process.readAllStandardError().toStdString(), "");
        }
    }
}

TEST(CommandExamples, HelpAndManPageExamplesRun) {
    std::vector<QStringList> examples = helpExamples();
    // Every subcommand shows an example.
    EXPECT_GE(examples.size(), 5u);
    const std::vector<QStringList> manPage = manPageExamples();
    EXPECT_GE(manPage.size(), 5u);
    examples.insert(examples.end(), manPage.begin(), manPage.end());

    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    ASSERT_TRUE(prepareScratch(scratch));
    for (const QStringList& arguments : examples) {
        const std::string shown = "proletnik " + arguments.join(QLatin1Char(' ')).toStdString();
        QProcess process;
        process.setWorkingDirectory(scratch.path());
        process.start(QStringLiteral(PROLETNIK_BINARY), arguments);
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(30000)) << shown;
        EXPECT_EQ(process.exitCode(), 0)
            << shown << ": " << process.readAllStandardError().toStdString();
    }
}

constexpr const char* documentNames[] = {"Readme", "CommandLine", "Guide", "Formulas"};

INSTANTIATE_TEST_SUITE_P(Documents, DocumentationExamples,
                         ::testing::Values("README.md", "docs/command-line.md", "docs/guide.md",
                                           "docs/formulas.md"),
                         [](const auto& info) { return std::string(documentNames[info.index]); });

} // namespace
} // namespace proletnik::cli::testing
