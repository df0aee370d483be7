#pragma once

// One calculation per row of a batch file. The model is built once; every row
// starts again from the defaults, so nothing of one row reaches the next.

#include "calc/parameter_set.h"
#include "cli/calculation_options.h"
#include "cli/command_line_model.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace proletnik::cli {

class BatchRunner {
public:
    BatchRunner();

    // The header cells name the columns: parameters (names ignore case), and
    // "terrain" and "slope" for entry indices. A refusal names the first column
    // that cannot be used; the runner then takes no rows.
    Refusal setHeader(std::span<const std::string> header);

    // The input columns as given, the ten result names, AcceptedSpan, AcceptedEndSpan,
    // Governing, "errors", "warnings".
    const std::vector<std::string>& outputHeader() const { return outputHeader_; }
    std::size_t inputColumnCount() const { return columns_.size(); }

    // Calculates one row. `output` gets the input cells (padded or cut to the
    // header), the ten result texts (empty when absent), the accepted spans and the
    // governing result's name (empty when there is none) and the errors cell:
    // each failing step by name with the message why ("SpanStrength: ..."), or why the row was
    // not calculated (a refused cell or an impossible pipe), then the warnings cell
    // ("OperatingPressure: ..."; empty for a row that was not calculated).
    // An empty cell keeps the parameter's default. The row is one set of inputs:
    // its terrain and slope entries fill their fields before the typed cells are
    // typed, so a typed factor wins in any column order. True when the row was
    // calculated and every step succeeded.
    bool processRow(std::span<const std::string> cells, std::vector<std::string>& output);
    // The same row appended to `out` as one CSV line with its line end: the output cells, each
    // as appendCsvCell writes it.
    bool processRow(std::span<const std::string> cells, std::string& out, char separator);

    // The errors of the last row, one entry each.
    std::vector<std::string> rowErrors() const;
    // The warnings of the last row; none when it was not calculated.
    std::vector<InputWarning> rowWarnings() const;

private:
    struct Column {
        enum class Kind { Parameter, Terrain, Slope } kind;
        Parameter parameter{};
    };

    // The row's calculation, its errors cell in errors_.
    bool calculate(std::span<const std::string> cells);
    Refusal applyCell(const Column& column, const std::string& cell);
    void appendRowErrors(std::string& errors) const;

    CommandLineModel model_;
    std::vector<Column> columns_;
    std::vector<std::string> outputHeader_;
    std::vector<std::string> refusals_;       // why the last row was not calculated
    std::vector<std::size_t> refusalColumns_; // the column of each refusal
    std::string errors_;                      // the last row's errors cell
    bool calculated_ = false;                 // the last row ran, its failures are the model's
    // The fields the last row typed or filled: every other field is at its default text.
    CommandLineModel::ParameterMask written_{};
};

} // namespace proletnik::cli
