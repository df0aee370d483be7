#include "ui/main_window.h"

#include "calc/calculation_model.h"
#include "calc/shared_values.h"
#include "report/report_binding.h"
#include "report/report_run.h"
#include "report/report_sequencer.h"
#include "report/report_template.h"
#include "support/span_table.h"
#include "ui/calculation_notes.h"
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
#include "ui/parameter_edit.h"
#include "ui/results_group.h"
#include "ui/site_button.h"
#include "ui/span_table_window.h"
#include "ui/support_layout_window.h"
#include "ui/support_page.h"
#include "ui/user_folder.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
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
constexpr int tabHeight = 20; // the pages start just under the tabs

const QString menuBarStyle = QStringLiteral(
    "QMenuBar { background: rgb(192, 220, 192); }"
    "QMenuBar::item { color: rgb(0, 0, 128); background: transparent; padding: 3px 8px; }"
    "QMenuBar::item:selected { background: rgb(166, 202, 240); border: 1px solid rgb(0, 0, 128); }"
    "QMenuBar::item:pressed { background: rgb(0, 128, 0); color: white; }");

// The program's picture at the head of the menu bar. It is drawn from the icon's
// sources at the screen's pixel ratio, so it stays sharp on scaled screens; the sources are
// read once, not on every paint: the bar is painted on every step of the window's growth.
class MenuPicture : public QWidget {
public:
    explicit MenuPicture(int side, QWidget* parent)
        : QWidget(parent), side_(side), picture_(menuPicture()) {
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
        picture_.paint(&painter, QRect(box.topLeft(), QSize(side, side)));
    }

private:
    int side_;
    QIcon picture_; // keeps its sources read and its scaled drawings
};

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

MainWindow::MainWindow(DesktopMessageSink* messages, DesktopShell* desktop, FileChooser* files)
    : ownMessages_(messages ? nullptr : std::make_unique<MessageBoxSink>(this)),
      messages_(messages ? messages : ownMessages_.get()),
      ownDesktop_(desktop ? nullptr : std::make_unique<SystemDesktopShell>()),
      desktop_(desktop ? desktop : ownDesktop_.get()),
      ownFiles_(files ? nullptr : std::make_unique<SystemFileChooser>()),
      files_(files ? files : ownFiles_.get()) {
    prepareDesktop();
    setWindowTitle(QString::fromUtf8(Caption));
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
    // The growth resizes the window on every tick of its timer: only what a step uncovers is
    // painted, not the whole window again.
    for (QWidget* grows : {static_cast<QWidget*>(this), static_cast<QWidget*>(scroller_),
                           scroller_->viewport(), client_})
        grows->setAttribute(Qt::WA_StaticContents);
    scroller_->installEventFilter(this);
    setCentralWidget(scroller_);

    createMenuBar();
    createControls();

    helpWindow_ = std::make_unique<InformationWindow>(
        QStringLiteral("Помощь"), QRect(35, 105, 643, 496), resourceText(QStringLiteral("Str1")));
    licenceWindow_ = std::make_unique<InformationWindow>(QStringLiteral("Лицензионное соглашение"),
                                                         QRect(35, 105, 502, 382), licenceText());
    connect(helpAction_, &QAction::triggered, helpWindow_.get(), &InformationWindow::open);
    connect(licenceAction_, &QAction::triggered, licenceWindow_.get(), &InformationWindow::open);

    createGrowth();

    program_ = std::make_unique<ProgramModel>(*messages_);
    coefficientsPage_ = std::make_unique<CoefficientsPage>(model().parameters(), client_);
    resultsGroup_ = std::make_unique<ResultsGroup>(model().results(), client_);
    // Shown with the print button, after the first calculation.
    notes_ = new CalculationNotes(model().selectors(), client_);
    notes_->move(NotesPlace);
    notes_->resize(CalculationNotes::Width, notes_->neededHeight());
    notes_->hide();

    ReportRun::Hooks reportHooks;
    reportHooks.values = [this] {
        return reportValues(model(), QDate::currentDate(), sheetLayout());
    };
    reportHooks.description = [this] { return description_; };
    reportHooks.progress = [this](int value) { setProgress(value); };
    reportHooks.openDocument = [this](const QString& path) { openWritten(path); };
    reportHooks.messages = messages_;
    reportHooks.offerFolder = [this](const std::string& text, const std::string& caption,
                                     const std::string& startFolder) {
        return messages_->offerFolder(text, caption, startFolder);
    };
    reportHooks.openedOnDesktop = true;
    report_ = std::make_unique<ReportRun>(ReportTemplate::load(), ReportRun::defaultDocumentPath(),
                                          std::move(reportHooks));
    reportSequencer_ = std::make_unique<ReportSequencer>(*report_);
    // The sheet goes to the user's files folder, found at the first print (made then if it is
    // Documents\Пролетник).
    connect(this, &MainWindow::printRequested, this, [this] {
        if (QDir::isRelativePath(report_->documentPath()))
            report_->setDocumentPath(QDir(userFilesFolder()).filePath(report_->documentPath()));
    });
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
    connect(notes_, &CalculationNotes::routeChosen, this, outOfDate);

    // The span table follows the inputs: every change and every calculation.
    spanTableWindow_ = std::make_unique<SpanTableWindow>(*messages_);
    for (const auto& info : ParameterTable)
        connect(parameterEdit(info.id), &ParameterEdit::edited, this,
                &MainWindow::refreshSpanTable);
    connect(inputDataPage_.get(), &InputDataPage::entryChosen, this, &MainWindow::refreshSpanTable);
    connect(this, &MainWindow::calculated, this, &MainWindow::refreshSpanTable);

    // So does the layout of supports.
    supportLayoutWindow_ = std::make_unique<SupportLayoutWindow>(*messages_);
    for (const auto& info : ParameterTable)
        connect(parameterEdit(info.id), &ParameterEdit::edited, this,
                &MainWindow::refreshSupportLayout);
    connect(inputDataPage_.get(), &InputDataPage::entryChosen, this,
            &MainWindow::refreshSupportLayout);
    connect(this, &MainWindow::calculated, this, &MainWindow::refreshSupportLayout);

    connect(calculateButton_, &QPushButton::clicked, this, &MainWindow::calculate);
    connect(printButton_, &QPushButton::clicked, this, &MainWindow::print);
    connect(siteButton_, &SiteButton::clicked, this, [this] {
        if (isOpenable(siteUrl_)) desktop_->openUrl(siteUrl_);
    });
    connect(tabBar_, &QTabBar::currentChanged, this, &MainWindow::showPage);
    setSiteUrl(builtInSiteUrl());
    createShortcuts();
    chainFocus();

    setFixedSize(StartGeometry.size()); // no sizing border, no maximising
    place(StartGeometry);
    arrangeResults(resultsPlaceForScreen());
    showPage(InputDataTab);
    updatePrintable();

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
    createCalculationMenu(bar);
    helpAction_ = bar->addAction(QStringLiteral("О программе"));
    licenceAction_ = bar->addAction(QStringLiteral("Лицензионное соглашение"));
    // The program's picture heads the bar, at the height of the bar's text.
    helpAction_->setShortcut(QKeySequence(Qt::Key_F1));
    bar->setCornerWidget(new MenuPicture(bar->fontMetrics().height() + 3, bar), Qt::TopLeftCorner);
    setMenuBar(bar);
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
    printButton_->setToolTip(QStringLiteral("Вывод на печать результатов расчета"));
    printButton_->hide();

    progressBar_ = new GradientProgressBar(client_);
    progressBar_->hide();
}

void MainWindow::createShortcuts() {
    // Enter in any field calculates, as the button does.
    for (ParameterEdit* edit : client_->findChildren<ParameterEdit*>())
        connect(edit, &QLineEdit::returnPressed, this, &MainWindow::calculate);
}

void MainWindow::chainFocus() {
    QList<QWidget*> chain{tabBar_};
    for (const Page* page : pages_)
        chain += tabStops(page);
    chain += {calculateButton_, siteButton_};
    for (int row = 0; row < ResultsGroup::RowCount; ++row)
        chain += resultsGroup_->valueField(row);
    chain += printButton_;
    chain += static_cast<QWidget*>(notes_->alongWalls());
    for (qsizetype i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
}

ParameterEdit* MainWindow::parameterEdit(Parameter parameter) const {
    const ParameterInfo& info = parameterInfo(parameter);
    return info.page == ParameterPage::InputData ? inputDataPage_->edit(info.position)
                                                 : coefficientsPage_->edit(info.position);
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
    supportLayoutWindow_->close();
    event->accept();
}

} // namespace proletnik
