#include "cli/batch_runner.h"

#include "calc/accepted_spans.h"
#include "calc/ascii_case.h"
#include "calc/real_to_text.h"
#include "calc/span_formula.h"
#include "cli/cli_output.h"
#include "cli/csv_text.h"
#include "cli/result_output.h"
#include "cli/step_failure_text.h"

#include <algorithm>

namespace proletnik::cli {

namespace {

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

constexpr std::string_view errorsColumn = "errors";
constexpr std::string_view errorSeparator = "; ";

} // namespace

BatchRunner::BatchRunner() : model_(false) {}

Refusal BatchRunner::setHeader(std::span<const std::string> header) {
    columns_.clear();
    outputHeader_.clear();
    for (std::size_t i = 0; i < header.size(); ++i) {
        const std::string_view name = trimmed(header[i]);
        Column column{};
        if (name.empty()) return "у столбца " + std::to_string(i + 1) + " заголовка нет имени";
        if (equalsIgnoringAsciiCase(name, "terrain")) {
            column.kind = Column::Kind::Terrain;
        } else if (equalsIgnoringAsciiCase(name, "slope")) {
            column.kind = Column::Kind::Slope;
        } else {
            if (!findParameter(name))
                return "в заголовке неизвестный столбец " + inQuotes(name) +
                       " (известны имена параметров, terrain и slope)";
            column.kind = Column::Kind::Parameter;
            if (auto refusal = findSettableParameter(name, "столбцом terrain", column.parameter))
                return "столбец " + inQuotes(name) + " заголовка задать нельзя: " + *refusal;
        }
        // One value per row and column: a second column of the same name would silently
        // overrule the first.
        for (std::size_t earlier = 0; earlier < columns_.size(); ++earlier)
            if (columns_[earlier].kind == column.kind &&
                columns_[earlier].parameter == column.parameter)
                return "в заголовке дважды столбец " + inQuotes(name) + " (столбцы " +
                       std::to_string(earlier + 1) + " и " + std::to_string(i + 1) + ")";
        columns_.push_back(column);
        outputHeader_.emplace_back(name);
    }
    if (columns_.empty()) return "в заголовке нет ни одного столбца";
    for (const auto& step : SpanFormulaTable)
        outputHeader_.emplace_back(step.name);
    outputHeader_.emplace_back(AcceptedSpanEntry.name);
    outputHeader_.emplace_back(AcceptedEndSpanEntry.name);
    outputHeader_.emplace_back(GoverningName);
    outputHeader_.emplace_back(errorsColumn);
    outputHeader_.emplace_back(WarningsColumn);
    return std::nullopt;
}

Refusal BatchRunner::applyCell(const Column& column, const std::string& cell) {
    switch (column.kind) {
    case Column::Kind::Parameter:
        return typeParameterText(model_.parameters(), column.parameter, cell);
    case Column::Kind::Terrain: {
        int index = 0;
        if (auto refusal = parseTerrainIndex(cell, index)) return "terrain: " + *refusal;
        model_.selectors().chooseTerrain(index);
        return std::nullopt;
    }
    case Column::Kind::Slope: {
        int index = 0;
        if (auto refusal = parseSlopeIndex(cell, index)) return "slope: " + *refusal;
        model_.selectors().chooseSlope(index);
        return std::nullopt;
    }
    }
    return std::nullopt;
}

bool BatchRunner::calculate(std::span<const std::string> cells) {
    const std::size_t inputs = columns_.size();
    errors_.clear();
    refusals_.clear();
    calculated_ = false;

    if (cells.size() != inputs) {
        refusals_.push_back("число ячеек в строке (" + std::to_string(cells.size()) +
                            ") не равно числу столбцов заголовка (" + std::to_string(inputs) + ")");
        errors_ = refusals_.back();
        return false;
    }

    // Fields this row types or fills need no reset first.
    CommandLineModel::ParameterMask rewritten{};
    for (std::size_t i = 0; i < inputs; ++i) {
        if (cells[i].empty()) continue;
        switch (columns_[i].kind) {
        case Column::Kind::Parameter:
            rewritten[static_cast<std::size_t>(columns_[i].parameter)] = true;
            break;
        case Column::Kind::Terrain:
            for (const Parameter filled : TerrainFills)
                rewritten[static_cast<std::size_t>(filled)] = true;
            break;
        case Column::Kind::Slope:
            for (const Parameter filled : SlopeFills)
                rewritten[static_cast<std::size_t>(filled)] = true;
            break;
        }
    }
    // Nor do those the last row left alone, which are still at their defaults.
    CommandLineModel::ParameterMask leftAlone = rewritten;
    for (std::size_t i = 0; i < leftAlone.size(); ++i)
        leftAlone[i] = leftAlone[i] || !written_[i];
    model_.reset(leftAlone);
    written_ = rewritten;
    // A row is one set of inputs, whatever the order of its columns: the chosen entries fill
    // their fields first, then every typed value wins over a fill. The refusals stay in the
    // order of the columns.
    refusalColumns_.clear();
    for (const bool choices : {true, false})
        for (std::size_t i = 0; i < inputs; ++i) {
            if (cells[i].empty() || (columns_[i].kind != Column::Kind::Parameter) != choices)
                continue;
            if (auto refusal = applyCell(columns_[i], cells[i])) {
                refusals_.push_back(std::move(*refusal));
                refusalColumns_.push_back(i);
            }
        }
    if (refusals_.size() > 1) {
        std::vector<std::size_t> order(refusals_.size());
        for (std::size_t k = 0; k < order.size(); ++k)
            order[k] = k;
        std::sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
            return refusalColumns_[a] < refusalColumns_[b];
        });
        std::vector<std::string> sorted;
        for (const std::size_t k : order)
            sorted.push_back(std::move(refusals_[k]));
        refusals_ = std::move(sorted);
    }
    if (!refusals_.empty()) {
        // A row calculated without one of its values would pass off the
        // default's results as its own.
        appendRowErrors(errors_);
        return false;
    }

    const auto& failures = model_.calculation().run();
    calculated_ = true;
    appendRowErrors(errors_);
    return failures.empty();
}

bool BatchRunner::processRow(std::span<const std::string> cells, std::vector<std::string>& output) {
    const bool succeeded = calculate(cells);
    const std::size_t inputs = columns_.size();
    output.resize(outputHeader_.size());
    for (std::size_t i = 0; i < inputs; ++i) {
        if (i < cells.size())
            output[i].assign(cells[i]);
        else
            output[i].clear();
    }
    for (std::size_t i = inputs; i < output.size(); ++i)
        output[i].clear();
    output[output.size() - 2] = errors_;
    if (!calculated_) return succeeded;
    output.back() = warningsCell(model_.calculation().lastWarnings());

    // The texts are written into the cells' own buffers, which the rows before left large
    // enough.
    const ResultSet& results = model_.results();
    const auto resultCell = [&output, inputs](Result result) -> std::string& {
        return output[inputs + static_cast<std::size_t>(result)];
    };
    for (const auto& step : SpanFormulaTable)
        if (const auto value = results.value(step.id)) appendRealText(resultCell(step.id), *value);
    const AcceptedSpans accepted = acceptedSpans(results);
    const std::size_t acceptedColumn = inputs + ResultCount;
    if (accepted.governing) {
        // The accepted span is the governing span itself, and where condensate governs the end
        // span is SpanEnd to the last bit: their texts are written already.
        output[acceptedColumn] = resultCell(*accepted.governing);
        if (results.value(Result::SpanEnd) == accepted.endSpan)
            output[acceptedColumn + 1] = resultCell(Result::SpanEnd);
        else if (accepted.endSpan)
            appendRealText(output[acceptedColumn + 1], *accepted.endSpan);
        output[acceptedColumn + 2] = spanFormula(*accepted.governing).name;
    }
    return succeeded;
}

bool BatchRunner::processRow(std::span<const std::string> cells, std::string& out, char separator) {
    const bool succeeded = calculate(cells);
    const std::size_t inputs = columns_.size();
    for (std::size_t i = 0; i < inputs; ++i) {
        if (i) out += separator;
        if (i < cells.size()) appendCsvCell(out, cells[i], separator);
    }
    // Every column after the inputs (there is at least one) opens with a separator. A result,
    // an accepted span and the governing name are digits, a sign, a point and letters: they
    // never need quotes.
    if (calculated_) {
        const ResultSet& results = model_.results();
        struct Piece {
            std::size_t from = 0, size = 0;
        };
        std::array<Piece, ResultCount> written{};
        for (const auto& step : SpanFormulaTable) {
            out += separator;
            if (const auto value = results.value(step.id)) {
                const std::size_t from = out.size();
                appendRealText(out, *value);
                written[static_cast<std::size_t>(step.id)] = {from, out.size() - from};
            }
        }
        const auto again = [&out, &written](Result result) {
            const Piece& piece = written[static_cast<std::size_t>(result)];
            out.append(out, piece.from, piece.size);
        };
        const AcceptedSpans accepted = acceptedSpans(results);
        out += separator;
        if (accepted.governing) {
            // As above: the governing span's text, and SpanEnd's where it is the end span.
            again(*accepted.governing);
            out += separator;
            if (results.value(Result::SpanEnd) == accepted.endSpan)
                again(Result::SpanEnd);
            else if (accepted.endSpan)
                appendRealText(out, *accepted.endSpan);
            out += separator;
            out.append(spanFormula(*accepted.governing).name);
        } else {
            out.append(2, separator);
        }
    } else {
        out.append(ResultCount + 3, separator);
    }
    out += separator;
    appendCsvCell(out, errors_, separator);
    out += separator;
    if (calculated_) {
        const auto& warnings = model_.calculation().lastWarnings();
        if (!warnings.empty()) appendCsvCell(out, warningsCell(warnings), separator);
    }
    out += '\n';
    return succeeded;
}

void BatchRunner::appendRowErrors(std::string& errors) const {
    const auto append = [&errors](std::string_view error) {
        if (!errors.empty()) errors.append(errorSeparator);
        errors.append(error);
    };
    for (const auto& refusal : refusals_)
        append(refusal);
    if (!calculated_) return;
    // An impossible pipe is one error for the row, not one per step.
    if (const auto& refusal = model_.calculation().lastRefusal()) {
        append(refusalText(*refusal));
        return;
    }
    for (const auto& failure : model_.calculation().lastFailures()) {
        if (!errors.empty()) errors.append(errorSeparator);
        appendFailureText(errors, failure);
    }
}

std::vector<std::string> BatchRunner::rowErrors() const {
    std::vector<std::string> errors = refusals_;
    if (!calculated_) return errors;
    // An impossible pipe is one error for the row, not one per step.
    if (const auto& refusal = model_.calculation().lastRefusal()) {
        errors.push_back(refusalText(*refusal));
        return errors;
    }
    for (const auto& failure : model_.calculation().lastFailures())
        errors.push_back(failureText(failure));
    return errors;
}

} // namespace proletnik::cli

namespace proletnik::cli {

std::vector<InputWarning> BatchRunner::rowWarnings() const {
    if (!calculated_) return {};
    return model_.calculation().lastWarnings();
}

} // namespace proletnik::cli
