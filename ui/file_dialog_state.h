#pragma once

// Qt's file dialogs keep their state (the last folder, the history, the view) in the user's
// settings of the organisation "QtProject": on Windows the registry key
// HKEY_CURRENT_USER\Software\QtProject\OrganizationDefaults\FileDialog, elsewhere the file
// QtProject.conf of the user's configuration folder. The program stores nothing between runs:
// what its dialogs left there is taken away when it ends, and only that; state that another
// Qt program kept there before is left as it is.

#include <QString>

namespace proletnik {

class FileDialogState {
public:
    // Notes whether any file dialog state is there now.
    FileDialogState();
    // Takes away the state the program's dialogs left, if there was none before.
    ~FileDialogState();

    FileDialogState(const FileDialogState&) = delete;
    FileDialogState& operator=(const FileDialogState&) = delete;

private:
    bool hadState_ = false;
    bool hadSettings_ = false;
};

} // namespace proletnik
