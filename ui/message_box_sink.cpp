#include "ui/message_box_sink.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

namespace proletnik {

namespace {

// Model texts separate their lines with CR LF; a label wants plain line feeds.
QString shownText(const std::string& text) {
    QString shown = QString::fromStdString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

} // namespace

void MessageBoxSink::showMessage(const std::string& text, const std::string& caption,
                                 MessageIcon icon) {
    QMessageBox box(icon == MessageIcon::Question ? QMessageBox::Question : QMessageBox::NoIcon,
                    QString::fromStdString(caption), shownText(text), QMessageBox::Ok,
                    owner_.data());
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

std::optional<std::string> MessageBoxSink::offerFolder(const std::string& text,
                                                       const std::string& caption,
                                                       const std::string& startFolder) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(caption), shownText(text),
                    QMessageBox::NoButton, owner_.data());
    QPushButton* choose = box.addButton(QStringLiteral("Выбрать папку…"), QMessageBox::AcceptRole);
    box.addButton(QStringLiteral("Отмена"), QMessageBox::RejectRole);
    box.setDefaultButton(choose);
    box.exec();
    if (box.clickedButton() != choose) return std::nullopt;
    const QString folder = QFileDialog::getExistingDirectory(
        owner_.data(), QStringLiteral("Папка для расчётного листа"),
        QString::fromStdString(startFolder));
    if (folder.isEmpty()) return std::nullopt;
    return folder.toStdString();
}

} // namespace proletnik
