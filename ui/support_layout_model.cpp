#include "ui/support_layout_model.h"

namespace proletnik {

namespace {

QString text(const std::string& utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

constexpr const char* titles[SupportLayoutModel::ColumnCount] = {"№", "Отметка, м", "Опора",
                                                                 "Rв, Н", "Rг, Н"};
constexpr const char* toolTips[SupportLayoutModel::ColumnCount] = {
    "Номер опоры от первой неподвижной",
    "Расстояние от первой неподвижной опоры",
    "Неподвижная или скользящая опора",
    "Вертикальная реакция опоры от qв = 1,1·вес трубы + 1,1·вес газа + 1,4·вес снега",
    "Горизонтальная реакция опоры от qг = 1,2·ветровая нагрузка",
};

} // namespace

void SupportLayoutModel::setLayout(std::optional<SupportLayout> layout) {
    beginResetModel();
    layout_ = std::move(layout);
    endResetModel();
}

int SupportLayoutModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !layout_ ? 0 : static_cast<int>(layout_->supports.size());
}

int SupportLayoutModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SupportLayoutModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || !layout_ || index.row() >= rowCount()) return {};
    const LayoutSupport& support = layout_->supports[static_cast<std::size_t>(index.row())];
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(Qt::AlignCenter);
    if (role != Qt::DisplayRole) return {};
    switch (index.column()) {
    case NumberColumn:
        return index.row() + 1;
    case PositionColumn:
        return text(millimetreText(support.position));
    case KindColumn:
        return text(std::string(supportKindCaption(support.kind)));
    case VerticalColumn:
        return text(tenthText(support.vertical));
    case HorizontalColumn:
        return text(tenthText(support.horizontal));
    default:
        return {};
    }
}

QVariant SupportLayoutModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(titles[section]);
    if (role == Qt::ToolTipRole) return QString::fromUtf8(toolTips[section]);
    return {};
}

} // namespace proletnik
