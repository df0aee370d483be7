#include "ui/message_box_sink.h"

#include <QMessageBox>
#include <QPushButton>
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

SaveChoice MessageBoxSink::askToSave(const std::string& text, const std::string& caption) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::NoButton, owner_.data());
    QPushButton* save = box.addButton(QStringLiteral("Сохранить"), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QStringLiteral("Не сохранять"), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return SaveChoice::Save;
    if (box.clickedButton() == discard) return SaveChoice::Discard;
    return SaveChoice::Cancel;
}

} // namespace proletnik
