#include "cli/batch_runner.h"
#include "cli/csv_text.h"

#include "calc/span_formula.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace proletnik::cli {
namespace {

using Cells = std::vector<std::string>;

std::size_t resultColumn(const BatchRunner& runner, Result result) {
    return runner.inputColumnCount() + static_cast<std::size_t>(result);
}

TEST(BatchRunner, HeaderNamesParametersTerrainAndSlope) {
    BatchRunner runner;
    ASSERT_EQ(runner.setHeader(Cells{" outerDiameter ", "TERRAIN", "Slope", "SnowLoad"}),
              std::nullopt);
    const auto& header = runner.outputHeader();
    ASSERT_EQ(header.size(), 4u + 10u + 3u + 2u);
    EXPECT_EQ(header[0], "outerDiameter"); // as given, without the blanks around it
    EXPECT_EQ(header[4], "PipeWeight");
    EXPECT_EQ(header[14], "AcceptedSpan");
    EXPECT_EQ(header[15], "AcceptedEndSpan");
    EXPECT_EQ(header[16], "Governing");
    EXPECT_EQ(header[17], "errors");
    EXPECT_EQ(header.back(), "warnings");
}

TEST(BatchRunner, RefusesHeadersNamingTheColumn) {
    const struct {
        Cells header;
        const char* message;
    } cases[] = {
        {{"Foo"}, "'Foo'"},
        {{"OuterDiameter", "Gravity"},
         "Gravity («Ускорение свободного падения»): значение "
         "постоянно, 9.81"},
        {{"WindPulsationFactor"}, "задаются столбцом terrain"},
        {{"OuterDiameter", " "}, "у столбца 2"},
        {{}, "нет ни одного столбца"},
    };
    for (const auto& c : cases) {
        BatchRunner runner;
        const auto refusal = runner.setHeader(c.header);
        ASSERT_TRUE(refusal) << c.message;
        EXPECT_NE(refusal->find(c.message), std::string::npos) << *refusal;
    }
}

// The model is reused, so the runner must put every row back at the defaults:
// a row's output may depend only on its own cells.
TEST(BatchRunner, EachRowStartsFromTheDefaults) {
    const Cells header = {"OuterDiameter", "MaterialReliabilityFactor", "slope", "terrain",
                          "SlopeFactor"};
    BatchRunner runner;
    ASSERT_EQ(runner.setHeader(header), std::nullopt);
    const Cells defaults = {"", "", "", "", ""};
    const Cells rows[] = {
        {"0.15", "1.3", "10", "0", ""},
        {"", "0", "", "", ""},     // fails: design resistance divides by zero
        {"0,1", "", "", "", ""},   // refused
        {"0.1", "", "", "", "1e"}, // refused after an accepted cell
        {"0.2", "", "", "2", "3"},
        {"0.1", "", "", ""}, // ragged
    };
    Cells fresh, output;
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        // Alone, in a runner that has seen nothing else...
        BatchRunner alone;
        alone.setHeader(header);
        const bool aloneOk = alone.processRow(rows[i], fresh);
        // ...and after every other row.
        for (const auto& before : rows) {
            runner.processRow(before, output);
            EXPECT_EQ(runner.processRow(rows[i], output), aloneOk) << "row " << i;
            EXPECT_EQ(output, fresh) << "row " << i;
        }
    }
    runner.processRow(defaults, output);
    EXPECT_EQ(output.back(), "");
    EXPECT_EQ(output[resultColumn(runner, Result::PipeWeight)], "66.4241190039315");
    EXPECT_FALSE(output[resultColumn(runner, Result::SpanEnd)].empty());
}

TEST(BatchRunner, ReportsFailingStepsAndRefusals) {
    BatchRunner runner;
    ASSERT_EQ(runner.setHeader(Cells{"MaterialReliabilityFactor", "WallThickness", "terrain"}),
              std::nullopt);
    Cells output;

    EXPECT_FALSE(runner.processRow(Cells{"0", "", ""}, output));
    EXPECT_EQ(runner.rowErrors(),
              (Cells{"DesignResistance: Проверьте правильность исходных данных!",
                     "SpanStrength: Не рассчитано: нет результата «Расчётное сопротивление "
                     "материала труб»."}));
    // The errors are the last but one cell, the warnings the last.
    const auto errorsCell = [&output] { return output[output.size() - 2]; };
    EXPECT_EQ(errorsCell(), runner.rowErrors()[0] + "; " + runner.rowErrors()[1]);
    EXPECT_EQ(output.back(), "");
    EXPECT_EQ(output[resultColumn(runner, Result::DesignResistance)], "");
    EXPECT_FALSE(output[resultColumn(runner, Result::SpanCondensate)].empty());

    EXPECT_FALSE(runner.processRow(Cells{"x", "-", "3"}, output));
    EXPECT_EQ(runner.rowErrors(),
              (Cells{"MaterialReliabilityFactor («Коэффициент надёжности по материалу труб»): 'x' "
                     "— не число",
                     "WallThickness («Толщина стенки газопровода»): '-' — незаконченное число",
                     "terrain: в списке типов местности нет строки '3' (строки от 0 до 2)"}));
    EXPECT_EQ(errorsCell(),
              runner.rowErrors()[0] + "; " + runner.rowErrors()[1] + "; " + runner.rowErrors()[2]);
    for (int r = 0; r < ResultCount; ++r)
        EXPECT_EQ(output[runner.inputColumnCount() + static_cast<std::size_t>(r)], "") << r;
    EXPECT_EQ((Cells{output[0], output[1], output[2]}), (Cells{"x", "-", "3"}));

    // A wall of half the diameter: one message for the row, no result.
    EXPECT_FALSE(runner.processRow(Cells{"", "0.0445", ""}, output));
    EXPECT_EQ(runner.rowErrors(),
              (Cells{"WallThickness: Значение поля «Толщина стенки газопровода» должно быть "
                     "меньше половины наружного диаметра газопровода. Расчет не выполнен."}));
    EXPECT_EQ(errorsCell(), runner.rowErrors()[0]);
    for (int r = 0; r < ResultCount; ++r)
        EXPECT_EQ(output[runner.inputColumnCount() + static_cast<std::size_t>(r)], "") << r;

    EXPECT_TRUE(runner.processRow(Cells{"1.15", "0.0032", "1"}, output));
    EXPECT_TRUE(runner.rowErrors().empty());
    EXPECT_EQ(errorsCell(), "");
    EXPECT_EQ(output.back(), "");

    // Above 1.2 MPa the row is calculated and warned about in its last cell.
    BatchRunner pressure;
    ASSERT_EQ(pressure.setHeader(Cells{"OperatingPressure"}), std::nullopt);
    EXPECT_TRUE(pressure.processRow(Cells{"1.5"}, output));
    ASSERT_EQ(pressure.rowWarnings().size(), 1u);
    EXPECT_EQ(output.back(), warningText(pressure.rowWarnings()[0]));
    EXPECT_EQ(output.back().rfind("OperatingPressure: Значение поля «Рабочее давление в "
                                  "газопроводе» 1,5 МПа больше 1,2 МПа: ",
                                  0),
              0u)
        << output.back();
    EXPECT_TRUE(pressure.processRow(Cells{"1.2"}, output));
    EXPECT_TRUE(pressure.rowWarnings().empty());
    EXPECT_EQ(output.back(), "");
}

// The CSV line of a row is its output cells as appendCsvCell writes them, whatever the row
// gave: results, accepted spans of either governing condition, failures, refusals, a ragged
// row, cells that need quotes.
TEST(BatchRunner, TheCsvLineIsTheOutputCellsWritten) {
    const Cells header = {
        "OuterDiameter", "WallThickness", "OperatingPressure", "MaterialReliabilityFactor",
        "slope",         "terrain"};
    const Cells rows[] = {
        {"", "", "", "", "", ""},
        {"0.108", "0.004", "0.005", "", "1", "2"}, // condensate governs
        {"0.5", "0.02", "", "", "10", "0"},        // strength governs
        {"", "", "12", "", "", ""},                // pressure too high
        {"", "", "", "0", "", ""},                 // a formula fails
        {"0.1", "0.05", "", "", "", ""},           // impossible pipe
        {"0,1", "x;y", "\"1\"", "", "11", "a"},    // refused, cells that need quotes
        {"0.1", ""},                               // ragged
        {"0.2", "0.003", "0.004", "1.3", "3", "1"},
    };
    for (const char separator : {';', ','}) {
        BatchRunner byCells, byLine;
        ASSERT_EQ(byCells.setHeader(header), std::nullopt);
        ASSERT_EQ(byLine.setHeader(header), std::nullopt);
        Cells output;
        std::string line = "kept;";
        for (const auto& row : rows) {
            SCOPED_TRACE(testing::Message()
                         << "separator " << separator << ", row " << (&row - rows));
            const bool cellsOk = byCells.processRow(row, output);
            std::string expected = line;
            for (std::size_t i = 0; i < output.size(); ++i) {
                if (i) expected += separator;
                appendCsvCell(expected, output[i], separator);
            }
            expected += '\n';
            EXPECT_EQ(byLine.processRow(row, line, separator), cellsOk);
            EXPECT_EQ(line, expected);
            EXPECT_EQ(byLine.rowErrors(), byCells.rowErrors());
        }
    }
}

} // namespace
} // namespace proletnik::cli
