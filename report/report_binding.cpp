#include "report/report_binding.h"

#include "calc/calculation_model.h"
#include "calc/real_to_text.h"
#include "calc/reference_tables.h"
#include "report/accepted_spans_section.h"

namespace proletnik {

namespace {

constexpr int FirstParameterInput = 10;
constexpr int SnowLoadInput = 22;
constexpr int WindPressureInput = 23;
constexpr int TerrainInput = 24;
constexpr int SlopeInput = 25;
constexpr int DateInput = 26;
constexpr int AcceptedSpansInput = 27;

constexpr const char* NoValueText = "не задано";
constexpr const char* SlopeByHandText = "Коэффициент уклона газопровода введён вручную";

template <typename Table> std::string entryText(const Table& table, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= table.size()) return {};
    return std::string(table[static_cast<std::size_t>(index)].text);
}

} // namespace

ReportValues reportValues(const ResultSet& results, const RunInputs& inputs, QDate date) {
    ReportValues values{};
    for (int i = 0; i < ResultCount; ++i) {
        const auto value = results.value(i);
        values[static_cast<std::size_t>(i)] = value ? RealToText(*value) : std::string(NotCalculatedText);
    }
    const auto parameterText = [&](Parameter parameter) -> std::string {
        const auto& value = inputs.values[static_cast<std::size_t>(parameter)];
        return value ? RealToText(*value) : NoValueText;
    };
    for (int position = 0; position < ParametersPerPage; ++position)
        values[static_cast<std::size_t>(FirstParameterInput + position)] = parameterText(
            static_cast<Parameter>(parameterIndex(ParameterPage::InputData, position)));
    values[SnowLoadInput] = parameterText(Parameter::SnowLoad);
    values[WindPressureInput] = parameterText(Parameter::WindPressure);
    values[TerrainInput] = entryText(TerrainTable, inputs.terrainIndex);
    // The entry is named only where the factor is what that entry fills in; the default 1.2 and
    // a typed factor belong to no entry.
    const auto& slope = inputs.values[static_cast<std::size_t>(Parameter::SlopeFactor)];
    const bool slopeIsTheEntrys =
        inputs.slopeIndex >= 0 && static_cast<std::size_t>(inputs.slopeIndex) < SlopeTable.size() &&
        slope &&
        *slope ==
            numberTextValue(SlopeTable[static_cast<std::size_t>(inputs.slopeIndex)].slopeFactor);
    values[SlopeInput] =
        slopeIsTheEntrys ? entryText(SlopeTable, inputs.slopeIndex) : std::string(SlopeByHandText);
    values[DateInput] = date.toString(QStringLiteral("dd.MM.yyyy")).toStdString();
    values[AcceptedSpansInput] = acceptedSpansSectionHtml(acceptedSpansSection(results, inputs));
    return values;
}

ReportValues reportValues(const CalculationModel& model, QDate date) {
    return reportValues(model.results(), model.calculation().lastRunInputs(), date);
}

} // namespace proletnik
