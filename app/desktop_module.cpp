// The desktop module: the desktop program and the drawing of the subcommands that draw, with
// QtGui and QtWidgets, which the executable opens only for them (app/desktop_loader.h).

#include "cli/cli_output.h"
#include "cli/command_line.h"
#include "drawing/drawing_functions.h"
#include "ui/file_dialog_state.h"
#include "ui/main_window.h"
#include "ui/message_box_sink.h"
#include "ui/start_notice.h"

#include <QApplication>

#include <cstdlib>
#include <memory>

namespace {

QtMessageHandler qtMessages = nullptr;

// The only fatal error while the application object is built is a platform that cannot
// start, that is, no display: said in the program's own words, ending with status 1,
// instead of the abort Qt ends it with.
void startMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        proletnik::cli::writeError(
            "proletnik: программа с окном не запускается: дисплей не открылся "
            "(DISPLAY или WAYLAND_DISPLAY не называют отвечающий); подкоманды работают "
            "без него, см. proletnik --help\n");
        std::_Exit(1);
    }
    if (qtMessages)
        qtMessages(type, context, text);
    else
        proletnik::cli::writeError(text.toStdString() + "\n");
}

// The platform's notes about the session (no runtime directory, no font folder) say nothing
// about the drawing, which reports its own failures. A fatal message while the application
// object is built is a platform that cannot start: said on stderr with status 1, never in a
// message box a script would wait on, nor in the abort Qt ends it with.
void drawingMessages(QtMsgType type, const QMessageLogContext&, const QString& text) {
    using namespace proletnik::cli;
    if (type == QtFatalMsg) {
        printError({}, "не удалось запустить графическую часть Qt, которой рисуются PDF и "
                       "графики: " +
                           toUtf8(text.trimmed()));
        std::_Exit(ExitFailure);
    }
    if (type == QtCriticalMsg) printError({}, toUtf8(text));
}

// A subcommand that draws runs on the offscreen platform, so that it needs no display or
// desktop session. The offscreen platform finds no system fonts on Windows: the drawings use
// the shipped ones.
std::unique_ptr<QCoreApplication> drawingApplication(int& argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(drawingMessages);
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace

// The module's one entry, which the executable resolves by name: the desktop program, its start
// notice, or a subcommand that draws.
extern "C" Q_DECL_EXPORT int proletnikDesktopMain(int argc, char** argv) {
    static proletnik::Drawing drawing = proletnik::drawingFunctions();
    drawing.makeApplication = drawingApplication;
    proletnik::useDrawing(&drawing);
    if (argc > 1 && proletnik::isNoticeArgument(argv[1])) {
        qtMessages = qInstallMessageHandler(startMessages);
        QApplication app(argc, argv);
        qInstallMessageHandler(qtMessages);
        proletnik::MessageBoxSink messages; // no owner window: there is none
        proletnik::showStartNotice(messages);
        return 0;
    }
    if (argc > 1 && proletnik::cli::handles(argv[1])) return proletnik::cli::run(argc, argv);

    qtMessages = qInstallMessageHandler(startMessages);
    QApplication app(argc, argv);
    qInstallMessageHandler(qtMessages);
    const proletnik::FileDialogState dialogState; // the program stores nothing between runs
    // Lets Wayland compositors match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("proletnik"));
    // An option left over once Qt has taken its own is refused with the usage, so that a
    // mistyped option is never passed over. Any other word that reaches here names an existing
    // file: the calculation file to open.
    QString calculationFile;
    if (const QStringList words = QCoreApplication::arguments(); words.size() > 1) {
        if (words[1].startsWith(QLatin1Char('-'))) {
            proletnik::cli::writeError("proletnik: неизвестный ключ '" + words[1].toStdString() +
                                       "': это не ключ программы и не ключ окна Qt\n" +
                                       proletnik::cli::usage());
            return 2;
        }
        calculationFile = words[1];
    }
    proletnik::MainWindow window;
    window.show();
    if (!calculationFile.isEmpty()) window.openFile(calculationFile);
    return app.exec();
}
