#include "cli/result_output.h"

#include "calc/real_to_text.h"
#include "cli/cli_output.h"
#include "eval/text_to_real.h"

namespace proletnik::cli {

std::string valueText(std::optional<double> value) {
    return value ? RealToText(*value) : std::string();
}

QJsonObject resultJson(std::string_view name, std::string_view caption, std::string_view unit,
                       std::optional<double> value) {
    QJsonObject result;
    result.insert(QStringLiteral("name"), fromUtf8(name));
    result.insert(QStringLiteral("caption"), fromUtf8(caption));
    result.insert(QStringLiteral("unit"), fromUtf8(unit));
    result.insert(QStringLiteral("value"),
                  value ? QJsonValue(*value) : QJsonValue(QJsonValue::Null));
    result.insert(QStringLiteral("text"), fromUtf8(valueText(value)));
    return result;
}

QJsonArray acceptedJson(const AcceptedSpans& accepted) {
    QJsonArray entries;
    entries.append(resultJson(AcceptedSpanEntry.name, AcceptedSpanEntry.caption,
                              AcceptedSpanEntry.unit, accepted.span));
    entries.append(resultJson(AcceptedEndSpanEntry.name, AcceptedEndSpanEntry.caption,
                              AcceptedEndSpanEntry.unit, accepted.endSpan));
    return entries;
}

QJsonValue governingJson(const AcceptedSpans& accepted) {
    if (!accepted.governing) return QJsonValue(QJsonValue::Null);
    return fromUtf8(spanFormula(*accepted.governing).name);
}

QJsonValue governingConditionJson(const AcceptedSpans& accepted) {
    if (!accepted.governing) return QJsonValue(QJsonValue::Null);
    return fromUtf8(governingCondition(*accepted.governing));
}

std::string governingText(const AcceptedSpans& accepted) {
    return accepted.governing ? std::string(spanFormula(*accepted.governing).name) : std::string();
}

std::string dynamicStabilityText(const DynamicStability& stability) {
    std::string out;
    for (const auto& [entry, value] :
         {std::pair{NaturalFrequencyEntry, stability.naturalFrequency},
          std::pair{CriticalWindSpeedEntry, stability.criticalWindSpeed}}) {
        out.append(entry.caption).append("\t").append(valueText(value)).append("\t");
        out.append(entry.unit).append("\n");
    }
    out.append(routeInfo(stability.route).sentence).append("\n");
    return out;
}

QJsonObject dynamicStabilityJson(const DynamicStability& stability) {
    QJsonObject object;
    object.insert(QStringLiteral("route"), fromUtf8(routeInfo(stability.route).name));
    object.insert(QStringLiteral("required"), stability.route == Route::Open);
    object.insert(QStringLiteral("note"), fromUtf8(routeInfo(stability.route).sentence));
    object.insert(QStringLiteral("strouhalNumber"), TextToReal(StrouhalNumberText).value);
    object.insert(QStringLiteral("naturalFrequency"),
                  resultJson(NaturalFrequencyEntry.name, NaturalFrequencyEntry.caption,
                             NaturalFrequencyEntry.unit, stability.naturalFrequency));
    object.insert(QStringLiteral("criticalWindSpeed"),
                  resultJson(CriticalWindSpeedEntry.name, CriticalWindSpeedEntry.caption,
                             CriticalWindSpeedEntry.unit, stability.criticalWindSpeed));
    return object;
}

QJsonArray warningsJson(const std::vector<InputWarning>& warnings) {
    QJsonArray entries;
    for (const auto& warning : warnings) {
        const ParameterInfo& info = parameterInfo(warning.parameter);
        QJsonObject entry;
        entry.insert(QStringLiteral("name"), fromUtf8(info.name));
        entry.insert(QStringLiteral("caption"), fromUtf8(info.caption));
        entry.insert(QStringLiteral("message"), fromUtf8(warning.message));
        entries.append(entry);
    }
    return entries;
}

std::string warningsCell(const std::vector<InputWarning>& warnings) {
    std::string cell;
    for (const auto& warning : warnings) {
        if (!cell.empty()) cell.append("; ");
        cell.append(warningText(warning));
    }
    return cell;
}

std::string acceptedSpansText(const AcceptedSpans& accepted) {
    std::string out;
    for (const auto& [entry, value] : {std::pair{AcceptedSpanEntry, accepted.span},
                                       std::pair{AcceptedEndSpanEntry, accepted.endSpan}}) {
        out.append(entry.caption).append("\t").append(valueText(value)).append("\t");
        out.append(entry.unit).append("\n");
    }
    out.append(GoverningConditionCaption).append("\t");
    if (accepted.governing) out.append(governingCondition(*accepted.governing));
    out.append("\n");
    return out;
}

} // namespace proletnik::cli
