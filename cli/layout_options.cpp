#include "cli/layout_options.h"

#include "calc/numeric_field.h"
#include "cli/cli_output.h"

#include <QCommandLineParser>

namespace proletnik::cli {

namespace {

// The one value of an option given at most once, or the refusal.
Refusal singleValue(const QCommandLineParser& parser, const QString& option, QString& value) {
    const QStringList values = parser.values(option);
    if (values.size() > 1) return "--" + toUtf8(option) + " можно указать только один раз";
    value = values.value(0);
    return std::nullopt;
}

Refusal numberOption(const QCommandLineParser& parser, const QString& option, std::string_view what,
                     std::optional<double>& number) {
    QString text;
    if (auto refusal = singleValue(parser, option, text)) return refusal;
    if (!parser.isSet(option)) return std::nullopt;
    number = numberTextValue(toUtf8(text));
    if (!number)
        return "--" + toUtf8(option) + ": " + std::string(what) +
               " — число (десятичный разделитель — точка), а не " + inQuotes(toUtf8(text));
    return std::nullopt;
}

} // namespace

Refusal readLayoutRequest(const QCommandLineParser& parser, std::optional<LayoutRequest>& request) {
    std::optional<double> length, range;
    if (auto refusal = numberOption(parser, QStringLiteral("length"),
                                    "длина участка между неподвижными опорами в метрах", length))
        return refusal;
    if (auto refusal = numberOption(parser, QStringLiteral("delta-t"),
                                    "расчётный перепад температур в °C", range))
        return refusal;
    if (!length) {
        if (range) return std::string("--delta-t нужен вместе с --length L");
        request.reset();
        return std::nullopt;
    }
    request = LayoutRequest{*length, range};
    if (std::string refusal = checkLayoutRequest(*request); !refusal.empty()) return refusal;
    return std::nullopt;
}

} // namespace proletnik::cli
