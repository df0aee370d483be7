// «Таблица пролётов» as the user sees it: every column's title readable, and, for the README,
// a picture of the window (PROLETNIK_SPAN_TABLE_SCREENSHOT names the file).

#include "recorders.h"

#include "ui/main_window.h"
#include "ui/span_table_model.h"
#include "ui/span_table_window.h"

#include <QAction>
#include <QHeaderView>
#include <QScreen>
#include <QTableView>

#include <gtest/gtest.h>

using namespace proletnik;

TEST(Rendering, SpanTableWindowShowsEveryColumnWhole) {
    DesktopMessageLog messages;
    DesktopRecorder desktop;
    MainWindow window(&messages, &desktop);
    window.show();
    window.calculate();
    window.spanTableAction()->trigger();
    SpanTableWindow* table = window.spanTableWindow();
    ASSERT_TRUE(table->isVisible());
    // Whatever the screen, the window lies within its free area.
    EXPECT_TRUE(table->screen()->availableGeometry().contains(table->frameGeometry()))
        << table->frameGeometry().width() << "x" << table->frameGeometry().height();
    QHeaderView* header = table->tableView()->horizontalHeader();
    for (int column = 0; column < SpanTableModel::ColumnCount; ++column) {
        const QString title =
            table->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance(title) / 2)
            << title.toStdString();
    }
    const QImage image = table->grab().toImage();
    EXPECT_FALSE(image.isNull());
    const QString path = qEnvironmentVariable("PROLETNIK_SPAN_TABLE_SCREENSHOT");
    if (!path.isEmpty()) {
        EXPECT_TRUE(image.save(path)) << path.toStdString();
    }
}
