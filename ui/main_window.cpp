#include "ui/main_window.h"

#include "calc/calculation_model.h"
#include "calc/shared_values.h"
#include "report/report_binding.h"
#include "report/report_run.h"
#include "report/report_sequencer.h"
#include "report/report_template.h"
#include "ui/coefficients_page.h"
#include "ui/desktop_setup.h"
#include "ui/desktop_shell.h"
#include "ui/gradient_progress_bar.h"
#include "ui/information_window.h"
#include "ui/input_data_page.h"
#include "ui/look.h"
#include "ui/message_box_sink.h"
#include "ui/outer_geometry.h"
#include "ui/parameter_edit.h"
#include "ui/results_group.h"
#include "ui/site_button.h"
#include "ui/support_page.h"

#include <QAction>
#include <QCloseEvent>
#include <QDate>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>

#ifndef PROLETNIK_SITE_URL
#define PROLETNIK_SITE_URL "https://stalvector.ru/"
#endif

namespace proletnik {

namespace {

const QRect tabStripBox{5, 5, 405, 345};
const QRect siteButtonBox{187, 352, 220, 25};
const QRect calculateButtonBox{10, 353, 170, 25};
const QRect printButtonBox{10, 658, 170, 25};
const QRect progressBarBox{185, 658, 220, 25};
constexpr int tabHeight = 20; // the pages start just under the tabs

const QString menuBarStyle = QStringLiteral(
    "QMenuBar { background: rgb(192, 220, 192); }"
    "QMenuBar::item { color: rgb(0, 0, 128); background: transparent; padding: 3px 8px; }"
    "QMenuBar::item:selected { background: rgb(166, 202, 240); border: 1px solid rgb(0, 0, 128); }"
    "QMenuBar::item:pressed { background: rgb(0, 128, 0); color: white; }");

} // namespace

MainWindow::MainWindow(MessageSink* messages, DesktopShell* desktop)
    : ownMessages_(messages ? nullptr : std::make_unique<MessageBoxSink>(this)),
      messages_(messages ? messages : ownMessages_.get()),
      ownDesktop_(desktop ? nullptr : std::make_unique<SystemDesktopShell>()),
      desktop_(desktop ? desktop : ownDesktop_.get()), shared_(std::make_unique<SharedValues>()) {
    prepareDesktop();
    setWindowTitle(QStringLiteral("Пролетник. Версия 1.2"));
    setWindowIcon(programIcon());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFont(look::sansFont());
    look::paint(this, look::white, look::black);

    client_ = new QWidget(this);
    look::paint(client_, look::white, look::black);
    setCentralWidget(client_);

    createMenuBar();
    createControls();

    helpWindow_ = std::make_unique<InformationWindow>(
        QStringLiteral("Помощь"), QRect(35, 105, 643, 496), resourceText(QStringLiteral("Str1")));
    licenceWindow_ = std::make_unique<InformationWindow>(QStringLiteral("Лицензионное соглашение"),
                                                         QRect(35, 105, 502, 382),
                                                         resourceText(QStringLiteral("Str2")));
    connect(helpAction_, &QAction::triggered, helpWindow_.get(), &InformationWindow::open);
    connect(licenceAction_, &QAction::triggered, licenceWindow_.get(), &InformationWindow::open);

    growth_ = std::make_unique<WindowGrowth>([this](int height) { setOuterHeight(this, height); });
    growthTimer_.setInterval(GrowthInterval);
    growthTimer_.setTimerType(Qt::PreciseTimer);
    connect(&growthTimer_, &QTimer::timeout, this, [this] {
        growth_->tick();
        if (!growth_->isRunning()) growthTimer_.stop();
    });

    model_ = std::make_unique<CalculationModel>(*shared_, messages_);
    coefficientsPage_ = std::make_unique<CoefficientsPage>(model_->parameters(), client_);
    resultsGroup_ = std::make_unique<ResultsGroup>(model_->results(), client_);

    ReportRun::Hooks reportHooks;
    reportHooks.values = [this] { return reportValues(*model_, QDate::currentDate()); };
    reportHooks.progress = [this](int value) { setProgress(value); };
    reportHooks.openDocument = [this](const QString& path) {
        desktop_->openUrl(QUrl::fromLocalFile(path));
    };
    reportHooks.messages = messages_;
    report_ = std::make_unique<ReportRun>(ReportTemplate::load(), ReportRun::defaultDocumentPath(),
                                          std::move(reportHooks));
    reportSequencer_ = std::make_unique<ReportSequencer>(*report_);
    connect(this, &MainWindow::printRequested, reportSequencer_.get(), &ReportSequencer::print);

    inputDataPage_ =
        std::make_unique<InputDataPage>(model_->parameters(), model_->selectors(), client_);
    supportPage_ = std::make_unique<SupportPage>(*shared_, *messages_, client_);
    pages_ = {inputDataPage_.get(), coefficientsPage_.get(), supportPage_.get()};

    // Any change of an input puts the results on show out of date until the next calculation.
    const auto outOfDate = [this] { resultsGroup_->setOutOfDate(true); };
    for (const auto& info : ParameterTable)
        connect(parameterEdit(info.id), &ParameterEdit::edited, this, outOfDate);
    connect(inputDataPage_.get(), &InputDataPage::entryChosen, this, outOfDate);

    connect(calculateButton_, &QPushButton::clicked, this, &MainWindow::calculate);
    connect(printButton_, &QPushButton::clicked, this, &MainWindow::printRequested);
    connect(siteButton_, &SiteButton::clicked, this, [this] { desktop_->openUrl(siteUrl()); });
    connect(tabBar_, &QTabBar::currentChanged, this, &MainWindow::showPage);

    setFixedSize(StartGeometry.size()); // no sizing border, no maximising
    setOuterGeometry(this, StartGeometry);
    showPage(InputDataTab);
}

MainWindow::~MainWindow() {
    growthTimer_.stop();
}

QUrl MainWindow::siteUrl() {
    return QUrl(QStringLiteral(PROLETNIK_SITE_URL));
}

void MainWindow::createMenuBar() {
    auto* bar = new QMenuBar(this);
    bar->setStyleSheet(menuBarStyle);
    bar->setFont(look::sansFont());
    helpAction_ = bar->addAction(QStringLiteral("О программе"));
    licenceAction_ = bar->addAction(QStringLiteral("Лицензионное соглашение"));
    // The program's picture heads the bar, at the height of the bar's text.
    auto* picture = new QLabel(bar);
    const int side = bar->fontMetrics().height() + 3;
    picture->setPixmap(
        menuPicture().scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    picture->setContentsMargins(4, 0, 2, 0);
    bar->setCornerWidget(picture, Qt::TopLeftCorner);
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

    printButton_ = new QPushButton(QStringLiteral("Печать"), client_);
    printButton_->setGeometry(printButtonBox);
    printButton_->setToolTip(QStringLiteral("Вывод на печать результатов расчета"));

    progressBar_ = new GradientProgressBar(client_);
    progressBar_->setGeometry(progressBarBox);
}

void MainWindow::calculate() {
    growth_->start();
    if (!growthTimer_.isActive()) growthTimer_.start();
    model_->calculation().run();
    resultsGroup_->showResults();
    resultsGroup_->setOutOfDate(false);
    const std::uint32_t missing = model_->calculation().lastMissingParameters();
    for (const auto& info : ParameterTable)
        if (missing >> static_cast<unsigned>(info.id) & 1) parameterEdit(info.id)->markMissing();
    emit calculated();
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
    helpWindow_->close();
    licenceWindow_->close();
    event->accept();
}

} // namespace proletnik
