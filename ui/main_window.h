#pragma once

#include "calc/parameter_set.h"
#include "ui/window_growth.h"

#include <QMainWindow>
#include <QTimer>
#include <QUrl>

#include <array>
#include <memory>

class QAction;
class QFrame;
class QPushButton;
class QTabBar;

namespace proletnik {

class CalculationModel;
class CoefficientsPage;
class DesktopShell;
class GradientProgressBar;
class InformationWindow;
class InputDataPage;
class MessageSink;
class Page;
class ParameterEdit;
class ReportRun;
class ReportSequencer;
class ResultsGroup;
class SharedValues;
class SiteButton;
class SupportPage;

// The program's window: three pages chosen by a tab strip, the calculate and print
// commands, the web-site button, the results and a progress bar, and a menu bar that
// opens the help and licence windows. It starts compact; every calculation grows it
// downwards until the results, the print button and the progress bar are in view.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Place and outer size at every start; nothing of the placement is kept.
    static constexpr QRect StartGeometry{20, 105, 429, 437};
    static constexpr int GrowthInterval = 1; // ms

    enum PageIndex { InputDataTab = 0, CoefficientsTab = 1, SupportTab = 2 };

    // The message boxes and the desktop go through `messages` and `desktop` when given
    // (tests record them); otherwise the window uses real boxes and the real desktop.
    explicit MainWindow(MessageSink* messages = nullptr, DesktopShell* desktop = nullptr);
    ~MainWindow() override;

    // The maker's web site, opened by the site button.
    static QUrl siteUrl();

    CalculationModel& model() { return *model_; }
    SharedValues& sharedValues() { return *shared_; }
    MessageSink& messages() { return *messages_; }
    DesktopShell& desktop() { return *desktop_; }

    QTabBar* tabBar() const { return tabBar_; }
    Page* page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
    InputDataPage* inputDataPage() const { return inputDataPage_.get(); }
    CoefficientsPage* coefficientsPage() const { return coefficientsPage_.get(); }
    SupportPage* supportPage() const { return supportPage_.get(); }
    ResultsGroup* resultsGroup() const { return resultsGroup_.get(); }
    // The edit box of a parameter, on whichever page it lies.
    ParameterEdit* parameterEdit(Parameter parameter) const;
    // The report that "Печать" starts, and the timer-driven sequencer that runs it.
    ReportRun& report() { return *report_; }
    ReportSequencer& reportSequencer() { return *reportSequencer_; }
    QPushButton* calculateButton() const { return calculateButton_; }
    QPushButton* printButton() const { return printButton_; }
    SiteButton* siteButton() const { return siteButton_; }
    GradientProgressBar* progressBar() const { return progressBar_; }
    QAction* helpAction() const { return helpAction_; }
    QAction* licenceAction() const { return licenceAction_; }
    InformationWindow* helpWindow() const { return helpWindow_.get(); }
    InformationWindow* licenceWindow() const { return licenceWindow_.get(); }
    WindowGrowth& growth() { return *growth_; }
    // Drives the growth; tests leave it stopped and call growth().tick() themselves.
    QTimer& growthTimer() { return growthTimer_; }

public slots:
    // "Расчитать": starts the growth, runs the calculation, shows the results (current
    // again) and marks the fields that held no finished number.
    void calculate();
    // A position of the report's progress, clamped to the bar's range 0 to 28.
    void setProgress(int value);
    // Brings the page of a tab to the front, with whatever that page does on Show;
    // the tab strip calls it when its choice changes.
    void showPage(int index);

signals:
    // "Печать" was clicked: the report should start.
    void printRequested();
    // A calculation ran and its results are on show.
    void calculated();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenuBar();
    void createControls();

    // In order of creation; destroyed in reverse.
    std::unique_ptr<MessageSink> ownMessages_;
    MessageSink* messages_;
    std::unique_ptr<DesktopShell> ownDesktop_;
    DesktopShell* desktop_;
    std::unique_ptr<SharedValues> shared_;

    QWidget* client_ = nullptr;
    QAction* helpAction_ = nullptr;
    QAction* licenceAction_ = nullptr;
    QTabBar* tabBar_ = nullptr;
    QFrame* tabArea_ = nullptr;
    SiteButton* siteButton_ = nullptr;
    QPushButton* calculateButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    GradientProgressBar* progressBar_ = nullptr;

    std::unique_ptr<InformationWindow> helpWindow_;
    std::unique_ptr<InformationWindow> licenceWindow_;
    std::unique_ptr<WindowGrowth> growth_;
    QTimer growthTimer_;
    std::unique_ptr<CalculationModel> model_;
    std::unique_ptr<CoefficientsPage> coefficientsPage_;
    std::unique_ptr<ResultsGroup> resultsGroup_;
    std::unique_ptr<ReportRun> report_;
    std::unique_ptr<ReportSequencer> reportSequencer_;
    std::unique_ptr<InputDataPage> inputDataPage_;
    std::unique_ptr<SupportPage> supportPage_;
    std::array<Page*, 3> pages_{};
};

} // namespace proletnik
