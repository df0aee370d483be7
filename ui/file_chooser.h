#pragma once

#include <QString>

class QWidget;

namespace proletnik {

// Asks the user for a file to open or to write. Tests put a recorder in its place.
class FileChooser {
public:
    virtual ~FileChooser() = default;
    // An empty name when the user cancels. The dialog starts in `folder` (empty: wherever the
    // desktop starts it).
    virtual QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                                 const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                                 const QString& filter) = 0;
};

// The desktop's own file dialogs.
class SystemFileChooser : public FileChooser {
public:
    QString openFileName(QWidget* parent, const QString& caption, const QString& folder,
                         const QString& filter) override;
    QString saveFileName(QWidget* parent, const QString& caption, const QString& suggested,
                         const QString& filter) override;
};

} // namespace proletnik
