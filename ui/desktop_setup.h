#pragma once

#include <QIcon>
#include <QString>
#include <QStringList>

#include <string_view>

namespace proletnik {

// What every window of the program needs before it is built: the compiled-in
// resources, the font substitutions and, once the application exists, Qt's own texts
// in Russian. Safe to call more than once.
void prepareDesktop();

// Whether Qt's Russian translations (qtbase_ru.qm) were found and installed, so that the
// file dialogs and the standard buttons speak Russian: from Qt's translations folder, else
// from beside the program, where the Windows package puts them.
bool qtTranslationsLoaded();

// A UTF-8 text of the model as a QString.
inline QString toQString(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

// A text resource ("Str1" ...), UTF-8 in the program.
QString resourceText(const QString& name);
// The lines of a text resource, which separates them with CR LF.
QStringList resourceLines(const QString& name);

// The licence window's text: the program's licence, then the notices of the third-party works
// it contains or its Windows package ships.
QString licenceText();

QIcon programIcon();
// The picture of the menu bar: 32 x 32, with a 64 x 64 drawing for screens that
// scale by more than one.
QIcon menuPicture();

} // namespace proletnik
