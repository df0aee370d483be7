#include "ui/information_window.h"

#include "ui/desktop_setup.h"
#include "ui/look.h"
#include "ui/outer_geometry.h"
#include "ui/screen_fit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace proletnik {

InformationWindow::InformationWindow(const QString& caption, const QRect& outer,
                                     const QString& text)
    : text_(new QPlainTextEdit(this)) {
    setWindowTitle(caption);
    setWindowIcon(programIcon());
    setFont(look::sansFont());
    // Closing the main window ends the program whether or not this one is open.
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);

    text_->setReadOnly(true);
    text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text_->setFont(look::sansFont());
    look::paint(text_, look::cream, look::navy);
    QString plain = text;
    plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text_->setPlainText(plain);

    // On a screen too small for it the window takes what the screen has; its text
    // scrolls anyway.
    const QScreen* screen = QGuiApplication::screenAt(outer.center());
    if (!screen) screen = this->screen();
    setOuterGeometry(this, screen ? fitWithin(outer, screen->availableGeometry(), 0).outer : outer);
}

void InformationWindow::open() {
    QWidget* active = QApplication::activeWindow();
    if (active != this) activeAtOpen_ = active;
    show();
    raise();
    activateWindow();
}

void InformationWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void InformationWindow::closeEvent(QCloseEvent* event) {
    event->accept(); // hidden, not destroyed
    if (activeAtOpen_) activeAtOpen_->activateWindow();
}

} // namespace proletnik
