#pragma once

// Stand-ins for the seams through which the windows reach beyond themselves.

#include "ui/desktop_message_sink.h"
#include "ui/desktop_shell.h"
#include "ui/file_chooser.h"

#include <QString>

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Keeps every box as a MessageLog does and answers the desktop's questions in the user's place.
class DesktopMessageLog : public proletnik::DesktopMessageSink {
public:
    using Message = proletnik::MessageLog::Message;

    void showMessage(const std::string& text, const std::string& caption,
                     proletnik::MessageIcon icon) override {
        messages.push_back({text, caption, icon});
        if (whileShown) whileShown();
    }
    // Kept with the Question icon; answered from saveAnswers in order, then with Cancel.
    proletnik::SaveChoice askToSave(const std::string& text, const std::string& caption) override {
        messages.push_back({text, caption, proletnik::MessageIcon::Question});
        if (whileShown) whileShown();
        if (saveAnswers.empty()) return proletnik::SaveChoice::Cancel;
        const proletnik::SaveChoice answer = saveAnswers.front();
        saveAnswers.erase(saveAnswers.begin());
        return answer;
    }
    // Kept with the Question icon, its answers in offeredAnswers; answered from askAnswers in
    // order, then with the last answer.
    std::size_t ask(const std::string& text, const std::string& caption,
                    const std::vector<std::string>& answers) override {
        messages.push_back({text, caption, proletnik::MessageIcon::Question});
        offeredAnswers.push_back(answers);
        if (whileShown) whileShown();
        if (askAnswers.empty()) return answers.empty() ? 0 : answers.size() - 1;
        const std::size_t answer = askAnswers.front();
        askAnswers.erase(askAnswers.begin());
        return answer;
    }
    // Recorded with the messages; `chooseFolder` answers in the user's place (none: declined).
    std::optional<std::string> offerFolder(const std::string& text, const std::string& caption,
                                           const std::string& startFolder) override {
        messages.push_back({text, caption, proletnik::MessageIcon::None});
        offeredFolders.push_back(startFolder);
        if (whileShown) whileShown();
        return chooseFolder ? chooseFolder(startFolder) : std::nullopt;
    }

    std::vector<Message> messages;
    std::vector<proletnik::SaveChoice> saveAnswers;
    std::vector<std::size_t> askAnswers;
    std::vector<std::vector<std::string>> offeredAnswers;
    // Runs while the message counts as open, as the timers do while a real box is up.
    std::function<void()> whileShown;
    // The start folder of every folder offer, in order.
    std::vector<std::string> offeredFolders;
    std::function<std::optional<std::string>(const std::string& startFolder)> chooseFolder;
};

class DesktopRecorder : public proletnik::DesktopShell {
public:
    bool openUrl(const QUrl& url) override {
        opened.push_back(url);
        return !(refuses && refuses(url));
    }
    std::vector<QUrl> opened;
    std::function<bool(const QUrl&)> refuses;
};

// Answers the file dialogs from a list, in order; an empty name (cancelled) when none is left.
class FileRecorder : public proletnik::FileChooser {
public:
    QString openFileName(QWidget*, const QString& caption, const QString& folder,
                         const QString&) override {
        folders.push_back(folder);
        return answer(caption);
    }
    QString saveFileName(QWidget*, const QString& caption, const QString& suggested,
                         const QString&) override {
        this->suggested.push_back(suggested);
        return answer(caption);
    }

    std::vector<QString> answers;
    std::vector<QString> asked; // the dialogs' captions
    std::vector<QString> suggested;
    std::vector<QString> folders; // where the open dialogs started

private:
    QString answer(const QString& caption) {
        asked.push_back(caption);
        if (answers.empty()) return {};
        const QString name = answers.front();
        answers.erase(answers.begin());
        return name;
    }
};
