#include "cli/command_line.h"
#include "ui/main_window.h"
#include "ui/message_box_sink.h"
#include "ui/start_notice.h"

#include <QApplication>

int main(int argc, char** argv) {
    if (argc > 1 && proletnik::isNoticeArgument(argv[1])) {
        QApplication app(argc, argv);
        proletnik::MessageBoxSink messages; // no owner window: there is none
        proletnik::showStartNotice(messages);
        return 0;
    }
    if (argc > 1 && proletnik::cli::handles(argv[1])) return proletnik::cli::run(argc, argv);

    QApplication app(argc, argv);
    proletnik::MainWindow window;
    window.show();
    return app.exec();
}
