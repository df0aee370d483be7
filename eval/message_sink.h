#pragma once

// The one seam for modal message boxes, used by every layer: the desktop shows a real box, the
// command line prints, tests record.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace proletnik {

enum class MessageIcon { None, Question };

// The answers to "save the changes first?".
enum class SaveChoice { Save, Discard, Cancel };

class MessageSink {
public:
    virtual ~MessageSink() = default;
    // Shows a modal box with an OK button and returns when it is closed. Texts are UTF-8.
    virtual void showMessage(const std::string& text, const std::string& caption,
                             MessageIcon icon) = 0;
    // Asks whether to save unsaved work before it would be lost, with the buttons «Сохранить»,
    // «Не сохранять» and «Отмена». A sink that cannot ask keeps the work.
    virtual SaveChoice askToSave(const std::string& text, const std::string& caption) {
        (void)text;
        (void)caption;
        return SaveChoice::Cancel;
    }

    // Shows a modal box that says why something cannot go where it should and offers to
    // choose another folder for it, starting at `startFolder`: the chosen folder, or none when
    // the user declines. Where no one can answer, the text is shown like any message.
    virtual std::optional<std::string> offerFolder(const std::string& text,
                                                   const std::string& caption,
                                                   const std::string& startFolder) {
        static_cast<void>(startFolder);
        showMessage(text, caption, MessageIcon::None);
        return std::nullopt;
    }
};

// Keeps every message instead of showing it: the command line prints them afterwards, tests
// look at them.
class MessageLog : public MessageSink {
public:
    struct Message {
        std::string text;
        std::string caption;
        MessageIcon icon;
        friend bool operator==(const Message&, const Message&) = default;
    };

    void showMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override {
        messages.push_back({text, caption, icon});
        if (whileShown) whileShown();
    }
    // Kept with the Question icon; answered from saveAnswers in order, then with Cancel.
    SaveChoice askToSave(const std::string& text, const std::string& caption) override {
        messages.push_back({text, caption, MessageIcon::Question});
        if (whileShown) whileShown();
        if (saveAnswers.empty()) return SaveChoice::Cancel;
        const SaveChoice answer = saveAnswers.front();
        saveAnswers.erase(saveAnswers.begin());
        return answer;
    }

    // Recorded with the messages; `chooseFolder` answers in the user's place (none: declined).
    std::optional<std::string> offerFolder(const std::string& text, const std::string& caption,
                                           const std::string& startFolder) override {
        messages.push_back({text, caption, MessageIcon::None});
        offeredFolders.push_back(startFolder);
        if (whileShown) whileShown();
        return chooseFolder ? chooseFolder(startFolder) : std::nullopt;
    }

    std::vector<Message> messages;
    std::vector<SaveChoice> saveAnswers;
    // Runs while the message counts as open, as the timers do while a real box is up.
    std::function<void()> whileShown;
    // The start folder of every folder offer, in order.
    std::vector<std::string> offeredFolders;
    std::function<std::optional<std::string>(const std::string& startFolder)> chooseFolder;
};

} // namespace proletnik
