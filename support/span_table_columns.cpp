#include "support/span_table_columns.h"

#include "calc/real_to_text.h"
#include "support/support_diameter_table.h"
#include "support/support_recommendation.h"

namespace proletnik {

namespace {

std::string valueText(const std::optional<double>& value) {
    return value ? RealToText(*value) : std::string();
}

std::string outerDiameterCell(const SpanTableColumn&, const SpanTableRow& row, SpanTableUse) {
    return row.outerDiameterText;
}
std::optional<double> outerDiameterValue(const SpanTableColumn&, const SpanTableRow& row) {
    return row.outerDiameter;
}

std::string wallThicknessCell(const SpanTableColumn&, const SpanTableRow& row, SpanTableUse) {
    return row.wallThicknessText;
}
std::optional<double> wallThicknessValue(const SpanTableColumn&, const SpanTableRow& row) {
    return row.wallThickness;
}

std::optional<double> resultValue(const SpanTableColumn& column, const SpanTableRow& row) {
    return row.result(*column.result);
}
std::string resultCell(const SpanTableColumn& column, const SpanTableRow& row, SpanTableUse) {
    return valueText(resultValue(column, row));
}

std::optional<double> acceptedSpanValue(const SpanTableColumn&, const SpanTableRow& row) {
    return row.accepted.span;
}
std::string acceptedSpanCell(const SpanTableColumn&, const SpanTableRow& row, SpanTableUse) {
    return valueText(row.accepted.span);
}

std::optional<double> acceptedEndSpanValue(const SpanTableColumn&, const SpanTableRow& row) {
    return row.accepted.endSpan;
}
std::string acceptedEndSpanCell(const SpanTableColumn&, const SpanTableRow& row, SpanTableUse) {
    return valueText(row.accepted.endSpan);
}

// The governing result by its name; in the window, the condition in words.
std::string governingCell(const SpanTableColumn&, const SpanTableRow& row, SpanTableUse use) {
    if (!row.accepted.governing) return {};
    return std::string(use == SpanTableUse::Window ? governingCondition(*row.accepted.governing)
                                                   : spanFormula(*row.accepted.governing).name);
}

// The whole recommendation as data; shown, the table row by the diameters it serves and the
// four support pipes (the table's headings say which is which), or a mark for a diameter beyond
// the table.
std::string supportsCell(const SpanTableColumn&, const SpanTableRow& row, SpanTableUse use) {
    if (!row.band) return {};
    if (use == SpanTableUse::Data) return supportRecommendationText(row.band);
    if (!row.band->index())
        return std::string(use == SpanTableUse::Text ? BeyondSupportTableMark : "вне таблицы опор");
    const auto& cells = SupportDiameterTable::Rows[static_cast<std::size_t>(*row.band->index())];
    std::string out = supportRowShortName(*row.band->index());
    out.append(": ").append(cells[1]).append(", ").append(cells[2]);
    out.append("; ").append(cells[3]).append(", ").append(cells[4]);
    return out;
}

// The window names a failed result or a refused field by its Russian caption; data and text
// keep the names the command line uses.
std::string errorsCell(const SpanTableColumn&, const SpanTableRow& row, SpanTableUse use) {
    if (use != SpanTableUse::Window) return spanTableErrorsCell(row);
    std::string errors;
    for (const auto& error : row.captionedErrors()) {
        if (!errors.empty()) errors.append("; ");
        errors.append(error);
    }
    return errors;
}

std::string warningsCell(const SpanTableColumn&, const SpanTableRow& row, SpanTableUse) {
    return spanTableWarningsCell(row);
}

constexpr SpanTableColumn resultColumn(Result result, std::string_view title) {
    const SpanFormula& formula = spanFormula(result);
    return {.name = formula.name,
            .title = title,
            .unit = formula.unit,
            .caption = formula.caption,
            .look = SpanTableLook::Number,
            .json = SpanTableJson::Result,
            .result = result,
            .cell = resultCell,
            .value = resultValue};
}

} // namespace

const std::array<SpanTableColumn, SpanTableColumnCount> SpanTableColumns{{
    {.name = "OuterDiameter",
     .textHeading = "D",
     .title = "D",
     .unit = "м",
     .caption = parameterInfo(Parameter::OuterDiameter).caption,
     .look = SpanTableLook::Number,
     .json = SpanTableJson::SizeText,
     .leadsInWindow = true,
     .cell = outerDiameterCell,
     .value = outerDiameterValue},
    {.name = "WallThickness",
     .textHeading = "t",
     .title = "t",
     .unit = "м",
     .caption = parameterInfo(Parameter::WallThickness).caption,
     .look = SpanTableLook::Number,
     .json = SpanTableJson::SizeText,
     .leadsInWindow = true,
     .cell = wallThicknessCell,
     .value = wallThicknessValue},
    resultColumn(Result::PipeWeight, "Вес трубы"),
    resultColumn(Result::GasWeight, "Вес газа"),
    resultColumn(Result::SnowWeight, "Снег"),
    resultColumn(Result::IceWeight, "Обледенение"),
    resultColumn(Result::WindLoad, "Ветер"),
    resultColumn(Result::TotalDesignLoad, "Суммарная нагрузка"),
    resultColumn(Result::DesignResistance, "R"),
    resultColumn(Result::SpanStrength, "Пролёт по прочности"),
    resultColumn(Result::SpanCondensate, "Пролёт по конденсату"),
    resultColumn(Result::SpanEnd, "Пролёт на крайних опорах"),
    {.name = AcceptedSpanEntry.name,
     .title = "Принятый пролёт",
     .unit = AcceptedSpanEntry.unit,
     .caption = AcceptedSpanEntry.caption,
     .look = SpanTableLook::Span,
     .json = SpanTableJson::Accepted,
     .leadsInWindow = true,
     .cell = acceptedSpanCell,
     .value = acceptedSpanValue},
    {.name = AcceptedEndSpanEntry.name,
     .title = "Принятый крайний пролёт",
     .unit = AcceptedEndSpanEntry.unit,
     .caption = AcceptedEndSpanEntry.caption,
     .look = SpanTableLook::Span,
     .json = SpanTableJson::Accepted,
     .leadsInWindow = true,
     .cell = acceptedEndSpanCell,
     .value = acceptedEndSpanValue},
    {.name = GoverningName,
     .title = "Определяющее условие",
     .look = SpanTableLook::Text,
     .json = SpanTableJson::Governing,
     .leadsInWindow = true,
     .cell = governingCell},
    {.name = SupportsColumnName,
     .title = "Трубы опор",
     .caption = "Строка таблицы опор по наружному диаметру: скользящая опора h 0,6-3,5м, "
                "h 3,5м и выше; неподвижная опора h 0,6-3,5м, h 3,5м и выше",
     .look = SpanTableLook::LongText,
     .json = SpanTableJson::Supports,
     .cell = supportsCell},
    {.name = "errors",
     .title = "Ошибки",
     .look = SpanTableLook::Errors,
     .json = SpanTableJson::Errors,
     .inText = false,
     .cell = errorsCell},
    {.name = "warnings",
     .title = "Предупреждения",
     .look = SpanTableLook::Errors,
     .json = SpanTableJson::Warnings,
     .inText = false,
     .cell = warningsCell},
}};

const SpanTableColumn* findSpanTableColumn(std::string_view name) {
    for (const SpanTableColumn& column : SpanTableColumns)
        if (column.name == name) return &column;
    return nullptr;
}

std::string spanTableWarningsCell(const SpanTableRow& row) {
    std::string warnings;
    for (const auto& warning : row.warnings) {
        if (!warnings.empty()) warnings.append("; ");
        warnings.append(warningText(warning));
    }
    return warnings;
}

std::string spanTableErrorsCell(const SpanTableRow& row) {
    std::string errors;
    for (const auto& error : row.errors()) {
        if (!errors.empty()) errors.append("; ");
        errors.append(error);
    }
    return errors;
}

} // namespace proletnik
