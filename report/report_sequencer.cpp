#include "report/report_sequencer.h"

#include "report/report_run.h"

namespace proletnik {

ReportSequencer::ReportSequencer(ReportRun& run, QObject* parent) : QObject(parent), run_(run) {
    timer_.setInterval(1);
    connect(&timer_, &QTimer::timeout, this, &ReportSequencer::tick);
}

void ReportSequencer::print() {
    run_.print();
    timer_.start();
}

void ReportSequencer::tick() {
    run_.tick();
    if (!run_.isRunning()) timer_.stop();
}

} // namespace proletnik
