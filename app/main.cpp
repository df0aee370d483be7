#include "cli/command_line.h"
#include "ui/main_window.h"
#include "ui/message_box_sink.h"
#include "ui/start_notice.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc > 1 && proletnik::isNoticeArgument(argv[1])) {
        QApplication app(argc, argv);
        proletnik::MessageBoxSink messages; // no owner window: there is none
        proletnik::showStartNotice(messages);
        return 0;
    }
    if (argc > 1 && proletnik::cli::handles(argv[1])) return proletnik::cli::run(argc, argv);

    QApplication app(argc, argv);
    // Lets Wayland compositors match the window to its menu entry.
    QGuiApplication::setDesktopFileName(QStringLiteral("proletnik"));
    // Anything else starts the desktop program. A word left over once Qt has taken its own
    // options is named, so that a mistyped subcommand or option is not passed over silently.
    if (const QStringList words = QCoreApplication::arguments(); words.size() > 1)
        std::fprintf(stderr,
                     "proletnik: '%s' is not a subcommand; starting the desktop program "
                     "(proletnik --help lists the subcommands)\n",
                     words[1].toUtf8().constData());
    proletnik::MainWindow window;
    window.show();
    return app.exec();
}
