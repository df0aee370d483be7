#include "cli/csv_text.h"

namespace proletnik::cli {

char detectSeparator(std::string_view headerLine) {
    bool quoted = false;
    for (char c : headerLine) {
        if (c == '"')
            quoted = !quoted;
        else if (c == ';' && !quoted)
            return ';';
    }
    return ',';
}

void splitCsvLine(std::string_view line, char separator, std::vector<std::string>& cells) {
    cells.clear();
    std::size_t i = 0;
    for (;;) {
        std::string& cell = cells.emplace_back();
        if (i < line.size() && line[i] == '"') {
            // A quoted cell runs to the next lone quote; text after it up to
            // the separator is kept as it stands.
            ++i;
            while (i < line.size()) {
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        cell += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                cell += line[i++];
            }
        }
        const std::size_t end = line.find(separator, i);
        if (end == std::string_view::npos) {
            cell.append(line.substr(i));
            return;
        }
        cell.append(line.substr(i, end - i));
        i = end + 1;
    }
}

void appendCsvCell(std::string& out, std::string_view cell, char separator) {
    // A plain loop: find_first_of searches the set once per character of the cell, and every
    // result of a batch passes through here.
    const char split = separator == ';' ? ';' : ',';
    bool needsQuotes = false;
    for (const char c : cell)
        if (c == split || c == '"' || c == '\r' || c == '\n') {
            needsQuotes = true;
            break;
        }
    if (!needsQuotes) {
        out.append(cell);
        return;
    }
    out += '"';
    for (char c : cell) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

LineReader::LineReader(std::string_view text) : rest_(text) {
    if (rest_.starts_with("\xEF\xBB\xBF")) rest_.remove_prefix(3);
}

bool LineReader::next(std::string_view& line) {
    if (rest_.empty()) return false;
    const std::size_t end = rest_.find('\n');
    line = rest_.substr(0, end);
    rest_ = end == std::string_view::npos ? std::string_view() : rest_.substr(end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    ++lineNumber_;
    return true;
}

} // namespace proletnik::cli
