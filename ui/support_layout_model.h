#pragma once

#include "support/support_layout.h"

#include <QAbstractTableModel>

#include <optional>

namespace proletnik {

// The supports of a layout for a view: one row per support from the first fixed one, its
// number, position to the millimetre, kind and two reactions to 0.1 N, as the command line's
// text writes them. Empty without a layout.
class SupportLayoutModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        NumberColumn = 0,
        PositionColumn,
        KindColumn,
        VerticalColumn,
        HorizontalColumn,
        ColumnCount,
    };

    using QAbstractTableModel::QAbstractTableModel;

    void setLayout(std::optional<SupportLayout> layout);
    const std::optional<SupportLayout>& layout() const { return layout_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::optional<SupportLayout> layout_;
};

} // namespace proletnik
