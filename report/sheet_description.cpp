#include "report/sheet_description.h"

#include "report/text_lines.h"
#include "report/windows1251.h"

#include <QList>
#include <QString>

namespace proletnik {

std::string sheetText(std::string_view utf8) {
    if (utf8.empty()) return "&nbsp;";
    std::string out;
    const QList<uint> codes =
        QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())).toUcs4();
    for (const uint code : codes) {
        switch (code) {
        case '<':
            out += "&lt;";
            continue;
        case '>':
            out += "&gt;";
            continue;
        case '&':
            out += "&amp;";
            continue;
        case '"':
            out += "&quot;";
            continue;
        case '[':
            out += "&#91;";
            continue;
        case ']':
            out += "&#93;";
            continue;
        default:
            break;
        }
        if (code < 0x20 || code == 0x7F) {
            out += ' ';
            continue;
        }
        if (code < 0x80) {
            out += static_cast<char>(code);
            continue;
        }
        // A character is taken as it is when the code page has it, else as a reference.
        const std::string one =
            QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1).toStdString();
        const std::string encoded = toWindows1251(one);
        if (encoded.size() == 1 && fromWindows1251(encoded) == one)
            out += encoded;
        else
            out += "&#" + std::to_string(static_cast<unsigned long>(code)) + ";";
    }
    return out;
}

void fillDescription(std::vector<std::string>& lines, const CalculationDescription& description) {
    for (const auto& field : DescriptionFields) {
        std::string mark = "[";
        mark.append(field.key).append("]");
        const std::string text = sheetText(description.*field.member);
        for (std::string& line : lines)
            replaceAll(line, mark, text);
    }
}

} // namespace proletnik
