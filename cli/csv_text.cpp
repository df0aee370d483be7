#include "cli/csv_text.h"

#include <algorithm>
#include <cstring>

namespace proletnik::cli {

char detectSeparator(std::string_view headerRecord) {
    bool quoted = false;
    for (char c : headerRecord) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ';' && !quoted)
            return ';';
    }
    return ',';
}

void splitCsvRecord(std::string_view record, char separator, std::vector<std::string>& cells) {
    cells.clear();
    std::size_t i = 0;
    for (;;) {
        std::string& cell = cells.emplace_back();
        if (i < record.size() && record[i] == '"') {
            // A quoted cell runs to the next lone quote; text after it up to
            // the separator is kept as it stands.
            ++i;
            while (i < record.size()) {
                if (record[i] == '"') {
                    if (i + 1 < record.size() && record[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += record[i++];
            }
        }
        const std::size_t end = record.find(separator, i);
        if (end == std::string_view::npos) {
            cell.append(record.substr(i));
            return;
        }
        cell.append(record.substr(i, end - i));
        i = end + 1;
    }
}

std::ptrdiff_t TextSource::read(char* buffer, std::size_t size) {
    const std::size_t n = std::min({size, piece_, rest_.size()});
    std::memcpy(buffer, rest_.data(), n);
    rest_.remove_prefix(n);
    return static_cast<std::ptrdiff_t>(n);
}

CsvRecordReader::CsvRecordReader(ByteSource& source, std::size_t maximumSize)
    : source_(source), maximumSize_(maximumSize), buffer_(65536) {}

bool CsvRecordReader::fill() {
    if (finished_ || failed_) return false;
    position_ = 0;
    end_ = 0;
    // The first read is topped up to the byte-order mark's three bytes, whatever pieces the
    // source hands over.
    do {
        const std::ptrdiff_t n = source_.read(buffer_.data() + end_, buffer_.size() - end_);
        if (n < 0) failed_ = true;
        if (n <= 0) break;
        end_ += static_cast<std::size_t>(n);
    } while (!started_ && end_ < 3);
    if (!started_) {
        started_ = true;
        if (end_ >= 3 && std::memcmp(buffer_.data(), "\xEF\xBB\xBF", 3) == 0) position_ = 3;
    }
    if (failed_ || end_ == 0) {
        finished_ = true;
        return false;
    }
    return true;
}

CsvRecordReader::Status CsvRecordReader::next(std::string& record) {
    record.clear();
    unclosedQuote_ = false;
    enum class State { CellStart, Unquoted, Quoted, QuoteInQuoted } state = State::CellStart;
    bool any = false; // a byte or a line end of this record was read
    const auto isSeparator = [this](char c) {
        return separator_ ? c == separator_ : c == ',' || c == ';';
    };
    for (;;) {
        if (position_ == end_ && !fill()) { // (a read may bring only the byte-order mark)
            if (failed_) {
                recordLine_ = line_;
                return Status::ReadError;
            }
            if (!any) return Status::End;
            unclosedQuote_ = state == State::Quoted;
            return Status::Record;
        }
        if (position_ == end_) continue;
        if (!any) recordLine_ = line_;
        // Plain bytes up to the next byte that matters are taken in one piece.
        const char* from = buffer_.data() + position_;
        std::size_t run = 0;
        const std::size_t available = end_ - position_;
        if (state == State::Unquoted || state == State::Quoted) {
            while (run < available) {
                const char c = from[run];
                if (c == '"' || c == '\n' || c == '\r' ||
                    (state == State::Unquoted && isSeparator(c)))
                    break;
                ++run;
            }
        }
        if (run) {
            skipLineFeed_ = false;
            if (record.size() + run > maximumSize_) return Status::TooLong;
            record.append(from, run);
            position_ += run;
            any = true;
            continue;
        }
        const char c = buffer_[position_++];
        if (skipLineFeed_) {
            skipLineFeed_ = false;
            if (c == '\n') {
                if (state == State::Quoted) record += c;
                continue;
            }
        }
        any = true;
        const bool lineEnd = c == '\n' || c == '\r';
        if (lineEnd) {
            ++line_;
            skipLineFeed_ = c == '\r';
            if (state != State::Quoted) return Status::Record;
        }
        if (record.size() + 1 > maximumSize_) return Status::TooLong;
        record += c;
        switch (state) {
        case State::CellStart:
            state = c == '"' ? State::Quoted : isSeparator(c) ? State::CellStart : State::Unquoted;
            break;
        case State::Unquoted:
            if (isSeparator(c)) state = State::CellStart;
            break;
        case State::Quoted:
            if (c == '"') state = State::QuoteInQuoted;
            break;
        case State::QuoteInQuoted:
            state = c == '"' ? State::Quoted : isSeparator(c) ? State::CellStart : State::Unquoted;
            break;
        }
    }
}

} // namespace proletnik::cli
