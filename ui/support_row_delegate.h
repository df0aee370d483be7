#pragma once

#include <QStyledItemDelegate>

class QAbstractItemView;

namespace proletnik {

// Draws the selected row of the support table: the current cell in the highlight
// colours, the rest of the row in the highlight colour lightened towards white with
// the normal text colour. The active colours serve whether or not the table has the
// focus, so the recommendation stays visible.
class SupportRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // How far the other cells of the row go from the highlight colour towards white.
    static constexpr double Lightening = 0.7;

    explicit SupportRowDelegate(QAbstractItemView* view);

    static QColor lightened(const QColor& colour);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    QAbstractItemView* view_;
};

} // namespace proletnik
