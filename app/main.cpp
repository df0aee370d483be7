#include "cli/command_line.h"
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
        std::fputs("proletnik: the desktop program cannot start: no display could be opened "
                   "(DISPLAY or WAYLAND_DISPLAY names none that answers); the subcommands run "
                   "without one, see proletnik --help\n",
                   stderr);
        std::fflush(stderr);
        std::_Exit(1);
    }
    if (qtMessages)
        qtMessages(type, context, text);
    else
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

#ifdef _WIN32
#include <cstdlib>
#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace {

// The command line's streams behave as on every other platform: the bytes written are the
// bytes meant (LF line ends, CSV and sheets unchanged, binary input read as it is), a message
// on stderr appears at once even when stderr is a pipe, and a console shows UTF-8 text, its
// own code page given back when the program ends.
UINT consoleCodePage = 0;

void restoreConsoleCodePage() {
    SetConsoleOutputCP(consoleCodePage);
}

void prepareStandardStreams() {
    for (FILE* stream : {stdin, stdout, stderr})
        _setmode(_fileno(stream), _O_BINARY);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
    consoleCodePage = GetConsoleOutputCP();
    if (consoleCodePage != 0 && consoleCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        std::atexit(restoreConsoleCodePage);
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
    // Lets Wayland compositors match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("proletnik"));
    // An option left over once Qt has taken its own is named, so that a mistyped option is
    // not passed over silently. Any other word that reaches here names an existing file: the
    // calculation file to open.
    QString calculationFile;
    if (const QStringList words = QCoreApplication::arguments(); words.size() > 1) {
        if (words[1].startsWith(QLatin1Char('-')))
            std::fprintf(stderr,
                         "proletnik: unknown option '%s'; starting the desktop program "
                         "(proletnik --help lists the subcommands and options)\n",
                         words[1].toUtf8().constData());
        else
            calculationFile = words[1];
    }
    proletnik::MainWindow window;
    window.show();
    if (!calculationFile.isEmpty()) window.openFile(calculationFile);
    return app.exec();
}
