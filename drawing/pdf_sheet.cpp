#include "drawing/pdf_sheet.h"

#include "drawing/sheet_fonts.h"
#include "drawing/sheet_pagination.h"
#include "report/windows1251.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPalette>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <string>

namespace proletnik {

namespace {

constexpr int Resolution = 300; // dots per inch of the layout: fine enough for hairline borders

void substituteFonts() {
    static const bool done = [] {
        // Metric-compatible faces, should the shipped ones not load: the sheet keeps its line
        // breaks where Times New Roman and Arial are not installed.
        QFont::insertSubstitutions(QStringLiteral("Times New Roman"),
                                   {QStringLiteral("Liberation Serif"), QStringLiteral("Tinos"),
                                    QStringLiteral("DejaVu Serif")});
        QFont::insertSubstitutions(QStringLiteral("Arial"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("DejaVu Sans")});
        return true;
    }();
    (void)done;
}

// Each page of the laid-out document in turn. Only what lies within a page is drawn on it: the
// rich-text printer also draws a paragraph that merely touches the page's edge, clipped out of
// sight but still in the page's text, where it would be found twice and read out of place.
void printPages(QTextDocument& document, QPdfWriter& writer) {
    QPainter painter(&writer);
    const QSizeF page = document.pageSize();
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0) writer.newPage();
        painter.save();
        painter.translate(0, -i * page.height());
        const QRectF view(QPointF(0, i * page.height()), page);
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view.adjusted(0, 1, 0, -1);
        context.palette.setColor(QPalette::Text, Qt::black);
        document.documentLayout()->draw(&painter, context);
        painter.restore();
    }
}

} // namespace

QString sheetLayoutHtml(std::string_view windows1251Document) {
    const std::string utf8 = fromWindows1251(windows1251Document);
    QString html = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    // The rich-text engine enlarges headings on top of any size the sheet's style gives them;
    // as paragraphs of their own class they keep the sheet's sizes.
    static const QRegularExpression heading(QStringLiteral("<h([12])>(.*?)</h\\1>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    html.replace(heading, QStringLiteral("<p class=\"heading\\1\" style=\"-qt-user-state: %1;\">"
                                         "\\2</p>")
                              .arg(KeepWithNextState));
    static const QRegularExpression headerRow(
        QStringLiteral("(<table[^>]*>\\s*)(<tr[^>]*>\\s*<th[ >].*?</tr>)"),
        QRegularExpression::DotMatchesEverythingOption);
    html.replace(headerRow, QStringLiteral("\\1<thead>\\2</thead>"));
    // The sheet names Word's faces; the PDF is drawn in the shipped faces of the same widths on
    // every machine, whether or not the system has Times New Roman or Arial.
    html.replace(QStringLiteral("\"Times New Roman\""),
                 QLatin1Char('"') + SheetSerifFamily + QLatin1Char('"'));
    html.replace(QStringLiteral("\"Arial\""),
                 QLatin1Char('"') + SheetSansFamily + QLatin1Char('"'));
    return html;
}

std::optional<QByteArray> renderSheetPdf(std::string_view windows1251Document) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
    loadSheetFonts();
    substituteFonts();

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
        writer.setResolution(Resolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // The margins the sheet asks for in its @page rule: 1 cm, and 2 cm on the left.
        writer.setPageMargins(QMarginsF(20, 10, 10, 10), QPageLayout::Millimeter);
        writer.setTitle(QStringLiteral("Расчет пролетов надземного газопровода"));
        writer.setCreator(QStringLiteral("Пролетник. Версия 1.2"));

        QTextDocument document;
        // Laid out for the writer itself, so that point sizes and widths need no scaling.
        document.documentLayout()->setPaintDevice(&writer);
        document.setDocumentMargin(0);
        // Widths as the font designs them, not fitted to this machine's pixel grid: the sheet
        // breaks its lines alike on every system.
        QFont font(SheetSerifFamily, 11);
        font.setHintingPreference(QFont::PreferNoHinting);
        document.setDefaultFont(font);
        document.setDefaultStyleSheet(
            QStringLiteral("p.heading1 { font-size: 13pt; font-weight: bold; text-align: center; "
                           "margin-top: 6pt; margin-bottom: 2pt; }"
                           "p.heading2 { font-size: 11pt; font-weight: bold; margin-top: 4pt; "
                           "margin-bottom: 2pt; }"));
        document.setHtml(sheetLayoutHtml(windows1251Document));
        document.setPageSize(QSizeF(writer.width(), writer.height()));
        keepTogetherOnPages(document);
        printPages(document, writer);
    }
    buffer.close();
    if (bytes.isEmpty()) return std::nullopt;
    return bytes;
}

} // namespace proletnik
