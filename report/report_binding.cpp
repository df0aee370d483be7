#include "report/report_binding.h"

#include "calc/calculation_model.h"
#include "calc/real_to_text.h"
#include "calc/reference_tables.h"
#include "report/accepted_spans_section.h"
#include "report/calculation_notes_section.h"
#include "report/support_layout_section.h"
#include "report/worked_steps_section.h"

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

namespace {

// The section of the working follows the accepted spans (5); the layout of supports, when one
// was asked for, and the notes follow the working.
constexpr int WorkedStepsSection = 6;

std::string closingSections(const ResultSet& results, const RunInputs& inputs,
                            const SheetRun& run) {
    std::string out = acceptedSpansSectionHtml(acceptedSpansSection(results, inputs));
    out += workedStepsSectionHtml(workedSteps({results, inputs, run.failures, run.calculated}),
                                  WorkedStepsSection);
    int next = WorkedStepsSection + 1;
    if (run.layout)
        out += supportLayoutSectionHtml(layOutSupports(*run.layout, results, inputs), next++);
    out += calculationNotesSectionHtml(calculationNotesSection(results, inputs), next);
    out += basisLineHtml(run.calculatedAt);
    return out;
}

} // namespace

ReportValues reportValues(const ResultSet& results, const RunInputs& inputs, QDate date,
                          const SheetRun& run) {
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
        case PlaceholderSource::ClosingSections:
            return closingSections(results, inputs, run);
        }
        return {};
    };
    ReportValues values{};
    for (const auto& p : ReportPlaceholders)
        values[static_cast<std::size_t>(p.number - 1)] = textOf(p);
    return values;
}

ReportValues reportValues(const CalculationModel& model, QDate date,
                          const std::optional<LayoutRequest>& layout) {
    const SpanCalculation& calculation = model.calculation();
    SheetRun run;
    run.layout = layout;
    run.calculated = calculation.hasRun();
    run.failures = calculation.lastFailures();
    if (calculation.hasRun())
        run.calculatedAt =
            QDateTime::fromMSecsSinceEpoch(std::chrono::duration_cast<std::chrono::milliseconds>(
                                               calculation.lastRunTime().time_since_epoch())
                                               .count());
    return reportValues(model.results(), calculation.lastRunInputs(), date, run);
}

} // namespace proletnik
