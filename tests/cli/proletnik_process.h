#pragma once

// Runs the built program as a user would, for the command-line tests.

#include <QByteArray>
#include <QJsonDocument>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>

// Failures show texts, not code units.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* os) {
    *os << '[' << list.join(QStringLiteral("|")).toStdString() << ']';
}

namespace proletnik::cli::testing {

struct ProcessResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    std::string outText() const { return out.toStdString(); }
    std::string errText() const { return err.toStdString(); }
    QStringList outLines() const {
        return QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
};

// `workingDirectory` empty: the test's own; `program` empty: proletnik itself, otherwise one
// that runs it (a shell that limits it first).
inline ProcessResult runProletnik(const QStringList& arguments, const QByteArray& input = {},
                                  const QString& workingDirectory = {},
                                  const QString& program = {}) {
    QProcess process;
    if (!workingDirectory.isEmpty()) process.setWorkingDirectory(workingDirectory);
    process.start(program.isEmpty() ? QStringLiteral(PROLETNIK_BINARY) : program, arguments);
    ProcessResult result;
    if (!process.waitForStarted(10000)) {
        ADD_FAILURE() << "proletnik did not start";
        return result;
    }
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        ADD_FAILURE() << "proletnik did not finish";
        process.kill();
        process.waitForFinished();
        return result;
    }
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = process.readAllStandardOutput();
    result.err = process.readAllStandardError();
    return result;
}

// The output parsed as JSON; a parse failure fails the test.
inline QJsonDocument parseJson(const QByteArray& bytes) {
    QJsonParseError error;
    QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << error.errorString().toStdString() << " in:\n"
        << bytes.toStdString();
    return document;
}

// Reads standard output until it holds `lines` lines or the program ends. No time limit: a
// program that holds its rows back shows as a test that never ends (and the run's own timeout),
// never as a failure of a test that merely ran on a busy machine.
inline QByteArray outputLines(QProcess& process, QByteArray& out, int lines) {
    while (out.count('\n') < lines) {
        out += process.readAllStandardOutput();
        if (out.count('\n') >= lines || process.state() != QProcess::Running) break;
        process.waitForReadyRead(-1);
    }
    out += process.readAllStandardOutput();
    return out;
}

inline QStringList words(const char* spaceSeparated) {
    return QString::fromUtf8(spaceSeparated).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

} // namespace proletnik::cli::testing
