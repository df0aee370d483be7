// The calculation's commands: «Расчёт» with calculate, print, the span table and the sheet as
// PDF.

#include "ui/main_window.h"

#include "calc/calculation_model.h"
#include "calc/dynamic_stability.h"
#include "drawing/pdf_sheet.h"
#include "report/report_binding.h"
#include "report/report_run.h"
#include "report/report_template.h"
#include "support/span_table.h"
#include "ui/calculation_notes.h"
#include "ui/desktop_message_sink.h"
#include "ui/desktop_shell.h"
#include "ui/file_chooser.h"
#include "ui/gradient_progress_bar.h"
#include "ui/look.h"
#include "ui/parameter_edit.h"
#include "ui/results_group.h"
#include "ui/span_table_window.h"
#include "ui/support_layout_window.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace proletnik {

void MainWindow::createCalculationMenu(QMenuBar* bar) {
    calculationMenu_ = bar->addMenu(QStringLiteral("Расчёт"));
    calculationMenu_->setFont(look::sansFont());
    // Enter calculates from any field (the fields say so themselves); the menu only shows it.
    calculateAction_ =
        addCalculationCommand(QStringLiteral("Расчитать\tEnter"), {}, [this] { calculate(); });
    printAction_ =
        addCalculationCommand(QStringLiteral("Печать"), QKeySequence(Qt::CTRL | Qt::Key_P), [this] {
            if (printButton_->isVisible()) printButton_->click();
        });
    spanTableAction_ =
        addCalculationCommand(QStringLiteral("Таблица пролётов"),
                              QKeySequence(Qt::CTRL | Qt::Key_T), [this] { openSpanTable(); });
    supportLayoutAction_ =
        addCalculationCommand(QStringLiteral("Раскладка опор"), QKeySequence(Qt::CTRL | Qt::Key_L),
                              [this] { openSupportLayout(); });
    pdfAction_ = addCalculationCommand(QStringLiteral("Сохранить лист PDF…"), {},
                                       [this] { saveSheetPdf(); });
}

QAction* MainWindow::addCalculationCommand(const QString& text, const QKeySequence& shortcut,
                                           std::function<void()> command) {
    QAction* action = calculationMenu_->addAction(text);
    action->setShortcut(shortcut);
    // The shortcuts work wherever the focus is in the window, the menu closed.
    action->setShortcutContext(Qt::WindowShortcut);
    addAction(action);
    connect(action, &QAction::triggered, this, std::move(command));
    return action;
}

void MainWindow::calculate() {
    // The screen decides where the results go; the window may have moved to another.
    if (!growth_->isRunning()) arrangeResults(resultsPlaceForScreen());
    growth_->start();
    if (!growthTimer_.isActive()) growthTimer_.start();
    printButton_->show();
    progressBar_->show();
    model().calculation().run();
    const bool firstShown = !resultsGroup_->hasResults();
    resultsGroup_->showResults();
    resultsGroup_->setOutOfDate(false);
    notes_->showNotes(model().calculation().lastWarnings(),
                      dynamicStability(model().results(), model().calculation().lastRunInputs()));
    // A few pixels to spare: a label's wrapped text may want one line's leading more.
    notes_->resize(CalculationNotes::Width, notes_->neededHeight() + 4);
    notes_->show();
    // The values take the focus from now on: in their place, before «Печать».
    if (firstShown) chainFocus();
    updatePrintable();
    const std::uint32_t missing = model().calculation().lastMissingParameters();
    for (const auto& info : ParameterTable)
        if (missing >> static_cast<unsigned>(info.id) & 1) parameterEdit(info.id)->markMissing();
    // A refused pipe: the field whose value cannot be the pipe is framed, with why on hover.
    if (const auto& refusal = model().calculation().lastRefusal())
        parameterEdit(refusal->parameter)->markRefused(QString::fromStdString(refusal->message));
    growthPictureDue_ = true; // drawn on the growth's next step, of the results just shown
    emit calculated();
}

bool MainWindow::saveSheetPdf() {
    if (!settlePrintedCalculation()) return false;
    const QString name = filePath_.isEmpty()
                             ? QStringLiteral("Расчетный лист.pdf")
                             : QFileInfo(filePath_).completeBaseName() + QStringLiteral(".pdf");
    const QString folder = startFolder();
    const QString suggested = folder.isEmpty() ? name : QDir(folder).filePath(name);
    QString path = files_->saveFileName(this, QStringLiteral("Сохранить расчётный лист в PDF"),
                                        suggested, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");
    rememberFolder(path);

    // The same values and description as a print now, laid out at once: a PDF is written in
    // one go, not over the timer's ticks.
    bool written = false;
    ReportRun::Hooks hooks;
    hooks.values = [this] { return reportValues(model(), QDate::currentDate(), sheetLayout()); };
    hooks.description = [this] { return description_; };
    hooks.openDocument = [this, &written](const QString& absolutePath) {
        written = true;
        openWritten(absolutePath);
    };
    hooks.messages = messages_;
    hooks.format = ReportFormat::Pdf;
    hooks.renderPdf = renderSheetPdf;
    ReportRun run(ReportTemplate::load(), path, std::move(hooks));
    run.print();
    while (run.isRunning())
        run.tick();
    return written;
}

bool MainWindow::settlePrintedCalculation() {
    if (!resultsGroup_->hasResults()) return false;
    if (!resultsGroup_->isOutOfDate()) return true;
    enum Answer : std::size_t { Recalculate, PrintAsItWas, Cancel };
    const std::size_t answer =
        messages_->ask(ReprintQuestion, Caption,
                       {"Пересчитать и напечатать", "Напечатать прежний расчёт", "Отмена"});
    if (answer == Recalculate) calculate();
    return answer != Cancel;
}

void MainWindow::print() {
    if (settlePrintedCalculation()) emit printRequested();
}

void MainWindow::updatePrintable() {
    const bool printable = resultsGroup_->hasResults();
    printButton_->setEnabled(printable);
    printAction_->setEnabled(printable);
    pdfAction_->setEnabled(printable);
}

void MainWindow::openWritten(const QString& path) {
    if (desktop_->openUrl(QUrl::fromLocalFile(path))) return;
    const QString text =
        QStringLiteral("Файл записан:\n%1\n\nОткрыть его не удалось: нет программы для файлов "
                       "этого вида, или она не запустилась.")
            .arg(QDir::toNativeSeparators(path));
    if (messages_->ask(text.toStdString(), Caption, {"Открыть папку", "OK"}) == 0)
        desktop_->openUrl(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
}

void MainWindow::openSpanTable() {
    spanTableWindow_->refresh(SpanTableInputs::capture(model().parameters(), model().selectors()));
    spanTableWindow_->show();
    spanTableWindow_->raise();
    spanTableWindow_->activateWindow();
}

void MainWindow::refreshSpanTable() {
    if (!spanTableWindow_ || !spanTableWindow_->isVisible()) return;
    spanTableWindow_->refresh(SpanTableInputs::capture(model().parameters(), model().selectors()));
}

void MainWindow::openSupportLayout() {
    supportLayoutWindow_->refresh(
        SpanTableInputs::capture(model().parameters(), model().selectors()));
    supportLayoutWindow_->show();
    supportLayoutWindow_->raise();
    supportLayoutWindow_->activateWindow();
}

void MainWindow::refreshSupportLayout() {
    if (!supportLayoutWindow_ || !supportLayoutWindow_->isVisible()) return;
    supportLayoutWindow_->refresh(
        SpanTableInputs::capture(model().parameters(), model().selectors()));
}

std::optional<LayoutRequest> MainWindow::sheetLayout() const {
    if (!supportLayoutWindow_ || !supportLayoutWindow_->isVisible()) return std::nullopt;
    return supportLayoutWindow_->request();
}

void MainWindow::setProgress(int value) {
    progressBar_->setValue(value);
}

} // namespace proletnik
