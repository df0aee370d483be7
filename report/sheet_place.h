#pragma once

// Where a calculation sheet goes when the usual file is in use. An engineer reads the sheet
// the desktop opens as the new one, so a document that an editor has open, or that another
// program holds, is never written over: the sheet goes to the next free numbered name beside
// it instead ("Отчет.doc", then "Отчет (2).doc", "Отчет (3).doc", ...).

#include <QString>

namespace proletnik {

// The lock file LibreOffice keeps beside a document it has open: ".~lock.Отчет.doc#".
QString editorLockPath(const QString& documentPath);

// Whether an editor has the document open, as far as its lock file says.
bool isOpenInEditor(const QString& documentPath);

// The first of "NAME (2).EXT", "NAME (3).EXT", ... beside `documentPath` that neither exists
// nor is open in an editor; empty when all of the first thousand are taken.
QString nextFreeSheetPath(const QString& documentPath);

} // namespace proletnik
