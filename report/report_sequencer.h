#pragma once

// Drives a ReportRun from a 1 ms timer of the user-interface thread: the timer
// runs while a report is in progress and stops when the run is done.

#include <QObject>
#include <QTimer>

namespace proletnik {

class ReportRun;

class ReportSequencer : public QObject {
    Q_OBJECT
public:
    explicit ReportSequencer(ReportRun& run, QObject* parent = nullptr);

    bool isActive() const { return timer_.isActive(); }

public slots:
    // Starts the report (again, when one is in progress).
    void print();
    // What the timer calls; public so that tests drive it without waiting.
    void tick();

private:
    ReportRun& run_;
    QTimer timer_;
};

} // namespace proletnik
