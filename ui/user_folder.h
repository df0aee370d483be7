#pragma once

// Where the desktop writes the user's files (the sheet of «Печать») and where its file dialogs
// start. The command line writes where it is told and never asks this.

#include <QString>

namespace proletnik {

// The working folder, where the user started the program; but the subfolder «Пролетник» of the
// user's Documents, made when first asked for, when the working folder is the program's own
// (the Start menu and the installer start it there) or one the user cannot write in: files put
// there would fail for a standard user and outlive the program's removal.
QString userFilesFolder();

// The choice itself, from its parts: `documents` is the user's Documents folder. The subfolder
// is made here; when it cannot be, the working folder stays.
QString chooseUserFilesFolder(const QString& working, const QString& program,
                              const QString& documents);

// Whether a file can be made in `folder`, tried rather than read from its attributes (which on
// Windows say nothing of the folder's permissions).
bool isWritableFolder(const QString& folder);

} // namespace proletnik
