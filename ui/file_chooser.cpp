#include "ui/file_chooser.h"

#include <QFileDialog>

namespace proletnik {

QString SystemFileChooser::openFileName(QWidget* parent, const QString& caption,
                                        const QString& filter) {
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString SystemFileChooser::saveFileName(QWidget* parent, const QString& caption,
                                        const QString& suggested, const QString& filter) {
    return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
}

} // namespace proletnik
