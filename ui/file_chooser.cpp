#include "ui/file_chooser.h"

#include "ui/user_folder.h"

#include <QDir>
#include <QFileDialog>

namespace proletnik {

// Both dialogs start in the user's files folder unless told another; a name suggested without a
// folder is put there.
QString SystemFileChooser::openFileName(QWidget* parent, const QString& caption,
                                        const QString& folder, const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption,
                                        folder.isEmpty() ? userFilesFolder() : folder, filter);
}

QString SystemFileChooser::saveFileName(QWidget* parent, const QString& caption,
                                        const QString& suggested, const QString& filter) {
    const QString start =
        QDir::isRelativePath(suggested) ? QDir(userFilesFolder()).filePath(suggested) : suggested;
    return QFileDialog::getSaveFileName(parent, caption, start, filter);
}

} // namespace proletnik
