#include "cli/cli_output.h"

#include <QString>
#include <QtGlobal>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif

namespace proletnik::cli {

namespace {

class StandardOutput : public OutputStream {
public:
    bool write(std::string_view bytes) override {
        if (failed_) return false;
        if (bytes.empty()) return true;
        errno = 0;
        // A failed write may leave the count whole and only mark the stream.
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size() ||
            std::ferror(stdout))
            return fail(errno);
        return true;
    }
    bool flush() override {
        if (failed_) return false;
        errno = 0;
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) return fail(errno);
        return true;
    }

    bool failed() const { return failed_; }
    int error() const { return error_; }
    void forget() {
        failed_ = false;
        error_ = 0;
        std::clearerr(stdout);
    }

private:
    bool fail(int error) {
        failed_ = true;
        error_ = error;
        return false;
    }

    bool failed_ = false;
    int error_ = 0;
};

StandardOutput& theStandardOutput() {
    static StandardOutput output;
    return output;
}

} // namespace

OutputStream& standardOutput() {
    return theStandardOutput();
}

void prepareStandardStreams() {
#ifdef SIGPIPE
    std::signal(SIGPIPE, SIG_IGN);
#endif
#ifdef Q_OS_UNIX
    // A closed standard descriptor gets a stand-in opened for reading only: a file the
    // program opens cannot take its number, and a write to it fails as it would have.
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        const int standIn = open("/dev/null", O_RDONLY);
        if (standIn != fd && standIn != -1) {
            dup2(standIn, fd);
            close(standIn);
        }
    }
#endif
}

bool writeOut(std::string_view bytes) {
    return standardOutput().write(bytes);
}

int finishOutput(std::string_view subcommand, int exitCode) {
    StandardOutput& output = theStandardOutput();
    output.flush();
    if (!output.failed()) return exitCode;
    const int error = output.error();
    const std::string reason = error ? std::strerror(error) : "a write error";
    output.forget();
    printError(subcommand, "the output could not be written to standard output (" + reason +
                               "); what was written is incomplete");
    return exitCode == ExitUsage ? ExitUsage : ExitFailure;
}

void printError(std::string_view subcommand, std::string_view message) {
    std::string line = "proletnik";
    if (!subcommand.empty()) line.append(" ").append(subcommand);
    line.append(": ").append(message).append("\n");
    // What was written before the message comes before it where both streams meet.
    theStandardOutput().flush();
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fflush(stderr);
}

int usageError(std::string_view subcommand, std::string_view message) {
    printError(subcommand, message);
    return ExitUsage;
}

std::string toUtf8(const QString& text) {
    return text.toStdString();
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace proletnik::cli
