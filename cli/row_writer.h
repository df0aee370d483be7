#pragma once

// Rows on their way out, in large pieces: a piece is handed on when it is full, and after
// every row when someone may be waiting for it (the input is read as it arrives).

#include "cli/cli_output.h"

#include <string>

namespace proletnik::cli {

class RowWriter {
public:
    RowWriter(OutputStream& output, bool eachRow) : output_(output), eachRow_(eachRow) {
        buffer_.reserve(Piece);
    }
    std::string& buffer() { return buffer_; }
    // False once the output has failed.
    bool rowDone() {
        if (eachRow_ || buffer_.size() >= Piece - 1024) return handOn();
        return true;
    }
    bool finish() { return handOn() && output_.flush(); }

private:
    static constexpr std::size_t Piece = 1 << 16;
    bool handOn() {
        const bool written = output_.write(buffer_);
        buffer_.clear();
        return written && (!eachRow_ || output_.flush());
    }

    OutputStream& output_;
    bool eachRow_;
    std::string buffer_;
};

} // namespace proletnik::cli
