#include "ui/support_row_delegate.h"

#include <QAbstractItemView>
#include <QPainter>

namespace proletnik {

SupportRowDelegate::SupportRowDelegate(QAbstractItemView* view)
    : QStyledItemDelegate(view), view_(view) {}

QColor SupportRowDelegate::lightened(const QColor& colour) {
    const auto towardsWhite = [](int c) {
        return c + static_cast<int>((255 - c) * Lightening + 0.5);
    };
    return QColor(towardsWhite(colour.red()), towardsWhite(colour.green()),
                  towardsWhite(colour.blue()));
}

void SupportRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    if (!(option.state & QStyle::State_Selected)) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item(option);
    initStyleOption(&item, index);
    const bool current = index.column() == view_->currentIndex().column();
    const QColor highlight = item.palette.color(QPalette::Active, QPalette::Highlight);
    painter->save();
    painter->fillRect(item.rect, current ? highlight : lightened(highlight));
    painter->setPen(
        item.palette.color(QPalette::Active, current ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(item.font);
    const int margin =
        view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view_) + 1;
    painter->drawText(item.rect.adjusted(margin, 0, -margin, 0),
                      Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, item.text);
    painter->restore();
}

} // namespace proletnik
