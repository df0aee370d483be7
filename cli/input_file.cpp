#include "cli/input_file.h"

#include "cli/cli_output.h"

#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <vector>

namespace proletnik::cli {

namespace {

bool isSequential(std::FILE* stream) {
    QFile probe;
    return !probe.open(stream, QIODevice::ReadOnly) || probe.isSequential();
}

std::FILE* openStream(const QString& name) {
#ifdef _WIN32
    // The C library's narrow names are the local code page there, which cannot name every file.
    return _wfopen(reinterpret_cast<const wchar_t*>(name.utf16()), L"rb");
#else
    return std::fopen(QFile::encodeName(name).constData(), "rb");
#endif
}

} // namespace

std::unique_ptr<InputFile> InputFile::open(const QString& name, Pace pace, std::string& refusal) {
    std::unique_ptr<InputFile> input(new InputFile);
    if (name == QStringLiteral("-")) {
        input->shown_ = "стандартный ввод";
        input->stream_ = stdin;
        input->byLine_ = pace == Pace::ByLine && isSequential(stdin);
        return input;
    }
    input->shown_ = inQuotes(toUtf8(name));
    // A named pipe or a device is opened once and read as standard input is: closing it to open
    // it again would leave a writer that came in between without a reader, and its first rows
    // would be lost while this side waited for them.
    errno = 0;
    if (std::FILE* stream = openStream(name)) {
        if (isSequential(stream)) {
            input->stream_ = stream;
            input->ownsStream_ = true;
            input->byLine_ = pace == Pace::ByLine;
            return input;
        }
        std::fclose(stream);
    }
    input->file_.setFileName(name);
    errno = 0;
    if (!input->file_.open(QIODevice::ReadOnly)) {
        refusal = "не удалось прочитать " + input->shown_ + ": " +
                  (QFileInfo(name).isDir() ? std::string("это папка, а не файл")
                   : errno != 0            ? systemErrorText(errno)
                                           : std::string("файл не открывается"));
        return nullptr;
    }
    return input;
}

InputFile::~InputFile() {
    if (ownsStream_) std::fclose(stream_);
}

std::ptrdiff_t InputFile::read(char* buffer, std::size_t size) {
    if (!stream_) return static_cast<std::ptrdiff_t>(file_.read(buffer, static_cast<qint64>(size)));
    errno = 0;
    std::size_t n = 0;
    if (!byLine_) {
        n = std::fread(buffer, 1, size, stream_);
    } else {
        while (n < size) {
            const int c = std::getc(stream_);
            if (c == EOF) break;
            buffer[n++] = static_cast<char>(c);
            if (c == '\n' || c == '\r') break;
        }
    }
    if (n == 0 && std::ferror(stream_)) {
        error_ = errno;
        return -1;
    }
    return static_cast<std::ptrdiff_t>(n);
}

std::string InputFile::errorText() const {
    if (!stream_) return "ошибка чтения";
    return error_ != 0 ? systemErrorText(error_) : "ошибка чтения";
}

std::optional<std::string> readWholeInput(const QString& name, QByteArray& bytes) {
    std::string refusal;
    const auto input = InputFile::open(name, InputFile::Pace::Whole, refusal);
    if (!input) return refusal;
    std::vector<char> piece(std::size_t{1} << 20);
    for (;;) {
        const std::ptrdiff_t got = input->read(piece.data(), piece.size());
        if (got < 0)
            return "не удалось прочитать " + input->shownName() + ": " + input->errorText();
        if (got == 0) return std::nullopt;
        bytes.append(piece.data(), static_cast<qsizetype>(got));
        if (bytes.size() > MaximumInputBytes)
            return input->shownName() + " больше " + std::to_string(MaximumInputBytes >> 20) +
                   " МиБ";
    }
}

} // namespace proletnik::cli
