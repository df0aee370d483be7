#pragma once

// The desktop's message boxes: every box the layers below show through MessageSink, and the
// questions only the desktop asks, since only there is someone at the screen to answer them.

#include "eval/message_sink.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace proletnik {

// The answers to "save the changes first?".
enum class SaveChoice { Save, Discard, Cancel };

class DesktopMessageSink : public MessageSink {
public:
    // Asks whether to save unsaved work before it would be lost, with the buttons «Сохранить»,
    // «Не сохранять» and «Отмена».
    virtual SaveChoice askToSave(const std::string& text, const std::string& caption) = 0;

    // Asks a question whose answers are the buttons `answers`, in this order: the first is the
    // default (Enter), the last the one Esc gives. The index of the answer; a sink that cannot
    // ask gives the last.
    virtual std::size_t ask(const std::string& text, const std::string& caption,
                            const std::vector<std::string>& answers) {
        (void)text;
        (void)caption;
        return answers.empty() ? 0 : answers.size() - 1;
    }

    // Shows a modal box that says why something cannot go where it should and offers to
    // choose another folder for it, starting at `startFolder`: the chosen folder, or none when
    // the user declines.
    virtual std::optional<std::string> offerFolder(const std::string& text,
                                                   const std::string& caption,
                                                   const std::string& startFolder) = 0;
};

} // namespace proletnik
