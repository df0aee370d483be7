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

namespace {

// The length of the well-formed UTF-8 sequence at `i`, 0 when there is none.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&text](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char c = byte(i);
    if (c < 0x80) return 1;
    std::size_t length = c >= 0xC2 && c <= 0xDF   ? 2
                         : c >= 0xE0 && c <= 0xEF ? 3
                         : c >= 0xF0 && c <= 0xF4 ? 4
                                                  : 0;
    if (length == 0 || i + length > text.size()) return 0;
    for (std::size_t k = 1; k < length; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // No overlong forms, no surrogates, nothing beyond U+10FFFF.
    if ((c == 0xE0 && byte(i + 1) < 0xA0) || (c == 0xED && byte(i + 1) >= 0xA0) ||
        (c == 0xF0 && byte(i + 1) < 0x90) || (c == 0xF4 && byte(i + 1) >= 0x90))
        return 0;
    return length;
}

void appendEscape(std::string& out, const char* format, unsigned value) {
    char escape[8];
    std::snprintf(escape, sizeof escape, format, value);
    out.append(escape);
}

} // namespace

std::string inQuotes(std::string_view text) {
    constexpr int maximumCharacters = 80;
    std::string q = "'";
    int characters = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (characters == maximumCharacters) {
            q.append("…");
            break;
        }
        ++characters;
        const auto c = static_cast<unsigned char>(text[i]);
        const std::size_t length = utf8Length(text, i);
        if (length == 0) { // a byte that is no part of a character: shown by its value
            appendEscape(q, "\\x%02X", c);
            ++i;
            continue;
        }
        if (c == '\n')
            q.append("\\n");
        else if (c == '\r')
            q.append("\\r");
        else if (c == '\t')
            q.append("\\t");
        else if (c < 0x20 || c == 0x7F)
            appendEscape(q, "\\x%02X", c);
        else if (c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0)
            appendEscape(q, "\\u%04X", static_cast<unsigned char>(text[i + 1])); // U+0080 to U+009F
        else
            q.append(text.substr(i, length));
        i += length;
    }
    q += '\'';
    return q;
}

} // namespace proletnik::cli
