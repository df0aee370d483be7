#include "ui/message_box_sink.h"

#include <QMessageBox>
#include <QString>

namespace proletnik {

void MessageBoxSink::showMessage(const std::string& text, const std::string& caption,
                                 MessageIcon icon) {
    // Model texts separate their lines with CR LF; a label wants plain line feeds.
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(icon == MessageIcon::Question ? QMessageBox::Question : QMessageBox::NoIcon,
                    QString::fromStdString(caption), shown, QMessageBox::Ok, owner_.data());
    box.exec();
}

} // namespace proletnik
