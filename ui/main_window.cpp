#include "ui/main_window.h"

#include "calc/calculation_model.h"
#include "calc/shared_values.h"
#include "report/calculation_file.h"
#include "report/report_binding.h"
#include "report/report_run.h"
#include "report/report_sequencer.h"
#include "report/report_template.h"
#include "support/span_table.h"
#include "ui/coefficients_page.h"
#include "ui/description_dialog.h"
#include "ui/desktop_setup.h"
#include "ui/desktop_shell.h"
#include "ui/file_chooser.h"
#include "ui/gradient_progress_bar.h"
#include "ui/information_window.h"
#include "ui/input_data_page.h"
#include "ui/look.h"
#include "ui/message_box_sink.h"
#include "ui/outer_geometry.h"
#include "ui/parameter_edit.h"
#include "ui/results_group.h"
#include "ui/screen_fit.h"
#include "ui/site_button.h"
#include "ui/span_table_window.h"
#include "ui/support_page.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTabBar>

#include <algorithm>

#ifndef PROLETNIK_SITE_URL
#define PROLETNIK_SITE_URL ""
#endif

namespace proletnik {

namespace {

const QRect tabStripBox{5, 5, 405, 345};
const QRect siteButtonBox{187, 352, 220, 25};
const QRect calculateButtonBox{10, 353, 170, 25};
const QRect printButtonBox{10, 658, 170, 25};
const QRect progressBarBox{185, 658, 220, 25};
constexpr int tabHeight = 20; // the pages start just under the tabs

const QString programCaption = QStringLiteral("Пролетник. Версия 1.2");
const QString fileFilter = QStringLiteral("Расчёты Пролетника (*.prl);;Все файлы (*)");

// The one calculation file among dropped URLs, if that is what they are.
QString droppedFile(const QMimeData* data) {
    if (!data || !data->hasUrls() || data->urls().size() != 1) return {};
    const QUrl url = data->urls().first();
    return url.isLocalFile() ? url.toLocalFile() : QString();
}

const QString menuBarStyle = QStringLiteral(
    "QMenuBar { background: rgb(192, 220, 192); }"
    "QMenuBar::item { color: rgb(0, 0, 128); background: transparent; padding: 3px 8px; }"
    "QMenuBar::item:selected { background: rgb(166, 202, 240); border: 1px solid rgb(0, 0, 128); }"
    "QMenuBar::item:pressed { background: rgb(0, 128, 0); color: white; }");

// The program's picture at the head of the menu bar. It is painted from the icon's
// sources at the screen's pixel ratio, so it stays sharp on scaled screens.
class MenuPicture : public QWidget {
public:
    explicit MenuPicture(int side, QWidget* parent) : QWidget(parent), side_(side) {
        setContentsMargins(4, 0, 2, 0);
    }
    QSize sizeHint() const override {
        const QMargins margins = contentsMargins();
        return {side_ + margins.left() + margins.right(), side_};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const QRect box = contentsRect();
        const int side = std::min(box.width(), box.height());
        menuPicture().paint(&painter, QRect(box.topLeft(), QSize(side, side)));
    }

private:
    int side_;
};

// The free area of the screen a window with the outer rectangle `outer` is on.
QRect freeAreaFor(const QWidget* window, const QRect& outer) {
    QScreen* screen = QGuiApplication::screenAt(outer.center());
    if (!screen) screen = window->screen();
    return screen ? screen->availableGeometry() : QRect();
}

// The controls of a page that the Tab key reaches, top to bottom and left to right.
QList<QWidget*> tabStops(const QWidget* page) {
    QList<QWidget*> stops;
    for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->focusPolicy() & Qt::TabFocus) stops.append(child);
    std::stable_sort(stops.begin(), stops.end(), [](const QWidget* a, const QWidget* b) {
        return a->y() != b->y() ? a->y() < b->y() : a->x() < b->x();
    });
    return stops;
}

bool isOpenable(const QUrl& url) {
    return url.isValid() && !url.host().isEmpty() &&
           (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http"));
}

} // namespace

MainWindow::MainWindow(MessageSink* messages, DesktopShell* desktop, FileChooser* files)
    : ownMessages_(messages ? nullptr : std::make_unique<MessageBoxSink>(this)),
      messages_(messages ? messages : ownMessages_.get()),
      ownDesktop_(desktop ? nullptr : std::make_unique<SystemDesktopShell>()),
      desktop_(desktop ? desktop : ownDesktop_.get()),
      ownFiles_(files ? nullptr : std::make_unique<SystemFileChooser>()),
      files_(files ? files : ownFiles_.get()) {
    prepareDesktop();
    setWindowTitle(programCaption);
    setAcceptDrops(true);
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(look::sansFont());
    look::paint(this, look::white, look::black);

    scroller_ = new QScrollArea(this);
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setFocusPolicy(Qt::NoFocus);
    scroller_->setWidgetResizable(false);
    scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroller_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    look::paint(scroller_, look::white);
    look::paint(scroller_->viewport(), look::white);
    client_ = new QWidget;
    look::paint(client_, look::white, look::black);
    scroller_->setWidget(client_);
    scroller_->installEventFilter(this);
    setCentralWidget(scroller_);

    createMenuBar();
    createControls();

    helpWindow_ = std::make_unique<InformationWindow>(
        QStringLiteral("Помощь"), QRect(35, 105, 643, 496), resourceText(QStringLiteral("Str1")));
    licenceWindow_ = std::make_unique<InformationWindow>(QStringLiteral("Лицензионное соглашение"),
                                                         QRect(35, 105, 502, 382),
                                                         resourceText(QStringLiteral("Str2")));
    connect(helpAction_, &QAction::triggered, helpWindow_.get(), &InformationWindow::open);
    connect(licenceAction_, &QAction::triggered, licenceWindow_.get(), &InformationWindow::open);

    growth_ = std::make_unique<WindowGrowth>([this](int height) {
        place(QRect(frameGeometry().topLeft(), QSize(StartGeometry.width(), height)));
    });
    growthTimer_.setInterval(GrowthInterval);
    growthTimer_.setTimerType(Qt::PreciseTimer);
    connect(&growthTimer_, &QTimer::timeout, this, [this] {
        growth_->tick();
        if (!growth_->isRunning()) growthTimer_.stop();
    });

    program_ = std::make_unique<ProgramModel>(*messages_);
    coefficientsPage_ = std::make_unique<CoefficientsPage>(model().parameters(), client_);
    resultsGroup_ = std::make_unique<ResultsGroup>(model().results(), client_);

    ReportRun::Hooks reportHooks;
    reportHooks.values = [this] { return reportValues(model(), QDate::currentDate()); };
    reportHooks.description = [this] { return description_; };
    reportHooks.progress = [this](int value) { setProgress(value); };
    reportHooks.openDocument = [this](const QString& path) {
        desktop_->openUrl(QUrl::fromLocalFile(path));
    };
    reportHooks.messages = messages_;
    reportHooks.openedOnDesktop = true;
    report_ = std::make_unique<ReportRun>(ReportTemplate::load(), ReportRun::defaultDocumentPath(),
                                          std::move(reportHooks));
    reportSequencer_ = std::make_unique<ReportSequencer>(*report_);
    connect(this, &MainWindow::printRequested, reportSequencer_.get(), &ReportSequencer::print);

    inputDataPage_ =
        std::make_unique<InputDataPage>(model().parameters(), model().selectors(), client_);
    supportPage_ = std::make_unique<SupportPage>(program_->support(), client_);
    pages_ = {inputDataPage_.get(), coefficientsPage_.get(), supportPage_.get()};

    // Any change of an input puts the results on show out of date until the next calculation.
    const auto outOfDate = [this] { resultsGroup_->setOutOfDate(true); };
    for (const auto& info : ParameterTable)
        connect(parameterEdit(info.id), &ParameterEdit::edited, this, outOfDate);
    connect(inputDataPage_.get(), &InputDataPage::entryChosen, this, outOfDate);

    // The span table follows the inputs: every change and every calculation.
    spanTableWindow_ = std::make_unique<SpanTableWindow>(*messages_);
    connect(spanTableAction_, &QAction::triggered, this, &MainWindow::openSpanTable);
    for (const auto& info : ParameterTable)
        connect(parameterEdit(info.id), &ParameterEdit::edited, this,
                &MainWindow::refreshSpanTable);
    connect(inputDataPage_.get(), &InputDataPage::entryChosen, this, &MainWindow::refreshSpanTable);
    connect(this, &MainWindow::calculated, this, &MainWindow::refreshSpanTable);

    connect(calculateButton_, &QPushButton::clicked, this, &MainWindow::calculate);
    connect(printButton_, &QPushButton::clicked, this, &MainWindow::printRequested);
    connect(siteButton_, &SiteButton::clicked, this, [this] {
        if (isOpenable(siteUrl_)) desktop_->openUrl(siteUrl_);
    });
    connect(tabBar_, &QTabBar::currentChanged, this, &MainWindow::showPage);
    setSiteUrl(builtInSiteUrl());
    createShortcuts();
    chainFocus();

    setFixedSize(StartGeometry.size()); // no sizing border, no maximising
    place(StartGeometry);
    showPage(InputDataTab);

    descriptionDialog_ = new DescriptionDialog(this);
    connect(descriptionDialog_, &QDialog::accepted, this, [this] {
        description_ = descriptionDialog_->description();
        updateCaption();
    });
    watchInputs();
    savedDocument_ = captureCalculation(model(), description_);
}

MainWindow::~MainWindow() {
    growthTimer_.stop();
}

QUrl MainWindow::builtInSiteUrl() {
    return QUrl(QStringLiteral(PROLETNIK_SITE_URL));
}

void MainWindow::setSiteUrl(const QUrl& url) {
    siteUrl_ = url;
    siteButton_->setEnabled(isOpenable(url));
}

void MainWindow::createMenuBar() {
    auto* bar = new QMenuBar(this);
    bar->setStyleSheet(menuBarStyle);
    bar->setFont(look::sansFont());
    createFileMenu(bar);
    helpAction_ = bar->addAction(QStringLiteral("О программе"));
    licenceAction_ = bar->addAction(QStringLiteral("Лицензионное соглашение"));
    spanTableAction_ = bar->addAction(QStringLiteral("Таблица пролётов"));
    // The program's picture heads the bar, at the height of the bar's text.
    helpAction_->setShortcut(QKeySequence(Qt::Key_F1));
    bar->setCornerWidget(new MenuPicture(bar->fontMetrics().height() + 3, bar), Qt::TopLeftCorner);
    setMenuBar(bar);
}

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
    fileMenu_->addSeparator();
    pdfAction_ = fileMenu_->addAction(QStringLiteral("Сохранить расчётный лист в PDF…"));
    // The shortcuts work wherever the focus is in the window, the menu closed.
    for (QAction* action : fileMenu_->actions())
        action->setShortcutContext(Qt::WindowShortcut);
    addActions(fileMenu_->actions());

    connect(openAction_, &QAction::triggered, this, &MainWindow::chooseAndOpen);
    connect(saveAction_, &QAction::triggered, this, &MainWindow::save);
    connect(saveAsAction_, &QAction::triggered, this, &MainWindow::saveAs);
    connect(descriptionAction_, &QAction::triggered, this, &MainWindow::editDescription);
    connect(pdfAction_, &QAction::triggered, this, &MainWindow::saveSheetPdf);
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
}

bool MainWindow::isModified() const {
    return captureCalculation(model(), description_) != savedDocument_;
}

void MainWindow::updateCaption() {
    const bool modified = isModified();
    QString caption = programCaption;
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
    switch (messages_->askToSave(text.toStdString(), programCaption.toStdString())) {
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
    if (!settleUnsavedChanges()) return false;
    const CalculationFileReading reading = loadCalculationFile(path);
    if (!reading.document) {
        messages_->showMessage(reading.error.toStdString(), CalculationErrorCaption,
                               MessageIcon::None);
        return false;
    }
    applyCalculation(model(), *reading.document);
    inputDataPage_->showSelectors();
    // Results on show belong to other inputs: none are shown, and none would be printed,
    // until the user calculates the file's.
    if (model().calculation().hasRun()) {
        model().clearResults();
        resultsGroup_->showResults();
        resultsGroup_->setOutOfDate(false);
    }
    description_ = reading.document->description;
    filePath_ = QFileInfo(path).absoluteFilePath();
    savedDocument_ = captureCalculation(model(), description_);
    updateCaption();
    return true;
}

void MainWindow::chooseAndOpen() {
    if (!settleUnsavedChanges()) return;
    const QString path = files_->openFileName(this, QStringLiteral("Открыть расчёт"), fileFilter);
    if (!path.isEmpty()) openFile(path);
}

bool MainWindow::save() {
    return filePath_.isEmpty() ? saveAs() : saveTo(filePath_);
}

bool MainWindow::saveAs() {
    const QString suggested = filePath_.isEmpty() ? QStringLiteral("Расчёт.prl") : filePath_;
    QString path =
        files_->saveFileName(this, QStringLiteral("Сохранить расчёт"), suggested, fileFilter);
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty())
        path += QString::fromUtf8(CalculationFileExtension.data());
    return saveTo(path);
}

bool MainWindow::saveTo(const QString& path) {
    const CalculationDocument document = captureCalculation(model(), description_);
    if (const auto error = saveCalculationFile(path, document)) {
        messages_->showMessage(error->toStdString(), CalculationErrorCaption, MessageIcon::None);
        return false;
    }
    filePath_ = QFileInfo(path).absoluteFilePath();
    savedDocument_ = document;
    updateCaption();
    return true;
}

void MainWindow::editDescription() {
    descriptionDialog_->setDescription(description_);
    descriptionDialog_->open();
}

bool MainWindow::saveSheetPdf() {
    const QString suggested = filePath_.isEmpty() ? QStringLiteral("Расчетный лист.pdf")
                                                  : QFileInfo(filePath_).path() + QLatin1Char('/') +
                                                        QFileInfo(filePath_).completeBaseName() +
                                                        QStringLiteral(".pdf");
    QString path = files_->saveFileName(this, QStringLiteral("Сохранить расчётный лист в PDF"),
                                        suggested, QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty()) return false;
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".pdf");

    // The same values and description as a print now, laid out at once: a PDF is written in
    // one go, not over the timer's ticks.
    bool written = false;
    ReportRun::Hooks hooks;
    hooks.values = [this] { return reportValues(model(), QDate::currentDate()); };
    hooks.description = [this] { return description_; };
    hooks.openDocument = [this, &written](const QString& absolutePath) {
        written = true;
        desktop_->openUrl(QUrl::fromLocalFile(absolutePath));
    };
    hooks.messages = messages_;
    hooks.format = ReportFormat::Pdf;
    ReportRun run(ReportTemplate::load(), path, std::move(hooks));
    run.print();
    while (run.isRunning())
        run.tick();
    return written;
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

void MainWindow::createControls() {
    tabBar_ = new QTabBar(client_);
    tabBar_->setFont(look::sansFont());
    tabBar_->setExpanding(false);
    tabBar_->setDrawBase(false);
    for (const char* caption : {"Исходные данные", "Коэффициенты", "Диаметры опор"})
        tabBar_->addTab(QString::fromUtf8(caption));
    tabBar_->setGeometry(tabStripBox.left(), tabStripBox.top(), tabStripBox.width(), tabHeight);
    // The pane under the tabs; the pages lie on it, they are not its children.
    tabArea_ = new QFrame(client_);
    tabArea_->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    tabArea_->setGeometry(tabStripBox.adjusted(0, tabHeight, 0, 0));
    look::paint(tabArea_, look::white);

    siteButton_ = new SiteButton(QStringLiteral("Стальвектор"), client_);
    siteButton_->setGeometry(siteButtonBox);
    siteButton_->setToolTip(QStringLiteral("Нажав на кнопку вы попадете на наш сайт"));

    calculateButton_ = new QPushButton(QStringLiteral("Расчитать"), client_);
    calculateButton_->setGeometry(calculateButtonBox);

    // Until the first calculation the print button and the progress bar lie below the
    // window's edge; hidden, they cannot be reached with the keyboard either.
    printButton_ = new QPushButton(QStringLiteral("Печать"), client_);
    printButton_->setGeometry(printButtonBox);
    printButton_->setToolTip(QStringLiteral("Вывод на печать результатов расчета"));
    printButton_->hide();

    progressBar_ = new GradientProgressBar(client_);
    progressBar_->setGeometry(progressBarBox);
    progressBar_->hide();
}

void MainWindow::createShortcuts() {
    // Enter in any field calculates, as the button does.
    for (ParameterEdit* edit : client_->findChildren<ParameterEdit*>())
        connect(edit, &QLineEdit::returnPressed, this, &MainWindow::calculate);
    auto* print = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_P), this);
    connect(print, &QShortcut::activated, this, [this] {
        if (printButton_->isVisible()) printButton_->click();
    });
}

void MainWindow::chainFocus() {
    QList<QWidget*> chain{tabBar_};
    for (const Page* page : pages_)
        chain += tabStops(page);
    chain += {calculateButton_, siteButton_};
    for (int row = 0; row < ResultCount; ++row)
        chain += resultsGroup_->valueField(row);
    chain += printButton_;
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

void MainWindow::place(const QRect& wanted) {
    wantedOuterSize_ = wanted.size();
    const ScreenFit fit = fitWithin(wanted, freeAreaFor(this, wanted),
                                    scroller_->verticalScrollBar()->sizeHint().width());
    scroller_->setVerticalScrollBarPolicy(fit.scrollsVertically ? Qt::ScrollBarAlwaysOn
                                                                : Qt::ScrollBarAlwaysOff);
    scroller_->setHorizontalScrollBarPolicy(fit.scrollsHorizontally ? Qt::ScrollBarAlwaysOn
                                                                    : Qt::ScrollBarAlwaysOff);
    setOuterGeometry(this, fit.outer);
    if (QLayout* frame = layout()) frame->activate();
    sizeContent();
}

void MainWindow::sizeContent() {
    // What the menu bar and the frame take is the same whatever the window's size.
    const QSize chrome = frameGeometry().size() - scroller_->size();
    client_->resize(wantedOuterSize_ - chrome);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroller_ && event->type() == QEvent::Resize) sizeContent();
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::calculate() {
    growth_->start();
    if (!growthTimer_.isActive()) growthTimer_.start();
    printButton_->show();
    progressBar_->show();
    model().calculation().run();
    resultsGroup_->showResults();
    resultsGroup_->setOutOfDate(false);
    const std::uint32_t missing = model().calculation().lastMissingParameters();
    for (const auto& info : ParameterTable)
        if (missing >> static_cast<unsigned>(info.id) & 1) parameterEdit(info.id)->markMissing();
    emit calculated();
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

ParameterEdit* MainWindow::parameterEdit(Parameter parameter) const {
    const ParameterInfo& info = parameterInfo(parameter);
    return info.page == ParameterPage::InputData ? inputDataPage_->edit(info.position)
                                                 : coefficientsPage_->edit(info.position);
}

void MainWindow::setProgress(int value) {
    progressBar_->setValue(value);
}

void MainWindow::showPage(int index) {
    if (index < 0 || index >= static_cast<int>(pages_.size())) return;
    // Only the page in front can take the focus.
    for (std::size_t i = 0; i < pages_.size(); ++i)
        if (static_cast<int>(i) != index) pages_[i]->hide();
    pages_[static_cast<std::size_t>(index)]->showPage();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!settleUnsavedChanges()) {
        event->ignore();
        return;
    }
    helpWindow_->close();
    licenceWindow_->close();
    spanTableWindow_->close();
    event->accept();
}

} // namespace proletnik
