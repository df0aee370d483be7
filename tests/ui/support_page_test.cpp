// The support-diameter page: the table, and the row it recommends each time it is
// shown.

#include "window_fixture.h"

#include "ui/support_page.h"
#include "ui/support_row_delegate.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>

using namespace proletnik;

namespace {

const MessageLog::Message tooLarge{"Это слишком большой димаетр газопровода! Измените параметр!",
                                   "ВНИМАНИЕ!", MessageIcon::Question};

} // namespace

class SupportPageTest : public WindowTest {
protected:
    QTableWidget* table() const { return window->supportPage()->table(); }

    std::vector<int> selectedRows() const {
        std::vector<int> rows;
        for (const QModelIndex& index : table()->selectionModel()->selectedRows())
            rows.push_back(index.row());
        return rows;
    }

    // Types a diameter on the first page, then shows the support page.
    void showWithDiameter(const QString& diameter) {
        chooseTab(MainWindow::InputDataTab);
        retype(Parameter::OuterDiameter, diameter);
        chooseTab(MainWindow::SupportTab);
    }
};

TEST_F(SupportPageTest, NothingIsSelectedBeforeThePageIsShown) {
    EXPECT_TRUE(selectedRows().empty());
}

TEST_F(SupportPageTest, TheStartDiameterHighlightsTheRowOf80) {
    chooseTab(MainWindow::SupportTab);
    EXPECT_EQ(selectedRows(), std::vector<int>{2});
    EXPECT_EQ(table()->item(2, 0)->text(), "80");
    EXPECT_EQ(table()->currentColumn(), 0);
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(SupportPageTest, EachDiameterHighlightsItsBand) {
    struct Case {
        const char* diameter;
        int row;
    };
    const Case cases[] = {
        {"0.057", 0}, {"0.059", 1}, {"0.070", 2}, {"0.076", 2},  {"0.09", 3}, {"0.1079", 3},
        {"0.108", 4}, {"0.12", 4},  {"0.159", 5}, {"0.2189", 5}, {"0", 0},    {"-0.3", 0},
    };
    for (const Case& c : cases) {
        showWithDiameter(QString::fromLatin1(c.diameter));
        EXPECT_EQ(selectedRows(), std::vector<int>{c.row}) << c.diameter;
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(SupportPageTest, ATooLargeDiameterWarnsAtEveryShowAndKeepsTheHighlight) {
    showWithDiameter(QStringLiteral("0.108"));
    for (const char* diameter : {"0.219", "0.5"}) {
        messages.messages.clear();
        showWithDiameter(QString::fromLatin1(diameter));
        EXPECT_EQ(messages.messages, std::vector<MessageLog::Message>{tooLarge}) << diameter;
        EXPECT_EQ(selectedRows(), std::vector<int>{4}) << diameter;
        chooseTab(MainWindow::CoefficientsTab);
        chooseTab(MainWindow::SupportTab);
        EXPECT_EQ(messages.messages, std::vector<MessageLog::Message>(2, tooLarge)) << diameter;
    }
}

TEST_F(SupportPageTest, ATooLargeDiameterAtTheFirstShowSelectsNothing) {
    showWithDiameter(QStringLiteral("0.3"));
    EXPECT_EQ(messages.messages.size(), 1u);
    EXPECT_TRUE(selectedRows().empty());
}

TEST_F(SupportPageTest, ADiameterChangeWaitsForTheNextShow) {
    chooseTab(MainWindow::SupportTab);
    chooseTab(MainWindow::InputDataTab);
    retype(Parameter::OuterDiameter, QStringLiteral("0.12"));
    EXPECT_EQ(selectedRows(), std::vector<int>{2});
    window->calculate();
    EXPECT_EQ(selectedRows(), std::vector<int>{2}) << "the calculation leaves the page alone";
    chooseTab(MainWindow::SupportTab);
    EXPECT_EQ(selectedRows(), std::vector<int>{4});
}

TEST_F(SupportPageTest, AnUnfinishedDiameterLeavesTheLastAcceptedOne) {
    showWithDiameter(QStringLiteral("0.16e"));
    EXPECT_EQ(selectedRows(), std::vector<int>{5});
}

TEST_F(SupportPageTest, TheUsersColumnStaysCurrent) {
    chooseTab(MainWindow::SupportTab);
    const QRect cell = table()->visualItemRect(table()->item(0, 3));
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(selectedRows(), std::vector<int>{0});
    showWithDiameter(QStringLiteral("0.2"));
    EXPECT_EQ(selectedRows(), std::vector<int>{5});
    EXPECT_EQ(table()->currentRow(), 5);
    EXPECT_EQ(table()->currentColumn(), 3);
}

TEST_F(SupportPageTest, TheTableIsAFixedReferenceList) {
    chooseTab(MainWindow::SupportTab);
    QTableWidget* t = table();
    ASSERT_EQ(t->columnCount(), 5);
    ASSERT_EQ(t->rowCount(), 6);
    const int widths[] = {51, 75, 94, 72, 89};
    const char* captions[] = {"Dу ", "h 0,6-3,5м", "h 3,5м и выше", "h 0,6-3,5м", "h 3,5м и выше"};
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(t->columnWidth(column), widths[column]) << column;
        EXPECT_EQ(t->horizontalHeaderItem(column)->text(), QString::fromUtf8(captions[column]));
    }
    EXPECT_EQ(t->item(5, 3)->text(), "219х5,0");
    EXPECT_EQ(t->item(0, 1)->text(), "76х3,5");
    EXPECT_EQ(t->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(t->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(t->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_TRUE(t->showGrid());
    EXPECT_FALSE(t->isSortingEnabled());
    EXPECT_FALSE(t->verticalHeader()->isVisible());
    EXPECT_EQ(t->geometry(), QRect(5, 52, 385, 125));
    // All six rows in view without scrolling.
    EXPECT_LE(t->visualItemRect(t->item(5, 0)).bottom(), t->viewport()->height());
}

TEST_F(SupportPageTest, TheHighlightStaysVisibleWithoutTheFocus) {
    chooseTab(MainWindow::SupportTab);
    window->calculateButton()->setFocus();
    ASSERT_FALSE(table()->hasFocus());
    const QImage shot = table()->viewport()->grab().toImage();
    const QColor highlight = table()->palette().color(QPalette::Active, QPalette::Highlight);
    // Sample each cell at its right end, clear of its short text.
    const auto colourOf = [&](int row, int column) {
        const QRect cell = table()->visualItemRect(table()->item(row, column));
        return shot.pixelColor(cell.right() - 3, cell.center().y());
    };
    EXPECT_EQ(colourOf(2, 0), highlight);
    for (int column = 1; column < 5; ++column)
        EXPECT_EQ(colourOf(2, column), SupportRowDelegate::lightened(highlight)) << column;
    EXPECT_EQ(colourOf(3, 0), table()->palette().color(QPalette::Base));
}

TEST(SupportRowDelegate, LightensSeventyPercentTowardsWhite) {
    struct Case {
        QColor colour;
        QColor lightened;
    };
    for (const Case& c : {Case{QColor(0, 0, 0), QColor(179, 179, 179)},
                          Case{QColor(255, 255, 255), QColor(255, 255, 255)},
                          Case{QColor(48, 140, 198), QColor(193, 221, 238)}})
        EXPECT_EQ(SupportRowDelegate::lightened(c.colour), c.lightened)
            << c.colour.name().toStdString();
}
