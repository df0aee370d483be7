#include "cli/cli_output.h"
#include "cli/command_line.h"
#include "ui/file_dialog_state.h"
#include "ui/main_window.h"
#include "ui/message_box_sink.h"
#include "ui/start_notice.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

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

} // namespace

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

namespace {

// The command line's streams behave as on every other platform: the bytes written are the
// bytes meant (LF line ends, CSV and sheets unchanged, binary input read as it is) and a
// message on stderr appears at once even when stderr is a pipe. A console is written to as
// UTF-16 (cli_output), so its code page is left as the user set it.
void prepareStandardStreams() {
    for (FILE* stream : {stdin, stdout, stderr})
        _setmode(_fileno(stream), _O_BINARY);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
}

} // namespace
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    prepareStandardStreams();
#endif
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
