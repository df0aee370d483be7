#include "cli/support_answer.h"

#include "calc/parameter_set.h"
#include "calc/real_to_text.h"
#include "cli/command_line_model.h"
#include "support/support_diameter_table.h"

#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>
#include <array>

namespace proletnik::cli {

namespace {

using Table = SupportDiameterTable;

// Characters, not bytes: the texts are Cyrillic.
std::size_t displayWidth(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

void appendPadded(std::string& out, std::string_view text, std::size_t width) {
    out.append(text);
    out.append(width - std::min(width, displayWidth(text)), ' ');
}

void endLine(std::string& out) {
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    out += '\n';
}

} // namespace

SupportAnswer runSupportSelection(CommandLineModel& model) {
    auto& messages = model.messages().messages;
    const std::size_t before = messages.size();
    SupportAnswer answer;
    answer.band = model.support().run();
    answer.diameter = model.support().lastDiameter();
    if (messages.size() > before) answer.warning = messages.back().text;
    return answer;
}

QJsonObject supportJson(const SupportAnswer& answer) {
    QJsonObject object;
    object.insert(QStringLiteral("diameter"), answer.diameter);
    if (answer.band) {
        object.insert(QStringLiteral("band"), *answer.band);
        QJsonArray row;
        for (const auto cell : Table::Rows[static_cast<std::size_t>(*answer.band)])
            row.append(QString::fromUtf8(cell.data(), static_cast<qsizetype>(cell.size())));
        object.insert(QStringLiteral("row"), row);
    } else {
        object.insert(QStringLiteral("band"), QJsonValue::Null);
        object.insert(QStringLiteral("row"), QJsonValue::Null);
    }
    object.insert(QStringLiteral("warning"),
                  answer.warning ? QJsonValue(QString::fromStdString(*answer.warning))
                                 : QJsonValue(QJsonValue::Null));
    return object;
}

std::string supportTableText(const SupportAnswer& answer) {
    std::array<std::size_t, Table::ColumnCount> widths{};
    for (int c = 0; c < Table::ColumnCount; ++c) {
        widths[c] = displayWidth(Table::Columns[c].caption);
        for (const auto& row : Table::Rows)
            widths[c] = std::max(widths[c], displayWidth(row[c]));
    }
    // A group strip must fit over its columns: widen the last of them.
    constexpr std::size_t gap = 2;
    for (const auto& group : Table::ColumnGroups) {
        std::size_t span = 0;
        for (int c = group.firstColumn; c < group.firstColumn + group.columnCount; ++c)
            span += widths[c] + gap;
        const std::size_t need = displayWidth(group.text) + gap;
        if (need > span) widths[group.firstColumn + group.columnCount - 1] += need - span;
    }

    const ParameterInfo& diameter = parameterInfo(Parameter::OuterDiameter);
    std::string out;
    out.append(Table::Title).append("\n");
    out.append(diameter.caption).append(": ").append(RealToText(answer.diameter));
    out.append(" ").append(diameter.unit).append("\n\n");

    out.append("  ");
    for (const auto& group : Table::ColumnGroups) {
        std::size_t span = 0;
        for (int c = group.firstColumn; c < group.firstColumn + group.columnCount; ++c)
            span += widths[c] + gap;
        appendPadded(out, group.text, span);
    }
    endLine(out);
    out.append("  ");
    for (int c = 0; c < Table::ColumnCount; ++c)
        appendPadded(out, Table::Columns[c].caption, widths[c] + gap);
    endLine(out);
    for (int r = 0; r < Table::RowCount; ++r) {
        out.append(answer.band == r ? "> " : "  ");
        for (int c = 0; c < Table::ColumnCount; ++c)
            appendPadded(out, Table::Rows[r][c], widths[c] + gap);
        endLine(out);
    }
    out.append("\n").append(Table::Note).append("\n");
    return out;
}

} // namespace proletnik::cli
