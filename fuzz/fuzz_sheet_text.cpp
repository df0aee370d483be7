// The description's texts through the sheet and back: whatever the user types into «Объект»,
// «Участок газопровода», «Расчет выполнил» and «Проверил», the sheet shows it as typed. Each text
// is put into a line of the template by fillDescription(); the line then holds no markup and no
// placeholder the text did not bring in as plain text, only bytes the code page has, and the
// text read back from it (windows-1251 decoded, the character references resolved) is the typed
// one with its control characters as blanks, an empty text as a non-breaking space.
//
// Input: the four texts, separated by NUL bytes; bytes that are not UTF-8 arrive as U+FFFD, as a
// text from a calculation file or the dialog never carries them.

#include "calc/calculation_document.h"
#include "report/sheet_description.h"
#include "report/windows1251.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace proletnik;

[[noreturn]] void fault(const char* what, const std::string& line) {
    std::fprintf(stderr, "sheet text: %s in a line of %zu bytes\n", what, line.size());
    std::abort();
}

// The text a browser or Word shows for the HTML text `html` (UTF-8, references resolved).
std::string shownText(const std::string& html, const std::string& line) {
    std::string out;
    for (std::size_t i = 0; i < html.size(); ++i) {
        if (html[i] != '&') {
            out += html[i];
            continue;
        }
        const std::size_t end = html.find(';', i);
        if (end == std::string::npos) fault("a reference without its end", line);
        const std::string name = html.substr(i + 1, end - i - 1);
        i = end;
        if (name == "lt")
            out += '<';
        else if (name == "gt")
            out += '>';
        else if (name == "amp")
            out += '&';
        else if (name == "quot")
            out += '"';
        else if (name == "nbsp")
            out += "\xC2\xA0";
        else if (name.size() > 1 && name[0] == '#') {
            char32_t code = 0;
            for (std::size_t k = 1; k < name.size(); ++k) {
                if (name[k] < '0' || name[k] > '9')
                    fault("a numeric reference not in digits", line);
                code = code * 10 + static_cast<char32_t>(name[k] - '0');
                if (code > 0x10FFFF) fault("a reference beyond Unicode", line);
            }
            out += QString::fromUcs4(&code, 1).toStdString();
        } else {
            fault("an unknown reference", line);
        }
    }
    return out;
}

// The typed text as the sheet must show it: control characters as blanks, nothing as a
// non-breaking space.
std::string expectedText(const std::string& typed) {
    if (typed.empty()) return "\xC2\xA0";
    std::string out;
    for (const char c : typed)
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    CalculationDescription description;
    std::size_t from = 0;
    for (const auto& field : DescriptionFields) {
        const std::size_t nul = input.find('\0', from);
        const std::string_view part =
            from > input.size() ? std::string_view() : input.substr(from, nul - from);
        description.*field.member =
            QString::fromUtf8(part.data(), static_cast<qsizetype>(part.size())).toStdString();
        from = nul == std::string_view::npos ? input.size() + 1 : nul + 1;
    }

    // Each field in a line of its own between fixed markup, and all four in one line, so that a
    // text can reach neither its neighbours' placeholders nor the markup around it.
    std::vector<std::string> lines;
    std::string all;
    for (const auto& field : DescriptionFields) {
        lines.push_back("<td class=\"x\">[" + std::string(field.key) + "]</td>");
        all += "<p>[" + std::string(field.key) + "]</p>";
    }
    lines.push_back(all);
    fillDescription(lines, description);

    for (std::size_t i = 0; i < DescriptionFields.size(); ++i) {
        const std::string& line = lines[i];
        const std::string open = "<td class=\"x\">", close = "</td>";
        if (line.rfind(open, 0) != 0 || line.size() < open.size() + close.size() ||
            line.compare(line.size() - close.size(), close.size(), close) != 0)
            fault("the markup around a text changed", line);
        const std::string html = line.substr(open.size(), line.size() - open.size() - close.size());
        for (const char c : html) {
            if (c == '<' || c == '>' || c == '"') fault("markup inside a text", line);
            if (c == '[' || c == ']') fault("a bracket that could make a placeholder", line);
            if (c == '\r' || c == '\n') fault("a line break inside a text", line);
        }
        // Every byte is one the code page maps: read back, it gives the text again.
        const std::string utf8 = fromWindows1251(html);
        if (toWindows1251(utf8) != html) fault("a byte the code page lacks", line);
        const std::string& typed = description.*DescriptionFields[i].member;
        if (shownText(utf8, line) != expectedText(typed))
            fault("the text read back differs from the one typed", line);
    }
    std::string joined;
    for (std::size_t i = 0; i < DescriptionFields.size(); ++i)
        joined += "<p>" + sheetText(description.*DescriptionFields[i].member) + "</p>";
    if (lines.back() != joined) fault("a text reached another field's placeholder", lines.back());
    return 0;
}
