#pragma once

// The colours and fonts the program's windows share.

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace proletnik::look {

inline const QColor white{255, 255, 255};
inline const QColor black{0, 0, 0};
inline const QColor navy{0, 0, 128};
inline const QColor green{0, 128, 0};
inline const QColor yellow{255, 255, 0};
inline const QColor lightGreen{192, 220, 192};
inline const QColor lightBlue{166, 202, 240};
inline const QColor cream{255, 251, 240};
inline const QColor teal{0, 128, 128};
inline const QColor slate{75, 133, 137};
// The caption colour of an active window on the classic Windows desktop; Qt has no
// palette role for it.
inline const QColor activeCaption{10, 36, 106};

// The program's own font families. Where a system lacks them, the substitutions that
// prepareDesktop() registers pick a font of similar width.
inline const QString sansFamily = QStringLiteral("MS Sans Serif");
inline const QString siteButtonFamily = QStringLiteral("Palatino Linotype");

QFont sansFont(int points = 8, bool bold = false);

// A caption label keeps the box the layout gives it wherever the font allows. Only
// when a substitute font is wider than the font the layout was made for does the box
// grow to the right, up to `maxWidth`, and then the font shrink, until the text fits
// (a word-wrapping label: its lines fit the box's height).
void fitLabel(QLabel* label, int maxWidth);

// Sets the background of a widget (filled) and, unless invalid, its text colour.
void paint(QWidget* widget, const QColor& background, const QColor& text = QColor());

// A red frame round a field whose value is missing: a result not calculated, a parameter
// without a finished number. The field keeps its colours and its tooltip.
inline const QColor alertRed{220, 0, 0};
void setAlertFrame(QWidget* field, bool framed);
bool hasAlertFrame(const QWidget* field);

// The contrast of two colours as WCAG 2 reckons it, from 1 (the same) to 21 (black on white).
double contrastRatio(const QColor& a, const QColor& b);
// The text of a disabled control on `background`: the lightest grey that still reads at 4.5:1,
// so that a fixed value stays readable and still looks fixed.
QColor disabledText(const QColor& background);
// Gives a widget's disabled text that colour, on the background its palette has.
void keepDisabledTextReadable(QWidget* widget);

// A frame round a control while it has the keyboard focus, for controls on whose colours the
// style's own mark hardly shows: navy, or yellow on a dark background.
void markFocus(QWidget* control);
bool showsFocusMark(const QWidget* control);

// Draws a widget in a style that takes its colours from the palette, whatever style the
// application has: native styles such as Windows' own draw a combo box in the theme's grey
// whatever its palette says, which leaves light text on it unreadable.
void drawWithPaletteColours(QWidget* widget);

} // namespace proletnik::look
