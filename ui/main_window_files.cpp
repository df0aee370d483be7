// The calculation file of the window: «Файл» with open, save and the description, the
// caption that tells whether the inputs differ from the file, and files dropped on the window.

#include "ui/main_window.h"

#include "calc/calculation_model.h"
#include "document/calculation_file.h"
#include "ui/calculation_notes.h"
#include "ui/coefficients_page.h"
#include "ui/description_dialog.h"
#include "ui/desktop_message_sink.h"
#include "ui/file_chooser.h"
#include "ui/input_data_page.h"
#include "ui/look.h"
#include "ui/parameter_edit.h"
#include "ui/results_group.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>

namespace proletnik {

namespace {

const QString fileFilter = QStringLiteral("Расчёты Пролетника (*.prl);;Все файлы (*)");

// The one calculation file among dropped URLs, if that is what they are.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

} // namespace

void MainWindow::createFileMenu(QMenuBar* bar) {
    fileMenu_ = bar->addMenu(QStringLiteral("Файл"));
    fileMenu_->setFont(look::sansFont());
    openAction_ = fileMenu_->addAction(QStringLiteral("Открыть…"));
    openAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    saveAction_ = fileMenu_->addAction(QStringLiteral("Сохранить"));
    saveAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    saveAsAction_ = fileMenu_->addAction(QStringLiteral("Сохранить как…"));
    saveAsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S));
    fileMenu_->addSeparator();
    descriptionAction_ = fileMenu_->addAction(QStringLiteral("Сведения о расчёте…"));
    // The shortcuts work wherever the focus is in the window, the menu closed.
    for (QAction* action : fileMenu_->actions())
        action->setShortcutContext(Qt::WindowShortcut);
    addActions(fileMenu_->actions());

    connect(openAction_, &QAction::triggered, this, &MainWindow::chooseAndOpen);
    connect(saveAction_, &QAction::triggered, this, &MainWindow::save);
    connect(saveAsAction_, &QAction::triggered, this, &MainWindow::saveAs);
    connect(descriptionAction_, &QAction::triggered, this, &MainWindow::editDescription);
}

void MainWindow::watchInputs() {
    // Every change of a field's text (typed, or a selector's fill) and every pick of an entry
    // may change what the file would hold; the caption says whether it does.
    for (int position = 0; position < ParametersPerPage; ++position)
        for (QLineEdit* edit : {static_cast<QLineEdit*>(inputDataPage_->edit(position)),
                                static_cast<QLineEdit*>(coefficientsPage_->edit(position))})
            connect(edit, &QLineEdit::textChanged, this, &MainWindow::updateCaption);
    for (QComboBox* selector : {inputDataPage_->slopeSelector(), inputDataPage_->terrainSelector()})
        connect(selector, &QComboBox::activated, this, &MainWindow::updateCaption);
    connect(notes_, &CalculationNotes::routeChosen, this, &MainWindow::updateCaption);
}

bool MainWindow::isModified() const {
    return captureCalculation(model(), description_) != savedDocument_;
}

void MainWindow::updateCaption() {
    const bool modified = isModified();
    QString caption = QString::fromUtf8(Caption);
    if (!filePath_.isEmpty())
        caption += QStringLiteral(" — ") + QFileInfo(filePath_).fileName();
    else if (modified)
        caption += QStringLiteral(" — новый расчёт");
    if (modified) caption += QLatin1Char('*');
    setWindowTitle(caption);
}

bool MainWindow::settleUnsavedChanges() {
    if (!isModified()) return true;
    const QString text = filePath_.isEmpty() ? QStringLiteral("Сохранить изменения в расчёте?")
                                             : QStringLiteral("Сохранить изменения в расчёте «%1»?")
                                                   .arg(QFileInfo(filePath_).fileName());
    switch (messages_->askToSave(text.toStdString(), std::string(Caption))) {
    case SaveChoice::Save:
        return save();
    case SaveChoice::Discard:
        return true;
    case SaveChoice::Cancel:
        break;
    }
    return false;
}

bool MainWindow::openFile(const QString& path) {
    return settleUnsavedChanges() && loadFile(path);
}

bool MainWindow::loadFile(const QString& path) {
    const CalculationFileReading reading = loadCalculationFile(path);
    if (!reading.document) {
        messages_->showMessage(reading.error.toStdString(), CalculationErrorCaption,
                               MessageIcon::None);
        return false;
    }
    applyCalculation(model(), *reading.document);
    inputDataPage_->showSelectors();
    notes_->showRoute();
    notes_->clearNotes();
    // Results on show belong to other inputs: none are shown, and none would be printed,
    // until the user calculates the file's. Nothing is wrong with the file's inputs, so the
    // empty results look neutral.
    if (model().calculation().hasRun()) model().clearResults();
    resultsGroup_->showNotCalculated();
    updatePrintable();
    description_ = reading.document->description;
    filePath_ = QFileInfo(path).absoluteFilePath();
    rememberFolder(filePath_);
    savedDocument_ = captureCalculation(model(), description_);
    updateCaption();
    return true;
}

bool MainWindow::chooseAndOpen() {
    if (!settleUnsavedChanges()) return false;
    const QString path =
        files_->openFileName(this, QStringLiteral("Открыть расчёт"), startFolder(), fileFilter);
    return !path.isEmpty() && loadFile(path);
}

QString MainWindow::startFolder() const {
    return filePath_.isEmpty() ? lastFolder_ : QFileInfo(filePath_).absolutePath();
}

void MainWindow::rememberFolder(const QString& path) {
    lastFolder_ = QFileInfo(path).absolutePath();
}

bool MainWindow::save() {
    return filePath_.isEmpty() ? saveAs() : saveTo(filePath_);
}

bool MainWindow::saveAs() {
    const QString suggested = !filePath_.isEmpty() ? filePath_
                              : lastFolder_.isEmpty()
                                  ? QStringLiteral("Расчёт.prl")
                                  : QDir(lastFolder_).filePath(QStringLiteral("Расчёт.prl"));
    QString path =
        files_->saveFileName(this, QStringLiteral("Сохранить расчёт"), suggested, fileFilter);
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QString::fromUtf8(CalculationFileExtension.data());
    return saveTo(path);
}

bool MainWindow::saveTo(const QString& path) {
    const CalculationDocument document = captureCalculation(model(), description_);
    bool readOnly = false;
    if (const auto error = saveCalculationFile(path, document, &readOnly)) {
        messages_->showMessage(error->toStdString(), CalculationErrorCaption, MessageIcon::None);
        // A file its owner keeps read-only stays so: the calculation goes under another name,
        // which «Сохранить как…» asks for at once.
        return readOnly ? saveAs() : false;
    }
    filePath_ = QFileInfo(path).absoluteFilePath();
    rememberFolder(filePath_);
    savedDocument_ = document;
    updateCaption();
    return true;
}

void MainWindow::editDescription() {
    descriptionDialog_->setDescription(description_);
    descriptionDialog_->open();
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty()) event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) return;
    event->acceptProposedAction();
    openFile(path);
}

} // namespace proletnik
