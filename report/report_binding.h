#pragma once

// Which quantity each value input of the report shows:
//   0-9    the ten results, in ResultSet order («не рассчитано» without a value)
//   10-21  the twelve parameters of the input-data page, in page order
//   22     SnowLoad, 23 WindPressure
//   24     the chosen terrain entry, 25 the chosen slope entry, or where the slope
//          factor is not that entry's, that it was entered by hand
//   26     the report's date
//   27     the closing section: accepted spans and recommended supports, as HTML
//   28-29  no value
// The parameters are those the last calculation used (before any calculation,
// the current ones), so that the inputs and results of a report belong
// together. A parameter without a value is shown as «не задано».

#include "report/report_values.h"

#include <QDate>

namespace proletnik {

class CalculationModel;
class ResultSet;
struct RunInputs;

ReportValues reportValues(const ResultSet& results, const RunInputs& inputs, QDate date);
ReportValues reportValues(const CalculationModel& model, QDate date);

} // namespace proletnik
