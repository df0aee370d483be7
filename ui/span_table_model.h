#pragma once

#include "support/span_table.h"

#include <QAbstractTableModel>

#include <vector>

namespace proletnik {

// The span table for a view: one row per pipe size, the columns D, t, the two accepted spans,
// the governing condition, the ten results, the support pipes and the errors. Every value is
// shown as RealToText writes it; the header names each column with its unit.
class SpanTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The spans to lay out come first, where the window opens; then the ten results in their
    // own order.
    enum Column {
        OuterDiameterColumn = 0,
        WallThicknessColumn,
        AcceptedSpanColumn,
        AcceptedEndSpanColumn,
        GoverningColumn,
        FirstResultColumn,
        SupportsColumn = FirstResultColumn + ResultCount,
        ErrorsColumn,
        ColumnCount,
    };

    using QAbstractTableModel::QAbstractTableModel;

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
