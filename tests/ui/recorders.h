#pragma once

// Stand-ins for the two seams through which the windows reach beyond themselves.

#include "eval/message_sink.h"
#include "ui/desktop_shell.h"
#include "ui/file_chooser.h"

#include <QString>

#include <functional>
#include <string>
#include <vector>

class DesktopRecorder : public proletnik::DesktopShell {
public:
    void openUrl(const QUrl& url) override { opened.push_back(url); }
    std::vector<QUrl> opened;
};

// Answers the file dialogs from a list, in order; an empty name (cancelled) when none is left.
class FileRecorder : public proletnik::FileChooser {
public:
    QString openFileName(QWidget*, const QString& caption, const QString&) override {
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

private:
    QString answer(const QString& caption) {
        asked.push_back(caption);
        if (answers.empty()) return {};
        const QString name = answers.front();
        answers.erase(answers.begin());
        return name;
    }
};
