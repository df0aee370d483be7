#pragma once

// A report run over a temporary directory, with everything it hands out
// recorded: progress values with the tick that emitted them, documents handed
// to the desktop with their bytes at that moment, and message boxes.

#include "eval/message_sink.h"
#include "report/report_run.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <string>
#include <vector>

namespace proletnik::testing {

inline std::string readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return "<unreadable>";
    return file.readAll().toStdString();
}

struct Progress {
    int value;
    int tick;
};

class ReportHarness {
public:
    // The document goes to "Отчет.doc" in a fresh directory, or to `documentPath`.
    explicit ReportHarness(ReportTemplate reportTemplate, const QString& documentPath = {})
        : path(documentPath.isEmpty() ? dir.filePath(QStringLiteral("Отчет.doc")) : documentPath),
          run(std::move(reportTemplate), path, hooks()) {}

    void tick() {
        ++ticks;
        run.tick();
    }
    void ticksFor(int count) {
        for (int i = 0; i < count; ++i)
            tick();
    }
    // Ticks until the run is idle; the number of ticks it took.
    int runToEnd() {
        int count = 0;
        while (run.isRunning() && count < 10000) {
            tick();
            ++count;
        }
        return count;
    }
    std::vector<int> progressValues() const {
        std::vector<int> values;
        for (const auto& p : progress)
            values.push_back(p.value);
        return values;
    }

    QTemporaryDir dir;
    QString path;
    ReportValues values{};
    CalculationDescription description;
    int valueReads = 0;
    int ticks = 0;
    std::vector<Progress> progress;
    std::function<void(int)> onProgress;
    std::vector<QString> opened;
    std::vector<std::string> openedBytes;
    MessageLog sink;
    ReportRun run;

    // The hooks that record into this harness (a test may change them and build its own run).
    ReportRun::Hooks hooks() {
        ReportRun::Hooks h;
        h.values = [this] {
            ++valueReads;
            return values;
        };
        h.description = [this] { return description; };
        h.progress = [this](int value) {
            progress.push_back({value, ticks});
            if (onProgress) onProgress(value);
        };
        h.openDocument = [this](const QString& absolutePath) {
            opened.push_back(absolutePath);
            openedBytes.push_back(readFile(absolutePath));
        };
        h.messages = &sink;
        return h;
    }
};

inline std::vector<int> zeroTo29() {
    std::vector<int> values;
    for (int i = 0; i < 30; ++i)
        values.push_back(i);
    return values;
}

} // namespace proletnik::testing
