// «Раскладка опор» as the user sees it: within the screen, every column's title readable, the
// drawing of a real size; for the docs, a picture of the window
// (PROLETNIK_SUPPORT_LAYOUT_SCREENSHOT names the file).

#include "recorders.h"

#include "ui/main_window.h"
#include "ui/support_layout_model.h"
#include "ui/support_layout_window.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>

#include <gtest/gtest.h>

using namespace proletnik;

TEST(Rendering, SupportLayoutWindowShowsTheRunAndEveryColumn) {
    DesktopMessageLog messages;
    DesktopRecorder desktop;
    MainWindow window(&messages, &desktop);
    window.show();
    window.calculate();
    window.supportLayoutAction()->trigger();
    SupportLayoutWindow* layout = window.supportLayoutWindow();
    layout->temperatureEdit()->setText(QStringLiteral("60"));
    ASSERT_TRUE(layout->isVisible());
    // Laid out at the size the window has now, as it is once shown.
    QApplication::processEvents();
    layout->layout()->activate();
    EXPECT_TRUE(layout->screen()->availableGeometry().contains(layout->frameGeometry()))
        << layout->frameGeometry().width() << "x" << layout->frameGeometry().height();
    QHeaderView* header = layout->tableView()->horizontalHeader();
    for (int column = 0; column < SupportLayoutModel::ColumnCount; ++column) {
        const QString title =
            layout->model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_GE(header->sectionSize(column), header->fontMetrics().horizontalAdvance(title))
            << title.toStdString();
    }
    // The drawing gets room to be read, the summary its whole text, wherever the screen has
    // the room (a 1366 x 768 screen at 200 %, 384 pixels high, has not: there the window only
    // keeps within it).
    if (layout->screen()->availableGeometry().height() >= 500) {
        EXPECT_GE(layout->drawingView()->height(), 200);
        EXPECT_GE(layout->summaryLabel()->height(),
                  layout->summaryLabel()->heightForWidth(layout->summaryLabel()->width()));
    }
    const QImage image = layout->grab().toImage();
    EXPECT_FALSE(image.isNull());
    const QString path = qEnvironmentVariable("PROLETNIK_SUPPORT_LAYOUT_SCREENSHOT");
    if (!path.isEmpty()) {
        EXPECT_TRUE(image.save(path)) << path.toStdString();
    }
}
