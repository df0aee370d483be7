#pragma once

// The calculation sheet as PDF: the same filled document as the .doc sheet, laid out on A4
// pages by QTextDocument and written by QPdfWriter as PDF/A-1b, its fonts embedded: the shipped
// Liberation faces of Times New Roman's and Arial's widths, regular and bold, on every machine.

#include <QByteArray>
#include <QString>

#include <optional>
#include <string_view>

namespace proletnik {

// The PDF of a filled sheet (windows-1251 HTML). None without a QGuiApplication, which lays out
// the fonts: the command line makes one, on the offscreen platform, for a PDF.
std::optional<QByteArray> renderSheetPdf(std::string_view windows1251Document);

// The filled sheet as the PDF lays it out: UTF-8, its headings as paragraphs of their own class
// that keep with what follows, and the first row of header cells of each table as a header the
// layout repeats on every page the table reaches.
QString sheetLayoutHtml(std::string_view windows1251Document);

} // namespace proletnik
