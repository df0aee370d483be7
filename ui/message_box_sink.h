#pragma once

#include "ui/desktop_message_sink.h"

#include <QPointer>
#include <QWidget>

namespace proletnik {

// The program's message boxes: a modal QMessageBox with an OK button, owned by the
// given window (none for the start-up notice). exec() runs its own event loop, so
// the window's timers keep ticking while the box is open.
class MessageBoxSink : public DesktopMessageSink {
public:
    explicit MessageBoxSink(QWidget* owner = nullptr) : owner_(owner) {}

    void showMessage(const std::string& text, const std::string& caption,
                     MessageIcon icon) override;
    SaveChoice askToSave(const std::string& text, const std::string& caption) override;
    std::size_t ask(const std::string& text, const std::string& caption,
                    const std::vector<std::string>& answers) override;
    // The box has the buttons «Выбрать папку…» and «Отмена»; the first opens a folder dialog.
    std::optional<std::string> offerFolder(const std::string& text, const std::string& caption,
                                           const std::string& startFolder) override;

private:
    QPointer<QWidget> owner_;
};

} // namespace proletnik
