// The print command on the real window: the report runs from its timer's ticks,
// drives the progress bar, writes the document and hands it to the desktop once.

#include "window_fixture.h"

#include "report/report_sequencer.h"
#include "report/windows1251.h"
#include "ui/gradient_progress_bar.h"
#include "ui/results_group.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <vector>

using namespace proletnik;

namespace {

// Runs the report tick by tick as its timer would, noting the bar after each tick.
std::vector<int> runReport(MainWindow& window) {
    std::vector<int> bar;
    for (int tick = 0; tick < 4 * ReportRun::TicksPerPhase; ++tick) {
        window.reportSequencer().tick();
        bar.push_back(window.progressBar()->value());
    }
    return bar;
}

QString documentText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromStdString(fromWindows1251(file.readAll().toStdString()));
}

} // namespace

TEST_F(WindowTest, PrintWritesTheShownResultsAndOpensTheDocumentOnce) {
    window->calculate();
    finishGrowth();
    window->setProgress(7); // the bar keeps the previous run's value until phase 2
    QTest::mouseClick(window->printButton(), Qt::LeftButton);
    EXPECT_TRUE(window->reportSequencer().isActive());

    const std::vector<int> bar = runReport(*window);
    const int phase = ReportRun::TicksPerPhase;
    for (int tick = 0; tick < 2 * phase; ++tick)
        EXPECT_EQ(bar[tick], 7) << "tick " << tick;
    for (int i = 0; i < phase; ++i)
        EXPECT_EQ(bar[2 * phase + i], std::min(i, 28)) << "replacement tick " << i;
    for (int tick = 3 * phase; tick < 4 * phase; ++tick)
        EXPECT_EQ(bar[tick], 28) << "tick " << tick;
    EXPECT_FALSE(window->report().isRunning());

    const QString path = window->report().documentPath();
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(path));

    QFile raw(path);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    const QByteArray bytes = raw.readAll();
    EXPECT_FALSE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_TRUE(bytes.endsWith("\r\n\r\n"));
    EXPECT_TRUE(bytes.contains("charset=windows-1251"));

    const QString text = documentText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("Пролетник")));
    for (int row = 0; row < 10; ++row) {
        const QString shown = window->resultsGroup()->valueField(row)->text();
        ASSERT_FALSE(shown.isEmpty()) << "row " << row;
        EXPECT_TRUE(text.contains(shown)) << "row " << row << ": " << shown.toStdString();
    }
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(WindowTest, PrintBeforeAnyCalculationStillWritesOneDocument) {
    QTest::mouseClick(window->printButton(), Qt::LeftButton);
    runReport(*window);
    EXPECT_EQ(desktop.opened.size(), 1u);
    EXPECT_TRUE(QFile::exists(window->report().documentPath()));
}

TEST_F(WindowTest, AnUnwritableReportIsReportedAndNothingIsOpened) {
    // A directory in the document's place cannot be replaced by a file.
    const QString path = reportDir.filePath(QStringLiteral("Отчет.doc"));
    ASSERT_TRUE(QDir().mkpath(path));
    QTest::mouseClick(window->printButton(), Qt::LeftButton);
    runReport(*window);
    EXPECT_TRUE(desktop.opened.empty());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].caption, "ОШИБКА!!!");
}
