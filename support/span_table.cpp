#include "support/span_table.h"

#include "calc/input_selectors.h"
#include "calc/numeric_field.h"
#include "calc/reference_tables.h"

namespace proletnik {

std::vector<std::string> SpanTableRow::errors() const {
    std::vector<std::string> all = refusals;
    // An impossible pipe is one error for the size, not one per step.
    if (pipeRefusal) {
        all.push_back(refusalText(*pipeRefusal));
        return all;
    }
    for (const auto& failure : failures)
        all.push_back(failureText(failure));
    return all;
}

std::vector<std::string> SpanTableRow::captionedErrors() const {
    std::vector<std::string> all = refusals;
    const auto named = [](std::string_view caption, const std::string& message) {
        return std::string(caption) + ": " + message;
    };
    if (pipeRefusal) {
        all.push_back(named(parameterInfo(pipeRefusal->parameter).caption, pipeRefusal->message));
        return all;
    }
    for (const auto& failure : failures)
        all.push_back(named(spanFormula(failure.step).caption, failure.message));
    return all;
}

SpanTableInputs SpanTableInputs::capture(const ParameterSet& parameters,
                                         const InputSelectors& selectors) {
    SpanTableInputs inputs;
    for (const auto& info : ParameterTable)
        inputs.texts[static_cast<std::size_t>(info.id)] = parameters.field(info.id).text();
    inputs.terrainIndex = selectors.terrainIndex();
    inputs.slopeIndex = selectors.slopeIndex();
    return inputs;
}

SpanTableInputs SpanTableInputs::defaults() {
    SpanTableInputs inputs;
    for (const auto& info : ParameterTable)
        inputs.texts[static_cast<std::size_t>(info.id)] = std::string(info.defaultText);
    inputs.terrainIndex = DefaultTerrainEntry;
    inputs.slopeIndex = 0;
    return inputs;
}

SpanTable::SpanTable(SpanTableInputs inputs)
    : inputs_(std::move(inputs)), model_(shared_, nullptr) {}

SpanTableRow SpanTable::calculate(std::string_view outerDiameter, std::string_view wallThickness) {
    SpanTableRow row;
    row.outerDiameterText = std::string(outerDiameter);
    row.wallThicknessText = std::string(wallThickness);

    model_.clearResults();
    ParameterSet& parameters = model_.parameters();
    for (const auto& info : ParameterTable) {
        NumericField& field = parameters.field(info.id);
        const std::string& text = inputs_.texts[static_cast<std::size_t>(info.id)];
        if (field.text() != text || field.lastAcceptedText() != text) field.setText(text);
    }
    model_.selectors().setTerrainEntry(inputs_.terrainIndex);
    model_.selectors().setSlopeEntry(inputs_.slopeIndex);

    if (auto refusal = typeParameterText(parameters, Parameter::OuterDiameter, outerDiameter))
        row.refusals.push_back(std::move(*refusal));
    else
        row.outerDiameter = parameters.field(Parameter::OuterDiameter).value();
    if (auto refusal = typeParameterText(parameters, Parameter::WallThickness, wallThickness))
        row.refusals.push_back(std::move(*refusal));
    else
        row.wallThickness = parameters.field(Parameter::WallThickness).value();
    if (!row.refusals.empty()) return row;

    row.failures = model_.calculation().run();
    row.pipeRefusal = model_.calculation().lastRefusal();
    row.warnings = model_.calculation().lastWarnings();
    // A pipe that was refused is no pipe to lay on supports.
    if (!row.pipeRefusal) row.band = DiameterBand::classify(*row.outerDiameter);
    row.runInputs = model_.calculation().lastRunInputs();
    for (int i = 0; i < ResultCount; ++i)
        row.results[static_cast<std::size_t>(i)] = model_.results().value(i);
    row.accepted = acceptedSpans(model_.results());
    return row;
}

std::vector<SpanTableRow> SpanTable::calculate(std::span<const PipeSize> sizes) {
    std::vector<SpanTableRow> rows;
    rows.reserve(sizes.size());
    for (const auto& size : sizes)
        rows.push_back(calculate(size.outerDiameter, size.wallThickness));
    return rows;
}

} // namespace proletnik
