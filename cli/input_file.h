#pragma once

// What a subcommand reads: a file named on its command line, or standard input for "-". One
// reader for every subcommand, so that each reads the same way on every platform: a regular
// file through Qt, standard input and anything else that is read as a stream (a pipe, a
// terminal, a device) through the C library in binary mode, since Qt's file engine on Windows
// takes the end of a pipe for a read error. Every read is checked; a failure is named.

#include "cli/csv_text.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

namespace proletnik::cli {

// Whole inputs larger than this are refused rather than read into memory: no formula or list
// of sizes needs it, and "--file /dev/zero" must not exhaust the machine.
inline constexpr qint64 MaximumInputBytes = qint64{64} << 20;

class InputFile : public ByteSource {
public:
    // How a stream that may wait for its writer is read.
    enum class Pace {
        Whole,  // in large pieces, to its end
        ByLine, // a line at a time, as the lines arrive, so that each can be answered at once
    };

    // Opens `name`, "-" for standard input. Empty, with `refusal` set ("cannot read 'x':
    // why"), when it cannot be opened.
    static std::unique_ptr<InputFile> open(const QString& name, Pace pace, std::string& refusal);
    ~InputFile() override;

    std::ptrdiff_t read(char* buffer, std::size_t size) override;
    bool interactive() const override { return byLine_; }
    std::string errorText() const override;

    // How messages name the input: "standard input", or the name in quotes.
    const std::string& shownName() const { return shown_; }

private:
    InputFile() = default;

    QFile file_;                  // a regular file
    std::FILE* stream_ = nullptr; // standard input, or a stream opened by name
    bool ownsStream_ = false;
    bool byLine_ = false;
    int error_ = 0; // errno of the stream's failed read
    std::string shown_;
};

// The whole of `name` ("-" for standard input), at most MaximumInputBytes. Empty when read;
// otherwise why not ("cannot read standard input: why", "'x' is larger than 64 MiB").
std::optional<std::string> readWholeInput(const QString& name, QByteArray& bytes);

} // namespace proletnik::cli
