// The span table's outputs against its table of columns: the CSV, the text table and the JSON
// each show every column the table gives them, the CSV's cells quoted so that they read back
// as they were.

#include "cli/csv_text.h"
#include "cli/span_table_output.h"
#include "report/span_table_csv.h"
#include "support/span_table_columns.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace proletnik::cli {
namespace {

using Cells = std::vector<std::string>;

Cells readRecords(const std::string& csv, char separator, std::vector<Cells>& records) {
    TextSource source(csv);
    CsvRecordReader reader(source);
    reader.setSeparator(separator);
    std::string record;
    while (reader.next(record) == CsvRecordReader::Status::Record) {
        Cells cells;
        splitCsvRecord(record, separator, cells);
        records.push_back(std::move(cells));
    }
    return records.empty() ? Cells{} : records.front();
}

// Texts as a sizes file may give them, each with what a CSV cell must quote.
std::vector<SpanTableRow> awkwardRows() {
    SpanTable table(SpanTableInputs::defaults());
    std::vector<SpanTableRow> rows{table.calculate("0.159", "0.0045"),
                                   table.calculate("0.53", "0.01")};
    SpanTableRow refused;
    refused.outerDiameterText = "0.1\"5";
    refused.wallThicknessText = "0,004;1";
    refused.refusals = {"line 3: '0.1\"5' is not a number", "a \"quoted\"\r\nline break"};
    rows.push_back(refused);
    return rows;
}

TEST(SpanTableOutput, TheCsvIsTheColumnsAndReadsBackCellForCell) {
    const std::vector<SpanTableRow> rows = awkwardRows();
    for (const char separator : {',', ';'}) {
        std::vector<Cells> records;
        readRecords(spanTableCsv(rows, separator), separator, records);
        ASSERT_EQ(records.size(), rows.size() + 1) << separator;
        Cells names;
        for (const SpanTableColumn& column : SpanTableColumns)
            names.emplace_back(column.name);
        EXPECT_EQ(records[0], names);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            Cells cells;
            for (const SpanTableColumn& column : SpanTableColumns)
                cells.push_back(column.cell(column, rows[r], SpanTableUse::Data));
            EXPECT_EQ(records[r + 1], cells) << "row " << r << ", separator " << separator;
        }
    }
    // The one writer quotes a cell with a quote, the separator or a line break, and doubles its
    // quotes; a cell without them stands bare.
    EXPECT_EQ(spanTableCsvLine(rows[2]).substr(0, 20), "\"0.1\"\"5\",\"0,004;1\",,");
    EXPECT_EQ(spanTableCsvLine(rows[2], ';').substr(0, 20), "\"0.1\"\"5\";\"0,004;1\";;");
}

// The words of a line of the aligned table: what stands between runs of two spaces or more.
Cells alignedWords(std::string_view line) {
    Cells words;
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t gap = std::min(line.find("  ", start), line.size());
        words.emplace_back(line.substr(start, gap - start));
        start = line.find_first_not_of(' ', gap);
    }
    return words;
}

TEST(SpanTableOutput, TheTextTableHeadsEveryColumnOfTheTextWithItsUnit) {
    const std::string text = spanTableText(awkwardRows());
    const std::string_view all(text);
    const std::string_view heading = all.substr(0, all.find('\n'));
    const std::string_view units =
        all.substr(heading.size() + 1, all.find('\n', heading.size() + 1) - heading.size() - 1);
    Cells headings, unitWords;
    for (const SpanTableColumn& column : SpanTableColumns) {
        if (!column.inText) continue;
        headings.emplace_back(column.textHeading.empty() ? column.name : column.textHeading);
        if (!column.unit.empty()) unitWords.emplace_back(column.unit);
    }
    EXPECT_EQ(alignedWords(heading), headings);
    EXPECT_EQ(alignedWords(units), unitWords);
    // The errors are listed under the table instead.
    EXPECT_NE(text.find("ошибка: D 0.1\"5, t 0,004;1: line 3"), std::string::npos) << text;
}

TEST(SpanTableOutput, TheJsonOfASizeHoldsEveryColumn) {
    const std::vector<SpanTableRow> rows = awkwardRows();
    const QJsonObject size = spanTableRowJson(rows[0]);
    int results = 0, accepted = 0;
    for (const SpanTableColumn& column : SpanTableColumns) {
        QString key = QString::fromUtf8(column.name.data(), qsizetype(column.name.size()));
        switch (column.json) {
        case SpanTableJson::Plain:
            EXPECT_TRUE(size.contains(key)) << column.name;
            break;
        case SpanTableJson::SizeText:
            key[0] = key[0].toLower();
            EXPECT_EQ(size.value(key + QStringLiteral("Text")).toString().toStdString(),
                      column.cell(column, rows[0], SpanTableUse::Data));
            EXPECT_EQ(size.value(key).toDouble(), *column.value(column, rows[0]));
            break;
        case SpanTableJson::Result:
            EXPECT_EQ(size.value(QStringLiteral("results"))[results++]["name"].toString(), key);
            break;
        case SpanTableJson::Accepted:
            EXPECT_EQ(size.value(QStringLiteral("accepted"))[accepted++]["name"].toString(), key);
            break;
        case SpanTableJson::Governing:
            EXPECT_EQ(size.value(QStringLiteral("governing")).toString().toStdString(),
                      column.cell(column, rows[0], SpanTableUse::Data));
            EXPECT_EQ(size.value(QStringLiteral("governingCondition")).toString().toStdString(),
                      column.cell(column, rows[0], SpanTableUse::Window));
            break;
        case SpanTableJson::Supports:
            EXPECT_EQ(size.value(QStringLiteral("support"))["text"].toString().toStdString(),
                      column.cell(column, rows[0], SpanTableUse::Data));
            break;
        case SpanTableJson::Errors:
            EXPECT_TRUE(size.value(QStringLiteral("errors")).isArray());
            EXPECT_EQ(spanTableRowJson(rows[2]).value(QStringLiteral("errors")).toArray().size(),
                      2);
            break;
        case SpanTableJson::Warnings:
            EXPECT_TRUE(size.value(QStringLiteral("warnings")).isArray());
            break;
        }
    }
    EXPECT_EQ(size.value(QStringLiteral("results")).toArray().size(), results);
    EXPECT_EQ(size.value(QStringLiteral("accepted")).toArray().size(), accepted);
}

} // namespace
} // namespace proletnik::cli
