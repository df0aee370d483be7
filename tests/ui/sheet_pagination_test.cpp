#include "drawing/sheet_pagination.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace proletnik {
namespace {

constexpr double PageHeight = 400;

// A document of small pages: `fillers` plain paragraphs, then `body`.
std::unique_ptr<QTextDocument> pages(int fillers, const QString& body) {
    QString html = QStringLiteral("<html><body>");
    for (int i = 0; i < fillers; ++i)
        html += QStringLiteral("<p>заполнение %1</p>").arg(i);
    html += body + QStringLiteral("</body></html>");
    auto document = std::make_unique<QTextDocument>();
    document->setDocumentMargin(0);
    document->setHtml(html);
    document->setPageSize(QSizeF(300, PageHeight));
    return document;
}

// The page on which the text begins and the one on which it ends; -1 when it is not there.
std::pair<int, int> pagesOf(QTextDocument& document, const QString& text) {
    const QTextCursor found = document.find(text);
    if (found.isNull()) return {-1, -1};
    const QRectF rect = document.documentLayout()->blockBoundingRect(found.block());
    return {static_cast<int>(std::floor(rect.top() / PageHeight)),
            static_cast<int>(std::floor((rect.bottom() - 0.5) / PageHeight))};
}

// The smallest number of filler paragraphs that puts `last` on a later page than `first`.
int fillersThatSplit(const QString& body, const QString& first, const QString& last) {
    for (int n = 0; n < 200; ++n) {
        auto document = pages(n, body);
        if (pagesOf(*document, first).first == 0 && pagesOf(*document, last).second == 1) return n;
    }
    return -1;
}

const QString KeepWithNext = QStringLiteral(" style=\"-qt-user-state: 1;\"");
const QString KeepWithBoth = QStringLiteral(" style=\"-qt-user-state: 3;\"");

TEST(SheetPagination, AHeadingGoesOnWithItsBody) {
    const QString body =
        QStringLiteral("<p%1><b>5. Раздел</b></p><p>текст раздела</p>").arg(KeepWithNext);
    const int n = fillersThatSplit(body, QStringLiteral("5. Раздел"), QStringLiteral("текст"));
    ASSERT_GT(n, 0);
    auto document = pages(n, body);
    ASSERT_EQ(pagesOf(*document, QStringLiteral("5. Раздел")).first, 0) << "at the foot";
    EXPECT_EQ(keepTogetherOnPages(*document), 1);
    EXPECT_EQ(pagesOf(*document, QStringLiteral("5. Раздел")).first, 1);
    EXPECT_EQ(pagesOf(*document, QStringLiteral("текст")).first, 1);
    EXPECT_EQ(keepTogetherOnPages(*document), 0) << "nothing more to do";
}

TEST(SheetPagination, ATableIsNeverSplitBetweenOrInsideItsRows) {
    QString rows;
    for (int i = 1; i <= 4; ++i)
        rows += QStringLiteral("<tr><td>%1.1</td><td>первая строка<br>вторая строка %1</td></tr>")
                    .arg(i);
    const QString body = QStringLiteral("<table border=\"1\">%1</table><p>после</p>").arg(rows);
    for (const QString& last : {QStringLiteral("вторая строка 1"), QStringLiteral("4.1")}) {
        const int n = fillersThatSplit(body, QStringLiteral("1.1"), last);
        ASSERT_GT(n, 0);
        auto document = pages(n, body);
        keepTogetherOnPages(*document);
        for (const char* text : {"1.1", "вторая строка 1", "4.1", "вторая строка 4"})
            EXPECT_EQ(pagesOf(*document, QString::fromUtf8(text)), std::pair(1, 1)) << text;
    }
}

TEST(SheetPagination, ALongTableKeepsItsHeadingAndHeaderTogetherAndRepeatsTheHeader) {
    QString rows;
    for (int i = 1; i <= 40; ++i)
        rows += QStringLiteral("<tr><td>строка %1</td></tr>").arg(i);
    const QString body = QStringLiteral("<p%1><b>Таблица</b></p><table border=\"1\"><thead><tr>"
                                        "<th>Заголовок</th></tr></thead>%2</table>")
                             .arg(KeepWithNext, rows);
    // The heading as the last line of page 0, the table beginning on page 1.
    int fillers = -1;
    for (int i = 0; i < 200 && fillers < 0; ++i) {
        auto document = pages(i, body);
        if (pagesOf(*document, QStringLiteral("Таблица")).first == 0 &&
            pagesOf(*document, QStringLiteral("Заголовок")).first == 1)
            fillers = i;
    }
    ASSERT_GT(fillers, 0);
    auto document = pages(fillers, body);
    EXPECT_EQ(keepTogetherOnPages(*document), 1);
    EXPECT_EQ(pagesOf(*document, QStringLiteral("Таблица")).first, 1);
    EXPECT_EQ(pagesOf(*document, QStringLiteral("Заголовок")).first, 1);
    EXPECT_EQ(pagesOf(*document, QStringLiteral("строка 1")).first, 1);
    // Taller than a page, the table goes on over the next, its header row repeated there by
    // the layout.
    EXPECT_GT(pagesOf(*document, QStringLiteral("строка 40")).first, 1);
}

TEST(SheetPagination, TheSignaturesStayWithTheLinesAboveThem) {
    // The closing line keeps with the signatures below and with the last piece above it,
    // whatever section that ends.
    const QString body = QStringLiteral("<p>последний раздел</p><p%1>Расчёт выполнен по СП</p>"
                                        "<table><tr><td>Расчет выполнил</td><td>Проверил</td></tr>"
                                        "<tr><td>подпись</td><td>подпись</td></tr></table>")
                             .arg(KeepWithBoth);
    const int n =
        fillersThatSplit(body, QStringLiteral("Расчёт выполнен"), QStringLiteral("подпись"));
    ASSERT_GT(n, 0);
    auto document = pages(n, body);
    keepTogetherOnPages(*document);
    for (const char* text : {"последний раздел", "Расчёт выполнен", "Расчет выполнил", "подпись"})
        EXPECT_EQ(pagesOf(*document, QString::fromUtf8(text)).first, 1) << text;
}

TEST(SheetPagination, WhatBeginsAPageOrHasNoPagesIsLeftAlone) {
    QString rows;
    for (int i = 1; i <= 40; ++i)
        rows += QStringLiteral("<tr><td>строка %1</td></tr>").arg(i);
    auto document = pages(0, QStringLiteral("<table>%1</table>").arg(rows));
    EXPECT_EQ(keepTogetherOnPages(*document), 0);

    QTextDocument unpaged;
    unpaged.setHtml(QStringLiteral("<p style=\"-qt-user-state: 1;\">a</p><p>b</p>"));
    EXPECT_EQ(keepTogetherOnPages(unpaged), 0);
}

} // namespace
} // namespace proletnik
