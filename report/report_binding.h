#pragma once

// Which quantity each placeholder of the report template shows: one table, which the binding
// iterates. The parameters are those the last calculation used (before any calculation, the
// current ones), so that the inputs and results of a report belong together. A placeholder
// without a row shows no value.

#include "calc/parameter_set.h"
#include "calc/span_formula.h"
#include "report/report_values.h"
#include "support/support_layout.h"

#include <QDate>
#include <QDateTime>

#include <vector>

namespace proletnik {

class CalculationModel;
class ResultSet;
struct RunInputs;
struct StepFailure;

// What the sheet tells of the run besides its values: why steps have no value, and when it was.
struct SheetRun {
    bool calculated = true; // false before any calculation
    std::vector<StepFailure> failures;
    QDateTime calculatedAt; // invalid: not said
    // The run of supports to lay out from the same results, when one was asked for: the
    // section «Раскладка опор» follows the working.
    std::optional<LayoutRequest> layout;
};

enum class PlaceholderSource {
    Result,    // a result; «не рассчитано» without a value
    Parameter, // a parameter; «не задано» without a value
    Terrain,   // the chosen terrain entry
    Slope,     // the chosen slope entry, or, where the slope factor is not that entry's,
               // that it was entered by hand
    Date,      // the report's date
    // The closing sections, as HTML: the accepted spans and recommended supports, the working
    // of the calculation, the layout of supports when one was asked for, the notes (warnings,
    // dynamic stability, the ice weight) and the line naming its basis.
    ClosingSections,
};

struct ReportPlaceholder {
    int number; // "[number]" in the template (resources/Str3.html)
    PlaceholderSource source;
    Result result = Result::PipeWeight;             // for PlaceholderSource::Result
    Parameter parameter = Parameter::OuterDiameter; // for PlaceholderSource::Parameter
};

constexpr ReportPlaceholder showsResult(int number, Result result) {
    return {number, PlaceholderSource::Result, result};
}
constexpr ReportPlaceholder showsParameter(int number, Parameter parameter) {
    return {number, PlaceholderSource::Parameter, Result::PipeWeight, parameter};
}
constexpr ReportPlaceholder shows(int number, PlaceholderSource source) {
    return {number, source};
}

inline constexpr ReportPlaceholder ReportPlaceholders[] = {
    showsResult(1, Result::PipeWeight),
    showsResult(2, Result::GasWeight),
    showsResult(3, Result::SnowWeight),
    showsResult(4, Result::IceWeight),
    showsResult(5, Result::WindLoad),
    showsResult(6, Result::TotalDesignLoad),
    showsResult(7, Result::DesignResistance),
    showsResult(8, Result::SpanStrength),
    showsResult(9, Result::SpanCondensate),
    showsResult(10, Result::SpanEnd),
    showsParameter(11, Parameter::OuterDiameter),
    showsParameter(12, Parameter::WallThickness),
    showsParameter(13, Parameter::OperatingPressure),
    showsParameter(14, Parameter::OperatingConditionFactor),
    showsParameter(15, Parameter::PressureReliabilityFactor),
    showsParameter(16, Parameter::SlopeFactor),
    showsParameter(17, Parameter::YieldStrength),
    showsParameter(18, Parameter::TerrainFactor),
    showsParameter(19, Parameter::WindPulsationFactor),
    showsParameter(20, Parameter::MaterialReliabilityFactor),
    showsParameter(21, Parameter::MaterialCorrectionFactor),
    showsParameter(22, Parameter::SoilConditionFactor),
    showsParameter(23, Parameter::SnowLoad),
    showsParameter(24, Parameter::WindPressure),
    shows(25, PlaceholderSource::Terrain),
    shows(26, PlaceholderSource::Slope),
    shows(27, PlaceholderSource::Date),
    shows(28, PlaceholderSource::ClosingSections),
};

// The value texts, by value input: placeholder "[N]" shows input N - 1.
ReportValues reportValues(const ResultSet& results, const RunInputs& inputs, QDate date,
                          const SheetRun& run = {});
ReportValues reportValues(const CalculationModel& model, QDate date,
                          const std::optional<LayoutRequest>& layout = std::nullopt);

} // namespace proletnik
