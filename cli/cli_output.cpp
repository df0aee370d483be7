#include "cli/cli_output.h"

#include <QString>
#include <QStringDecoder>
#include <QtGlobal>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <io.h>
#include <windows.h>
#endif

namespace proletnik::cli {

namespace {

// The console a standard stream writes to, if it writes to one.
class Console {
public:
    explicit Console(std::FILE* stream) {
#ifdef Q_OS_WIN
        const intptr_t handle = _get_osfhandle(_fileno(stream));
        DWORD mode = 0;
        if (handle != -1 && GetConsoleMode(reinterpret_cast<HANDLE>(handle), &mode))
            handle_ = reinterpret_cast<void*>(handle);
#else
        (void)stream;
#endif
    }
    bool present() const {
        return handle_ != nullptr;
    }
    bool write(std::string_view utf8) {
#ifdef Q_OS_WIN
        return writeConsole(handle_, utf8, decoder_);
#else
        (void)utf8;
        return false;
#endif
    }

private:
    void* handle_ = nullptr;
    QStringDecoder decoder_{QStringDecoder::Utf8};
};

Console& errorConsole() {
    static Console console(stderr);
    return console;
}

class StandardOutput : public OutputStream {
public:
    bool write(std::string_view bytes) override {
        if (failed_) return false;
        if (bytes.empty()) return true;
        if (console_.present()) {
            // Whatever stdio holds comes first.
            if (std::fflush(stdout) != 0) return fail(errno);
            return console_.write(bytes) || fail(EIO);
        }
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

    Console console_{stdout};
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
    const std::string reason = error ? systemErrorText(error) : "ошибка записи";
    output.forget();
    printError(subcommand, "ответ не удалось записать в стандартный вывод (" + reason +
                               "); записанное неполно");
    return exitCode == ExitUsage ? ExitUsage : ExitFailure;
}

void printError(std::string_view subcommand, std::string_view message) {
    std::string line = "proletnik";
    if (!subcommand.empty()) line.append(" ").append(subcommand);
    line.append(": ").append(message).append("\n");
    // What was written before the message comes before it where both streams meet.
    theStandardOutput().flush();
    writeError(line);
}

void writeError(std::string_view bytes) {
    if (errorConsole().present() && errorConsole().write(bytes)) return;
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

#ifdef Q_OS_WIN
bool writeConsole(void* console, std::string_view utf8, QStringDecoder& decoder) {
    const QString text = decoder.decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
    const auto* units = reinterpret_cast<const wchar_t*>(text.utf16());
    qsizetype left = text.size();
    // A console takes a long text in parts.
    while (left > 0) {
        DWORD written = 0;
        const DWORD part = static_cast<DWORD>(std::min<qsizetype>(left, 16384));
        if (!WriteConsoleW(static_cast<HANDLE>(console), units, part, &written, nullptr) ||
            written == 0)
            return false;
        units += written;
        left -= written;
    }
    return true;
}
#endif

int usageError(std::string_view subcommand, std::string_view message) {
    printError(subcommand, message);
    return ExitUsage;
}

std::string systemErrorText(int error) {
    // The C library's texts are English (or the locale's); the engineer reads Russian.
    switch (error) {
    case ENOSPC:
        return "на устройстве нет места";
    case EPIPE:
        return "читатель закрыл канал";
    case EBADF:
        return "поток закрыт";
    case EIO:
        return "ошибка ввода-вывода";
    case EACCES:
    case EPERM:
        return "нет доступа";
    case ENOENT:
        return "нет такого файла или папки";
    case EISDIR:
        return "это папка";
    case EROFS:
        return "файловая система только для чтения";
    case EFBIG:
        return "файл слишком велик";
    case ENOMEM:
        return "не хватает памяти";
    case EMFILE:
    case ENFILE:
        return "открыто слишком много файлов";
    case ENOTDIR:
        return "часть пути — не папка";
    case ENAMETOOLONG:
        return "слишком длинное имя";
    default:
        return "системная ошибка " + std::to_string(error);
    }
}

std::string toUtf8(const QString& text) {
    return text.toStdString();
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace proletnik::cli
