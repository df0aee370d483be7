#pragma once

#include <QPointer>
#include <QWidget>

class QPlainTextEdit;

namespace proletnik {

// A window that shows one fixed text, read-only, wrapped at the window's width:
// the help ("Помощь") and the licence ("Лицензионное соглашение"). Closing it only
// hides it, so it keeps its text and scroll position for the next open.
class InformationWindow : public QWidget {
    Q_OBJECT
public:
    // `outer` is the window's place and size on the screen, frame included; where that
    // reaches beyond the screen's free area, the window is placed and cut to fit it.
    InformationWindow(const QString& caption, const QRect& outer, const QString& text);

    // Shows the window in front; the window active now gets the focus back on close.
    void open();

    QPlainTextEdit* textArea() const { return text_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    // Esc closes the window, as it does a dialog.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* text_;
    QPointer<QWidget> activeAtOpen_;
};

} // namespace proletnik
