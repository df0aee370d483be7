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

std::size_t MessageBoxSink::ask(const std::string& text, const std::string& caption,
                                const std::vector<std::string>& answers) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(caption), shownText(text),
                    QMessageBox::NoButton, owner_.data());
    std::vector<QPushButton*> buttons;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        // Accept, then actions, then reject: the box lays them out in that order.
        const auto role = i == 0                    ? QMessageBox::AcceptRole
                          : i + 1 == answers.size() ? QMessageBox::RejectRole
                                                    : QMessageBox::ActionRole;
        buttons.push_back(box.addButton(QString::fromStdString(answers[i]), role));
    }
    if (buttons.empty()) buttons.push_back(box.addButton(QMessageBox::Ok));
    box.setDefaultButton(buttons.front());
    box.setEscapeButton(buttons.back());
    box.exec();
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (box.clickedButton() == buttons[i]) return i;
    return buttons.size() - 1;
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
