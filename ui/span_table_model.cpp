#include "ui/span_table_model.h"

#include "ui/desktop_setup.h"

#include <QBrush>
#include <QColor>

#include <array>

namespace proletnik {

namespace {

// The view's columns: those that lead in the window, then the others, each in table order.
const std::array<const SpanTableColumn*, SpanTableColumnCount>& viewOrder() {
    static const auto order = [] {
        std::array<const SpanTableColumn*, SpanTableColumnCount> columns{};
        std::size_t next = 0;
        for (const bool leading : {true, false})
            for (const SpanTableColumn& column : SpanTableColumns)
                if (column.leadsInWindow == leading) columns[next++] = &column;
        return columns;
    }();
    return order;
}

bool isNumber(SpanTableLook look) {
    return look == SpanTableLook::Number || look == SpanTableLook::Span;
}

} // namespace

int SpanTableModel::columnOf(std::string_view name) {
    for (int section = 0; section < ColumnCount; ++section)
        if (column(section).name == name) return section;
    return -1;
}

const SpanTableColumn& SpanTableModel::column(int section) {
    return *viewOrder()[static_cast<std::size_t>(section)];
}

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
    const SpanTableColumn& info = column(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return toQString(info.cell(info, row, SpanTableUse::Window));
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::AlignVCenter |
                                   (isNumber(info.look) ? Qt::AlignRight : Qt::AlignLeft));
    case Qt::ToolTipRole:
        // Long words are shown whole on hover, as the data has them.
        if (info.look == SpanTableLook::LongText || info.look == SpanTableLook::Errors) {
            // The errors in the window's words, as the cell has them.
            const std::string text = info.cell(
                info, row,
                info.look == SpanTableLook::Errors ? SpanTableUse::Window : SpanTableUse::Data);
            if (!text.empty() || info.look == SpanTableLook::Errors) return toQString(text);
        }
        return {};
    case Qt::ForegroundRole:
        if (info.look == SpanTableLook::Errors) return QBrush(QColor(170, 0, 0));
        return {};
    case Qt::BackgroundRole:
        // The spans to lay out stand out as they do in the results group.
        if (info.look == SpanTableLook::Span) return QBrush(QColor(255, 244, 204));
        if (!row.succeeded()) return QBrush(QColor(253, 232, 232));
        return {};
    default:
        return {};
    }
}

QVariant SpanTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical)
        return role == Qt::DisplayRole ? QVariant(section + 1) : QVariant();
    if (section < 0 || section >= ColumnCount) return {};
    const SpanTableColumn& info = column(section);
    if (role == Qt::DisplayRole) {
        QString title = toQString(info.title);
        if (!info.unit.empty()) title += QStringLiteral(", ") + toQString(info.unit);
        return title;
    }
    if (role == Qt::ToolTipRole && !info.caption.empty()) return toQString(info.caption);
    return {};
}

} // namespace proletnik
