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

SizeReader::SizeReader(ByteSource& source) : lines_(source) {}

SizeReader::Status SizeReader::next(SizeLine& size) {
    for (;;) {
        const auto status = lines_.next(line_);
        if (status == CsvRecordReader::Status::End) return Status::End;
        if (status != CsvRecordReader::Status::Record) {
            refusal_ = "строка " + std::to_string(lines_.lineNumber()) + ": " +
                       (status == CsvRecordReader::Status::TooLong
                            ? "строка длиннее, чем может быть размер трубы"
                            : "файл не удалось прочитать");
            return Status::Refused;
        }
        if (trimmed(line_).empty()) continue;
        if (!separator_) {
            separator_ = detectSeparator(line_);
            lines_.setSeparator(separator_);
            splitCsvRecord(line_, separator_, cells_);
            const auto named = [this](std::string_view name) {
                for (std::size_t i = 0; i < cells_.size(); ++i)
                    if (equalsIgnoringAsciiCase(trimmed(cells_[i]), name))
                        return static_cast<int>(i);
                return -1;
            };
            const int d = named("OuterDiameter"), t = named("WallThickness");
            if (d >= 0 && t >= 0 && cells_.size() == 2) {
                diameterColumn_ = static_cast<std::size_t>(d);
                wallColumn_ = static_cast<std::size_t>(t);
                continue;
            }
            if (d >= 0 || t >= 0 ||
                (!cells_.empty() && !trimmed(cells_[0]).empty() &&
                 std::isalpha(static_cast<unsigned char>(trimmed(cells_[0]).front())))) {
                refusal_ = "строка " + std::to_string(lines_.lineNumber()) +
                           ": заголовок должен называть два столбца, OuterDiameter и "
                           "WallThickness, а не " +
                           inQuotes(line_);
                return Status::Refused;
            }
        } else {
            splitCsvRecord(line_, separator_, cells_);
        }
        size = SizeLine{};
        size.lineNumber = static_cast<int>(lines_.lineNumber());
        if (cells_.size() != 2) {
            size.refusal = "число ячеек в строке (" + std::to_string(cells_.size()) +
                           ") не два: у размера трубы столбцы OuterDiameter и WallThickness";
            for (std::size_t i = 0; i < cells_.size() && i < 2; ++i)
                (i == diameterColumn_ ? size.outerDiameter : size.wallThickness) =
                    std::string(trimmed(cells_[i]));
        } else {
            size.outerDiameter = std::string(trimmed(cells_[diameterColumn_]));
            size.wallThickness = std::string(trimmed(cells_[wallColumn_]));
        }
        return Status::Size;
    }
}

std::string noSizesRefusal() {
    return "в файле нет ни одного размера трубы (строк OuterDiameter,WallThickness в метрах)";
}

bool readSizeLines(std::string_view text, std::vector<SizeLine>& sizes, std::string& refusal) {
    TextSource source(text);
    SizeReader reader(source);
    SizeLine size;
    for (;;) {
        const auto status = reader.next(size);
        if (status == SizeReader::Status::End) break;
        if (status == SizeReader::Status::Refused) {
            refusal = reader.refusal();
            return false;
        }
        sizes.push_back(std::move(size));
    }
    if (sizes.empty()) {
        refusal = noSizesRefusal();
        return false;
    }
    return true;
}

std::vector<std::string> spanTableErrors(const SpanTableRow& row) {
    return row.errors();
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

namespace {

class TextTableWriter : public SpanTableWriter {
public:
    explicit TextTableWriter(std::size_t blockRows) : blockRows_(blockRows ? blockRows : 1) {}

    void begin(std::string&) override {
        std::vector<std::string> header, units;
        for (const SpanTableColumn& column : SpanTableColumns) {
            if (!column.inText) continue;
            header.emplace_back(column.textHeading.empty() ? column.name : column.textHeading);
            units.emplace_back(column.unit);
        }
        block_.push_back(std::move(header));
        block_.push_back(std::move(units));
    }

    void row(std::string& out, const SpanTableRow& row) override {
        std::vector<std::string> cells;
        for (const SpanTableColumn& column : SpanTableColumns)
            if (column.inText) cells.push_back(column.cell(column, row, SpanTableUse::Text));
        tooLarge_ = tooLarge_ || (row.band && row.band->isTooLarge());
        if (streaming_) {
            appendLine(out, cells);
            appendErrors(out, row);
            appendWarnings(out, row);
            return;
        }
        block_.push_back(std::move(cells));
        appendErrors(blockErrors_, row);
        appendWarnings(blockWarnings_, row);
        if (block_.size() - 2 < blockRows_) return;
        // The block is full: its widths hold from here on, and the rows leave as they come.
        writeBlock(out);
        out.append(blockErrors_).append(blockWarnings_);
        blockErrors_.clear();
        blockErrors_.shrink_to_fit();
        blockWarnings_.clear();
        blockWarnings_.shrink_to_fit();
        streaming_ = true;
    }

    void end(std::string& out) override {
        if (!streaming_) writeBlock(out);
        out.append("\n");
        out.append(SupportsColumnName)
            .append(": строка таблицы опор по наружному диаметру: ")
            .append(SupportDiameterTable::ColumnGroups[1].text);
        out.append(" h 0,6-3,5м, h 3,5м и выше; ")
            .append(SupportDiameterTable::ColumnGroups[2].text);
        out.append(" h 0,6-3,5м, h 3,5м и выше");
        if (tooLarge_)
            out.append("; ")
                .append(BeyondSupportTableMark)
                .append(" ")
                .append(DiameterTooLargeText);
        out.append("\n");
        out.append(blockErrors_);
        out.append(blockWarnings_);
    }

private:
    void writeBlock(std::string& out) {
        widths_.assign(block_.front().size(), 0);
        for (const auto& cells : block_)
            for (std::size_t c = 0; c < cells.size(); ++c)
                widths_[c] = std::max(widths_[c], displayWidth(cells[c]));
        for (const auto& cells : block_)
            appendLine(out, cells);
        block_.clear();
        block_.shrink_to_fit();
    }

    void appendLine(std::string& out, const std::vector<std::string>& cells) const {
        const std::size_t start = out.size();
        for (std::size_t c = 0; c < cells.size(); ++c) {
            if (c) out.append("  ");
            out.append(cells[c]);
            const std::size_t width = displayWidth(cells[c]);
            if (c + 1 < cells.size() && width < widths_[c]) out.append(widths_[c] - width, ' ');
        }
        while (out.size() > start && out.back() == ' ')
            out.pop_back();
        out.append("\n");
    }

    static void appendErrors(std::string& out, const SpanTableRow& row) {
        const auto errors = spanTableErrors(row);
        if (errors.empty()) return;
        out.append("ошибка: D ").append(row.outerDiameterText).append(", t ");
        out.append(row.wallThicknessText).append(": ").append(joined(errors)).append("\n");
    }

    static void appendWarnings(std::string& out, const SpanTableRow& row) {
        for (const auto& warning : row.warnings) {
            out.append("предупреждение: D ").append(row.outerDiameterText).append(", t ");
            out.append(row.wallThicknessText).append(": ").append(warningText(warning));
            out.append("\n");
        }
    }

    std::size_t blockRows_;
    std::vector<std::vector<std::string>> block_; // the header, the units, the rows held
    std::string blockErrors_;                     // the error lines of the rows held
    std::string blockWarnings_;                   // and their warning lines
    std::vector<std::size_t> widths_;
    bool streaming_ = false;
    bool tooLarge_ = false;
};

class CsvTableWriter : public SpanTableWriter {
public:
    void begin(std::string& out) override { out.append(spanTableCsvHeader()); }
    void row(std::string& out, const SpanTableRow& row) override {
        out.append(spanTableCsvLine(row));
    }
    void end(std::string&) override {}
};

// The document QJsonDocument would write for {"parameters": [...], "sizes": [...]}, written a
// size at a time: each size is laid out by Qt on its own and indented to its depth.
class JsonTableWriter : public SpanTableWriter {
public:
    explicit JsonTableWriter(const SpanTableInputs& inputs) : inputs_(inputs) {}

    void begin(std::string& out) override {
        QJsonArray parameters;
        for (const auto& info : ParameterTable) {
            QJsonObject parameter;
            parameter.insert(QStringLiteral("name"), fromUtf8(info.name));
            parameter.insert(QStringLiteral("text"),
                             fromUtf8(inputs_.texts[static_cast<std::size_t>(info.id)]));
            parameters.append(parameter);
        }
        QJsonObject document;
        document.insert(QStringLiteral("parameters"), parameters);
        std::string head = QJsonDocument(document).toJson(QJsonDocument::Indented).toStdString();
        head.resize(head.size() - std::string_view("\n}\n").size());
        out.append(head).append(",\n    \"sizes\": [\n");
    }

    void row(std::string& out, const SpanTableRow& row) override {
        if (!first_) out.append(",\n");
        first_ = false;
        const QByteArray size =
            QJsonDocument(spanTableRowJson(row)).toJson(QJsonDocument::Indented);
        // Every line eight blanks deeper; the last line end is the separator's.
        std::string_view rest(size.constData(), static_cast<std::size_t>(size.size()));
        while (!rest.empty()) {
            const std::size_t end = rest.find('\n');
            out.append(8, ' ');
            out.append(rest.substr(0, end));
            if (end == std::string_view::npos || end + 1 == rest.size()) break;
            out += '\n';
            rest.remove_prefix(end + 1);
        }
    }

    void end(std::string& out) override { out.append(first_ ? "    ]\n}\n" : "\n    ]\n}\n"); }

private:
    const SpanTableInputs& inputs_;
    bool first_ = true;
};

std::string wholeTable(SpanTableWriter& writer, const std::vector<SpanTableRow>& rows) {
    std::string out;
    writer.begin(out);
    for (const auto& row : rows)
        writer.row(out, row);
    writer.end(out);
    return out;
}

} // namespace

std::unique_ptr<SpanTableWriter> makeSpanTableWriter(SpanTableFormat format,
                                                     const SpanTableInputs& inputs,
                                                     std::size_t textBlockRows) {
    switch (format) {
    case SpanTableFormat::Text:
        return std::make_unique<TextTableWriter>(textBlockRows);
    case SpanTableFormat::Csv:
        return std::make_unique<CsvTableWriter>();
    case SpanTableFormat::Json:
        return std::make_unique<JsonTableWriter>(inputs);
    }
    return nullptr;
}

std::string spanTableText(const std::vector<SpanTableRow>& rows) {
    TextTableWriter writer(SpanTableTextBlockRows);
    return wholeTable(writer, rows);
}

std::string spanTableJson(const std::vector<SpanTableRow>& rows, const SpanTableInputs& inputs) {
    JsonTableWriter writer(inputs);
    return wholeTable(writer, rows);
}

} // namespace proletnik::cli
