#include "drawing/pdf_sheet.h"

#include "eval/message_sink.h"
#include "report/report_run.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace proletnik {
namespace {

// The report tests run on a QCoreApplication: there is no font engine to lay out a PDF with.
TEST(PdfSheet, WithoutAFontEngineNothingIsWrittenAndTheUserIsTold) {
    EXPECT_FALSE(renderSheetPdf("<html><body>x</body></html>"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("лист.pdf"));
    MessageLog messages;
    bool opened = false;
    ReportRun::Hooks hooks;
    hooks.messages = &messages;
    hooks.format = ReportFormat::Pdf;
    hooks.renderPdf = renderSheetPdf;
    hooks.openDocument = [&opened](const QString&) { opened = true; };
    ReportRun run(ReportTemplate::fromText("<p>[1]</p>"), path, std::move(hooks));
    run.print();
    while (run.isRunning())
        run.tick();
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(opened);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_NE(messages.messages[0].text.find("Не удалось построить расчётный лист в PDF"),
              std::string::npos);
}

} // namespace
} // namespace proletnik
