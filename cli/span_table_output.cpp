#include "cli/span_table_output.h"

#include "calc/ascii_case.h"
#include "calc/real_to_text.h"
#include "cli/cli_output.h"
#include "cli/csv_text.h"
#include "cli/result_output.h"
#include "report/span_table_csv.h"
#include "support/span_table_columns.h"
#include "support/support_diameter_table.h"
#include "support/support_recommendation.h"
#include "support/support_selection.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace proletnik::cli {

namespace {

constexpr std::string_view errorSeparator = "; ";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const auto& part : parts) {
        if (!out.empty()) out.append(errorSeparator);
        out.append(part);
    }
    return out;
}

// Characters, not bytes: the texts are Cyrillic.
std::size_t displayWidth(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }));
}

// The support object of a size: its band and row of the support table, the recommendation in
// words and the warning of a diameter beyond the table.
QJsonObject supportJson(const SpanTableRow& row) {
    QJsonObject support;
    if (row.band && row.band->index()) {
        support.insert(QStringLiteral("band"), *row.band->index());
        QJsonArray cells;
        for (const auto cell :
             SupportDiameterTable::Rows[static_cast<std::size_t>(*row.band->index())])
            cells.append(fromUtf8(cell));
        support.insert(QStringLiteral("row"), cells);
    } else {
        support.insert(QStringLiteral("band"), QJsonValue::Null);
        support.insert(QStringLiteral("row"), QJsonValue::Null);
    }
    support.insert(QStringLiteral("text"),
                   row.band ? QJsonValue(fromUtf8(supportRecommendationText(row.band)))
                            : QJsonValue(QJsonValue::Null));
    support.insert(QStringLiteral("warning"), row.band && row.band->isTooLarge()
                                                  ? QJsonValue(fromUtf8(DiameterTooLargeText))
                                                  : QJsonValue(QJsonValue::Null));
    return support;
}

} // namespace

bool readSizeLines(std::string_view text, std::vector<SizeLine>& sizes, std::string& refusal) {
    TextSource source(text);
    CsvRecordReader lines(source);
    std::string line;
    std::vector<std::string> cells;
    char separator = 0;
    int diameterColumn = 0, wallColumn = 1;
    while (true) {
        const auto status = lines.next(line);
        if (status == CsvRecordReader::Status::End) break;
        if (status != CsvRecordReader::Status::Record) {
            refusal = "строка " + std::to_string(lines.lineNumber()) + ": " +
                      (status == CsvRecordReader::Status::TooLong
                           ? "строка длиннее, чем может быть размер трубы"
                           : "файл не удалось прочитать");
            return false;
        }
        if (trimmed(line).empty()) continue;
        if (!separator) {
            separator = detectSeparator(line);
            lines.setSeparator(separator);
            splitCsvRecord(line, separator, cells);
            const auto named = [&](std::string_view name) {
                for (std::size_t i = 0; i < cells.size(); ++i)
                    if (equalsIgnoringAsciiCase(trimmed(cells[i]), name))
                        return static_cast<int>(i);
                return -1;
            };
            const int d = named("OuterDiameter"), t = named("WallThickness");
            if (d >= 0 && t >= 0 && cells.size() == 2) {
                diameterColumn = d;
                wallColumn = t;
                continue;
            }
            if (d >= 0 || t >= 0 ||
                (!cells.empty() && !trimmed(cells[0]).empty() &&
                 std::isalpha(static_cast<unsigned char>(trimmed(cells[0]).front())))) {
                refusal = "строка " + std::to_string(lines.lineNumber()) +
                          ": заголовок должен называть два столбца, OuterDiameter и "
                          "WallThickness, а не " +
                          inQuotes(line);
                return false;
            }
        } else {
            splitCsvRecord(line, separator, cells);
        }
        SizeLine size;
        size.lineNumber = static_cast<int>(lines.lineNumber());
        if (cells.size() != 2) {
            size.refusal = "число ячеек в строке (" + std::to_string(cells.size()) +
                           ") не два: у размера трубы столбцы OuterDiameter и WallThickness";
            for (std::size_t i = 0; i < cells.size() && i < 2; ++i)
                (i == static_cast<std::size_t>(diameterColumn) ? size.outerDiameter
                                                               : size.wallThickness) =
                    std::string(trimmed(cells[i]));
        } else {
            size.outerDiameter =
                std::string(trimmed(cells[static_cast<std::size_t>(diameterColumn)]));
            size.wallThickness = std::string(trimmed(cells[static_cast<std::size_t>(wallColumn)]));
        }
        sizes.push_back(std::move(size));
    }
    if (sizes.empty()) {
        refusal = "в файле нет ни одного размера трубы (строк OuterDiameter,WallThickness в "
                  "метрах)";
        return false;
    }
    return true;
}

std::vector<std::string> spanTableErrors(const SpanTableRow& row) {
    return row.errors();
}

std::string spanTableText(const std::vector<SpanTableRow>& rows) {
    std::vector<std::vector<std::string>> table(2);
    for (const SpanTableColumn& column : SpanTableColumns) {
        if (!column.inText) continue;
        table[0].emplace_back(column.textHeading.empty() ? column.name : column.textHeading);
        table[1].emplace_back(column.unit);
    }
    for (const auto& row : rows) {
        std::vector<std::string> cells;
        for (const SpanTableColumn& column : SpanTableColumns)
            if (column.inText) cells.push_back(column.cell(column, row, SpanTableUse::Text));
        table.push_back(std::move(cells));
    }
    const std::vector<std::string>& header = table[0];
    std::vector<std::size_t> widths(header.size(), 0);
    for (const auto& cells : table)
        for (std::size_t c = 0; c < cells.size(); ++c)
            widths[c] = std::max(widths[c], displayWidth(cells[c]));

    std::string out;
    for (const auto& cells : table) {
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c) line.append("  ");
            line.append(cells[c]);
            if (c + 1 < cells.size()) line.append(widths[c] - displayWidth(cells[c]), ' ');
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        out.append(line).append("\n");
    }
    out.append("\n");
    out.append(SupportsColumnName)
        .append(": строка таблицы опор по наружному диаметру: ")
        .append(SupportDiameterTable::ColumnGroups[1].text);
    out.append(" h 0,6-3,5м, h 3,5м и выше; ").append(SupportDiameterTable::ColumnGroups[2].text);
    out.append(" h 0,6-3,5м, h 3,5м и выше");
    if (std::any_of(rows.begin(), rows.end(),
                    [](const SpanTableRow& row) { return row.band && row.band->isTooLarge(); }))
        out.append("; ").append(BeyondSupportTableMark).append(" ").append(DiameterTooLargeText);
    out.append("\n");
    for (const auto& row : rows) {
        const auto errors = spanTableErrors(row);
        if (errors.empty()) continue;
        out.append("ошибка: D ").append(row.outerDiameterText).append(", t ");
        out.append(row.wallThicknessText).append(": ").append(joined(errors)).append("\n");
    }
    for (const auto& row : rows)
        for (const auto& warning : row.warnings) {
            out.append("предупреждение: D ").append(row.outerDiameterText).append(", t ");
            out.append(row.wallThicknessText).append(": ").append(warningText(warning));
            out.append("\n");
        }
    return out;
}

QJsonObject spanTableRowJson(const SpanTableRow& row) {
    QJsonObject size;
    QJsonArray resultList, acceptedList;
    const auto number = [](const std::optional<double>& value) {
        return value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null);
    };
    for (const SpanTableColumn& column : SpanTableColumns) {
        switch (column.json) {
        case SpanTableJson::Plain:
            size.insert(fromUtf8(column.name),
                        fromUtf8(column.cell(column, row, SpanTableUse::Data)));
            break;
        case SpanTableJson::SizeText: {
            // "outerDiameterText" and "outerDiameter".
            QString key = fromUtf8(column.name);
            key[0] = key[0].toLower();
            size.insert(key + QStringLiteral("Text"),
                        fromUtf8(column.cell(column, row, SpanTableUse::Data)));
            size.insert(key, number(column.value(column, row)));
            break;
        }
        case SpanTableJson::Result:
            resultList.append(
                resultJson(column.name, column.caption, column.unit, column.value(column, row)));
            break;
        case SpanTableJson::Accepted:
            acceptedList.append(
                resultJson(column.name, column.caption, column.unit, column.value(column, row)));
            break;
        case SpanTableJson::Governing:
            size.insert(QStringLiteral("governing"), governingJson(row.accepted));
            size.insert(QStringLiteral("governingCondition"), governingConditionJson(row.accepted));
            break;
        case SpanTableJson::Supports:
            size.insert(QStringLiteral("support"), supportJson(row));
            break;
        case SpanTableJson::Errors: {
            QJsonArray errors;
            for (const auto& error : row.errors())
                errors.append(fromUtf8(error));
            size.insert(QStringLiteral("errors"), errors);
            break;
        }
        case SpanTableJson::Warnings:
            size.insert(fromUtf8(column.name), warningsJson(row.warnings));
            break;
        }
    }
    size.insert(QStringLiteral("results"), resultList);
    size.insert(QStringLiteral("accepted"), acceptedList);
    return size;
}

std::string spanTableJson(const std::vector<SpanTableRow>& rows, const SpanTableInputs& inputs) {
    QJsonArray parameters;
    for (const auto& info : ParameterTable) {
        QJsonObject parameter;
        parameter.insert(QStringLiteral("name"), fromUtf8(info.name));
        parameter.insert(QStringLiteral("text"),
                         fromUtf8(inputs.texts[static_cast<std::size_t>(info.id)]));
        parameters.append(parameter);
    }
    QJsonArray sizes;
    for (const auto& row : rows)
        sizes.append(spanTableRowJson(row));
    QJsonObject document;
    document.insert(QStringLiteral("parameters"), parameters);
    document.insert(QStringLiteral("sizes"), sizes);
    return QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString();
}

} // namespace proletnik::cli
