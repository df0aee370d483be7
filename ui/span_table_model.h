#pragma once

#include "support/span_table.h"
#include "support/span_table_columns.h"

#include <QAbstractTableModel>

#include <string_view>
#include <vector>

namespace proletnik {

// The span table for a view: one row per pipe size, a column per row of SpanTableColumns, the
// spans to lay out (with the size and the governing condition) first, where the window opens,
// then the others in the table's order. Every value is shown as RealToText writes it; the
// header names each column with its unit.
class SpanTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int ColumnCount = static_cast<int>(SpanTableColumnCount);

    using QAbstractTableModel::QAbstractTableModel;

    // The column of the view that shows the column named `name`; -1 for none.
    static int columnOf(std::string_view name);
    // The column of SpanTableColumns that the view's column `section` shows.
    static const SpanTableColumn& column(int section);

    void setRows(std::vector<SpanTableRow> rows);
    const std::vector<SpanTableRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<SpanTableRow> rows_;
};

} // namespace proletnik
