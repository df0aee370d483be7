#pragma once

// The fonts the calculation sheet's PDF and the span charts are drawn in, compiled into the
// program and made known to Qt as application fonts, so that a drawing looks the same on every
// machine: the same faces, regular and bold, the same widths and line breaks.

#include <QString>

namespace proletnik {

// The serif face of the sheet (Times New Roman's widths) and the sans face of the charts and
// the sheet's tables (Arial's widths).
inline const QString SheetSerifFamily = QStringLiteral("Liberation Serif");
inline const QString SheetSansFamily = QStringLiteral("Liberation Sans");

// Adds the shipped faces to the application's fonts, once; needs a QGuiApplication. False when
// any of them could not be added (the drawing then falls back on the system's fonts).
bool loadSheetFonts();

} // namespace proletnik
