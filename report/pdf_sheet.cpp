#include "report/pdf_sheet.h"

#include "report/windows1251.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>

#include <string>

namespace proletnik {

namespace {

constexpr int Resolution = 300; // dots per inch of the layout: fine enough for hairline borders

void substituteFonts() {
    static const bool done = [] {
        // Metric-compatible faces: the sheet keeps its line breaks where Times New Roman and
        // Arial are not installed.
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

} // namespace

std::optional<QByteArray> renderSheetPdf(std::string_view windows1251Document) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return std::nullopt;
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
        document.setDefaultFont(QFont(QStringLiteral("Times New Roman"), 11));
        // The rich-text engine enlarges headings on top of any size the sheet's style gives
        // them; as paragraphs of their own class they keep the sheet's sizes.
        document.setDefaultStyleSheet(
            QStringLiteral("p.heading1 { font-size: 13pt; font-weight: bold; text-align: center; "
                           "margin-top: 6pt; margin-bottom: 2pt; }"
                           "p.heading2 { font-size: 11pt; font-weight: bold; margin-top: 4pt; "
                           "margin-bottom: 2pt; }"));
        const std::string utf8 = fromWindows1251(windows1251Document);
        QString html = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
        static const QRegularExpression heading(QStringLiteral("<h([12])>(.*?)</h\\1>"),
                                                QRegularExpression::DotMatchesEverythingOption);
        html.replace(heading, QStringLiteral("<p class=\"heading\\1\">\\2</p>"));
        document.setHtml(html);
        document.setPageSize(QSizeF(writer.width(), writer.height()));
        document.print(&writer);
    }
    buffer.close();
    if (bytes.isEmpty()) return std::nullopt;
    return bytes;
}

} // namespace proletnik
