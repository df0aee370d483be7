#include "report/report_binding.h"

#include "calc/calculation_model.h"
#include "calc/real_to_text.h"
#include "calc/reference_tables.h"
#include "report/accepted_spans_section.h"

namespace proletnik {

namespace {

// Every placeholder is one value input, and a value input is shown by one placeholder at most.
constexpr bool placeholdersFitTheInputs() {
    std::array<bool, ReportValueCount> taken{};
    for (const auto& p : ReportPlaceholders) {
        if (p.number < 1 || p.number > ReportValueCount) return false;
        if (taken[static_cast<std::size_t>(p.number - 1)]) return false;
        taken[static_cast<std::size_t>(p.number - 1)] = true;
    }
    return true;
}
static_assert(placeholdersFitTheInputs(), "a placeholder outside the value inputs, or twice");

constexpr const char* NoValueText = "не задано";
constexpr const char* SlopeByHandText = "Коэффициент уклона газопровода введён вручную";

template <typename Table> std::string entryText(const Table& table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return {};
    return std::string(table[static_cast<std::size_t>(index)].text);
}

} // namespace

ReportValues reportValues(const ResultSet& results, const RunInputs& inputs, QDate date) {
    const auto parameterText = [&](Parameter parameter) -> std::string {
        const auto& value = inputs.values[static_cast<std::size_t>(parameter)];
        return value ? RealToText(*value) : NoValueText;
    };
    const auto slopeText = [&] {
        // The entry is named only where the factor is what that entry fills in; the default 1.2
        // and a typed factor belong to no entry.
        const auto& slope = inputs.values[static_cast<std::size_t>(Parameter::SlopeFactor)];
        const bool slopeIsTheEntrys =
            inputs.slopeIndex >= 0 &&
            static_cast<std::size_t>(inputs.slopeIndex) < SlopeTable.size() && slope &&
            *slope == numberTextValue(
                          SlopeTable[static_cast<std::size_t>(inputs.slopeIndex)].slopeFactor);
        return slopeIsTheEntrys ? entryText(SlopeTable, inputs.slopeIndex)
                                : std::string(SlopeByHandText);
    };
    const auto textOf = [&](const ReportPlaceholder& p) -> std::string {
        switch (p.source) {
        case PlaceholderSource::Result: {
            const auto value = results.value(static_cast<int>(p.result));
            return value ? RealToText(*value) : std::string(NotCalculatedText);
        }
        case PlaceholderSource::Parameter:
            return parameterText(p.parameter);
        case PlaceholderSource::Terrain:
            return entryText(TerrainTable, inputs.terrainIndex);
        case PlaceholderSource::Slope:
            return slopeText();
        case PlaceholderSource::Date:
            return date.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
        case PlaceholderSource::AcceptedSpans:
            return acceptedSpansSectionHtml(acceptedSpansSection(results, inputs));
        }
        return {};
    };
    ReportValues values{};
    for (const auto& p : ReportPlaceholders)
        values[static_cast<std::size_t>(p.number - 1)] = textOf(p);
    return values;
}

ReportValues reportValues(const CalculationModel& model, QDate date) {
    return reportValues(model.results(), model.calculation().lastRunInputs(), date);
}

} // namespace proletnik
