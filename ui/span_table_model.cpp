#include "ui/span_table_model.h"

#include "calc/real_to_text.h"
#include "support/support_diameter_table.h"
#include "support/support_recommendation.h"
#include "ui/desktop_setup.h"

#include <QBrush>
#include <QColor>

namespace proletnik {

namespace {

struct ColumnInfo {
    const char* title;
    std::string_view unit;
    std::string_view toolTip; // the full caption
};

// The short titles of the result columns, in ResultSet order; the units are the results' own
// labels, and the full caption shows on hover.
constexpr const char* resultTitles[ResultCount] = {
    "Вес трубы",
    "Вес газа",
    "Снег",
    "Обледенение",
    "Ветер",
    "Суммарная нагрузка",
    "R",
    "Пролёт по прочности",
    "Пролёт по конденсату",
    "Пролёт на крайних опорах",
};

ColumnInfo columnInfo(int column) {
    using M = SpanTableModel;
    if (column >= M::FirstResultColumn && column < M::SupportsColumn) {
        const SpanFormula& formula =
            SpanFormulaTable[static_cast<std::size_t>(column - M::FirstResultColumn)];
        return {resultTitles[column - M::FirstResultColumn], formula.unit, formula.caption};
    }
    switch (column) {
    case M::OuterDiameterColumn:
        return {"D", "м", parameterInfo(Parameter::OuterDiameter).caption};
    case M::WallThicknessColumn:
        return {"t", "м", parameterInfo(Parameter::WallThickness).caption};
    case M::AcceptedSpanColumn:
        return {"Принятый пролёт", AcceptedSpanEntry.unit, AcceptedSpanEntry.caption};
    case M::AcceptedEndSpanColumn:
        return {"Принятый крайний пролёт", AcceptedEndSpanEntry.unit, AcceptedEndSpanEntry.caption};
    case M::GoverningColumn:
        return {"Определяющее условие", {}, {}};
    case M::SupportsColumn:
        return {"Трубы опор",
                {},
                "Dу: скользящая опора h 0,6-3,5м, h 3,5м и выше; неподвижная опора h 0,6-3,5м, "
                "h 3,5м и выше"};
    default:
        return {"Ошибки", {}, {}};
    }
}

QString valueText(const std::optional<double>& value) {
    return value ? QString::fromStdString(RealToText(*value)) : QString();
}

QString supportsText(const SpanTableRow& row) {
    if (!row.band) return {};
    if (!row.band->index()) return QStringLiteral("вне таблицы опор");
    const auto& cells = SupportDiameterTable::Rows[static_cast<std::size_t>(*row.band->index())];
    return QStringLiteral("Dу %1: %2, %3; %4, %5")
        .arg(toQString(cells[0]), toQString(cells[1]), toQString(cells[2]), toQString(cells[3]),
             toQString(cells[4]));
}

QString errorsText(const SpanTableRow& row) {
    QStringList errors;
    for (const auto& error : row.errors())
        errors << QString::fromStdString(error);
    return errors.join(QStringLiteral("; "));
}

} // namespace

void SpanTableModel::setRows(std::vector<SpanTableRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int SpanTableModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int SpanTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SpanTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount) return {};
    const SpanTableRow& row = rows_[static_cast<std::size_t>(index.row())];
    const int column = index.column();
    const bool numeric =
        column < GoverningColumn || (column >= FirstResultColumn && column < SupportsColumn);
    switch (role) {
    case Qt::DisplayRole:
        break;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter | (numeric ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::ToolTipRole:
        if (column == SupportsColumn && row.band)
            return QString::fromStdString(supportRecommendationText(row.band));
        if (column == ErrorsColumn) return errorsText(row);
        return {};
    case Qt::ForegroundRole:
        if (column == ErrorsColumn) return QBrush(QColor(170, 0, 0));
        return {};
    case Qt::BackgroundRole:
        // The spans to lay out stand out as they do in the results group.
        if (column == AcceptedSpanColumn || column == AcceptedEndSpanColumn)
            return QBrush(QColor(255, 244, 204));
        if (!row.succeeded()) return QBrush(QColor(253, 232, 232));
        return {};
    default:
        return {};
    }
    switch (column) {
    case OuterDiameterColumn:
        return QString::fromStdString(row.outerDiameterText);
    case WallThicknessColumn:
        return QString::fromStdString(row.wallThicknessText);
    case AcceptedSpanColumn:
        return valueText(row.accepted.span);
    case AcceptedEndSpanColumn:
        return valueText(row.accepted.endSpan);
    case GoverningColumn:
        return row.accepted.governing ? toQString(governingCondition(*row.accepted.governing))
                                      : QString();
    case SupportsColumn:
        return supportsText(row);
    case ErrorsColumn:
        return errorsText(row);
    default:
        return valueText(row.results[static_cast<std::size_t>(column - FirstResultColumn)]);
    }
}

QVariant SpanTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= ColumnCount) return {};
    const ColumnInfo info = columnInfo(section);
    if (role == Qt::DisplayRole) {
        QString title = QString::fromUtf8(info.title);
        if (!info.unit.empty()) title += QStringLiteral(", ") + toQString(info.unit);
        return title;
    }
    if (role == Qt::ToolTipRole && !info.toolTip.empty()) return toQString(info.toolTip);
    return {};
}

} // namespace proletnik
