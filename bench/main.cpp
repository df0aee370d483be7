// The benchmarks' own main: the desktop benchmark needs a QApplication, which must exist
// before any widget, on the offscreen platform so that no display is needed. After the table
// come the targets the figures are held to.

#include "target_report.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <iostream>

namespace {

// The offscreen platform has no window manager to pass a fixed size or a raise on to, and says
// so every time, as Qt does of a missing runtime directory; that would only clutter the table.
QtMessageHandler defaultHandler = nullptr;

void quietHandler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.startsWith(QLatin1String("This plugin does not support ")) ||
        message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(quietHandler);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return EXIT_FAILURE;
    proletnik::bench::RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    std::cout.flush();
    proletnik::bench::printTargets(reporter.figures(), std::cout);
    return EXIT_SUCCESS;
}
