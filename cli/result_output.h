#pragma once

// How results and the accepted spans appear in the command line's answers, shared by every
// subcommand that prints a calculation.

#include "calc/accepted_spans.h"
#include "calc/dynamic_stability.h"
#include "calc/input_plausibility.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace proletnik::cli {

// RealToText of the value, or the empty text for none.
std::string valueText(std::optional<double> value);

// {"name", "caption", "unit", "value": number or null, "text"}
QJsonObject resultJson(std::string_view name, std::string_view caption, std::string_view unit,
                       std::optional<double> value);

// The two accepted spans as resultJson objects, in the order AcceptedSpan, AcceptedEndSpan.
QJsonArray acceptedJson(const AcceptedSpans& accepted);
// The governing result's name ("SpanStrength", "SpanCondensate"), or null.
QJsonValue governingJson(const AcceptedSpans& accepted);
// The governing condition in Russian words, or null.
QJsonValue governingConditionJson(const AcceptedSpans& accepted);
// The governing result's name, or the empty text.
std::string governingText(const AcceptedSpans& accepted);

// The lines "caption TAB value TAB unit" of the two accepted spans and
// "Определяющее условие TAB condition" (the condition empty when there is none).
std::string acceptedSpansText(const AcceptedSpans& accepted);

// [{"name": "OperatingPressure", "caption": "Рабочее давление в газопроводе", "message": …}]
QJsonArray warningsJson(const std::vector<InputWarning>& warnings);
// The warnings of one calculation joined by "; ", each "NAME: MESSAGE": a CSV cell.
std::string warningsCell(const std::vector<InputWarning>& warnings);

// The two reference values of dynamic stability as caption TAB value TAB unit lines, then the
// sentence that says whether the check is required.
std::string dynamicStabilityText(const DynamicStability& stability);
// {"route", "required", "note", "strouhalNumber", "naturalFrequency": resultJson,
//  "criticalWindSpeed": resultJson}
QJsonObject dynamicStabilityJson(const DynamicStability& stability);

// The column and key of the warnings in every answer that has them.
inline constexpr std::string_view WarningsColumn = "warnings";

inline constexpr std::string_view GoverningConditionCaption = "Определяющее условие";

} // namespace proletnik::cli
