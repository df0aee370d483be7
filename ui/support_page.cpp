#include "ui/support_page.h"

#include "support/support_diameter_table.h"
#include "support/support_selection.h"
#include "ui/desktop_setup.h"
#include "ui/look.h"
#include "ui/support_row_delegate.h"

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

#include <algorithm>

namespace proletnik {

namespace {

// The caption strips over the table: the title, then one strip per column group.
struct Strip {
    QRect box;
    Qt::Alignment alignment;
};

const Strip titleStrip{{5, 10, 386, 22}, Qt::AlignCenter};
const Strip groupStrips[] = {
    {{5, 31, 52, 22}, Qt::AlignLeft | Qt::AlignVCenter},
    {{57, 31, 173, 22}, Qt::AlignCenter},
    {{229, 31, 162, 22}, Qt::AlignCenter},
};
static_assert(std::size(groupStrips) == SupportDiameterTable::ColumnGroups.size());

const QRect tableBox{5, 52, 385, 125};
const QRect noteBox{10, 205, 352, 20};

QLabel* addStrip(QWidget* page, const QString& text, const Strip& strip) {
    auto* label = new QLabel(text, page);
    label->setGeometry(strip.box);
    label->setAlignment(strip.alignment);
    label->setFrameStyle(QFrame::Panel | QFrame::Raised);
    // The light 3-D edge colour of the system, as the strips of a report header use.
    look::paint(label, QApplication::palette().color(QPalette::Midlight));
    look::fitLabel(label, strip.box.width()); // the strips match their columns: never wider
    return label;
}

} // namespace

SupportPage::SupportPage(SupportSelection& selection, QWidget* parent)
    : Page(parent), table_(new QTableWidget(SupportDiameterTable::RowCount,
                                            SupportDiameterTable::ColumnCount, this)),
      selection_(selection) {
    addStrip(this, toQString(SupportDiameterTable::Title), titleStrip);
    for (std::size_t i = 0; i < std::size(groupStrips); ++i)
        addStrip(this, toQString(SupportDiameterTable::ColumnGroups[i].text), groupStrips[i]);

    table_->setGeometry(tableBox);
    look::markFocus(table_);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Nothing in the table is edited: Tab leaves it for the next control.
    table_->setTabKeyNavigation(false);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setSortingEnabled(false);
    table_->setShowGrid(true);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->setItemDelegate(new SupportRowDelegate(table_));

    QHeaderView* header = table_->horizontalHeader();
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(false);
    // Rows as tight as a report-style list's, so that all six fit without scrolling.
    const int rowHeight = table_->fontMetrics().height() + 4;
    table_->verticalHeader()->setMinimumSectionSize(rowHeight);
    table_->verticalHeader()->setDefaultSectionSize(rowHeight);
    header->setFixedHeight(rowHeight + 2);

    for (int column = 0; column < SupportDiameterTable::ColumnCount; ++column) {
        const SupportTableColumn& info =
            SupportDiameterTable::Columns[static_cast<std::size_t>(column)];
        table_->setHorizontalHeaderItem(column, new QTableWidgetItem(toQString(info.caption)));
        table_->setColumnWidth(column, info.width);
    }
    for (int row = 0; row < SupportDiameterTable::RowCount; ++row)
        for (int column = 0; column < SupportDiameterTable::ColumnCount; ++column)
            table_->setItem(row, column,
                            new QTableWidgetItem(toQString(
                                SupportDiameterTable::Rows[static_cast<std::size_t>(row)]
                                                          [static_cast<std::size_t>(column)])));
    table_->clearSelection();
    table_->setCurrentItem(nullptr);

    auto* note = new QLabel(toQString(SupportDiameterTable::Note), this);
    note->setFont(look::sansFont(10));
    look::paint(note, look::white, look::navy);
    note->setGeometry(noteBox);
    look::fitLabel(note, width() - 2 - noteBox.left());
}

SupportPage::~SupportPage() = default;

void SupportPage::showPage() {
    Page::showPage();
    if (const auto row = selection_.run()) selectRow(*row);
}

void SupportPage::selectRow(int row) {
    const int column = std::max(table_->currentColumn(), 0);
    table_->clearSelection();
    table_->setCurrentCell(row, column,
                           QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table_->scrollToItem(table_->item(row, column));
}

} // namespace proletnik
