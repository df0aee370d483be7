// The benchmarks' own main: the desktop benchmark needs a QApplication, which must exist
// before any widget, on the offscreen platform so that no display is needed. After the table
// come the targets the figures are held to.

#include "target_report.h"

#include <benchmark/benchmark.h>

#include <QApplication>

#include <cstdlib>
#include <iostream>

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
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
