#pragma once

#include "calc/calculation_document.h"
#include "calc/parameter_set.h"
#include "support/program_model.h"
#include "ui/window_growth.h"

#include <QMainWindow>
#include <QTimer>
#include <QUrl>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QFrame;
class QKeySequence;
class QMenu;
class QPushButton;
class QScrollArea;
class QTabBar;

namespace proletnik {

class CalculationNotes;
class CoefficientsPage;
class DescriptionDialog;
class DesktopShell;
class FileChooser;
class GradientProgressBar;
class InformationWindow;
class InputDataPage;
class DesktopMessageSink;
class Page;
class ParameterEdit;
class ReportRun;
class ReportSequencer;
class ResultsGroup;
class SiteButton;
class SpanTableWindow;
class SupportLayoutWindow;
struct LayoutRequest;
class SupportPage;

// The program's window: three pages chosen by a tab strip, the calculate and print
// commands, the web-site button, the results and a progress bar, and a menu bar with the
// file commands («Файл»), the calculation's commands («Расчёт») and the help and licence
// windows. Its code is split by what it does: main_window.cpp builds it,
// main_window_files.cpp keeps the calculation file, main_window_calculation.cpp calculates
// and prints, main_window_growth.cpp grows and places it on the screen. It starts compact; every
// calculation grows it downwards until the results, the print button and the progress bar are in
// view. Where the screen is too small for it, the window stays within the screen and its content
// scrolls.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    // Place and outer size at every start; nothing of the placement is kept.
    static constexpr QRect StartGeometry{20, 105, 429, 437};
    static constexpr int GrowthInterval = 1; // ms
    static constexpr const char* Caption = "Пролетник. Версия 1.2";
    // What «Печать» asks after an input changed since the calculation on show.
    static constexpr const char* ReprintQuestion =
        "Исходные данные изменены после расчёта. Пересчитать и напечатать?";

    enum PageIndex { InputDataTab = 0, CoefficientsTab = 1, SupportTab = 2 };

    // Where the results, the print button and the progress bar stand: below the pages, the
    // window growing downwards to uncover them, or, where the screen is too short for the
    // grown window, to the right of the pages, the window growing across to this outer size.
    enum class ResultsPlace { Below, Beside };
    static constexpr QSize BesideGrownSize{834, 445};

    // The message boxes, the desktop and the file dialogs go through `messages`, `desktop` and
    // `files` when given (tests record them); otherwise the window uses the real ones.
    explicit MainWindow(DesktopMessageSink* messages = nullptr, DesktopShell* desktop = nullptr,
                        FileChooser* files = nullptr);
    ~MainWindow() override;

    // The maker's web site as the program was built with it; empty unless set then.
    static QUrl builtInSiteUrl();
    // The address the site button opens. Without an http or https address the button
    // is disabled, so it never leads anywhere nobody chose.
    QUrl siteUrl() const { return siteUrl_; }
    void setSiteUrl(const QUrl& url);

    ProgramModel& program() { return *program_; }
    CalculationModel& model() { return program_->calculationModel(); }
    const CalculationModel& model() const { return program_->calculationModel(); }
    SharedValues& sharedValues() { return program_->shared(); }
    DesktopMessageSink& messages() { return *messages_; }
    DesktopShell& desktop() { return *desktop_; }

    // The area the controls lie on, at their places; it scrolls inside the window where
    // the screen cannot show the whole window.
    QWidget* content() const { return client_; }
    QScrollArea* scroller() const { return scroller_; }
    QTabBar* tabBar() const { return tabBar_; }
    Page* page(int index) const { return pages_.at(static_cast<std::size_t>(index)); }
    InputDataPage* inputDataPage() const { return inputDataPage_.get(); }
    CoefficientsPage* coefficientsPage() const { return coefficientsPage_.get(); }
    SupportPage* supportPage() const { return supportPage_.get(); }
    ResultsGroup* resultsGroup() const { return resultsGroup_.get(); }
    // The notes under the results: warnings, dynamic stability, the ice weight, the route.
    CalculationNotes* calculationNotes() const { return notes_; }
    // Where the notes stand, under the print button and the progress bar; the window takes
    // their height too once a growth has ended.
    static constexpr QPoint NotesPlace{10, 766};
    // The edit box of a parameter, on whichever page it lies.
    ParameterEdit* parameterEdit(Parameter parameter) const;
    // The report that "Печать" starts, and the timer-driven sequencer that runs it.
    ReportRun& report() { return *report_; }
    ReportSequencer& reportSequencer() { return *reportSequencer_; }
    QPushButton* calculateButton() const { return calculateButton_; }
    QPushButton* printButton() const { return printButton_; }
    SiteButton* siteButton() const { return siteButton_; }
    GradientProgressBar* progressBar() const { return progressBar_; }
    QMenu* fileMenu() const { return fileMenu_; }
    // «Расчёт»: Расчитать, Печать, Таблица пролётов, Сохранить лист PDF… and what follows.
    QMenu* calculationMenu() const { return calculationMenu_; }
    QAction* calculateAction() const { return calculateAction_; }
    QAction* printAction() const { return printAction_; }
    QAction* openAction() const { return openAction_; }
    QAction* saveAction() const { return saveAction_; }
    QAction* saveAsAction() const { return saveAsAction_; }
    QAction* descriptionAction() const { return descriptionAction_; }
    QAction* pdfAction() const { return pdfAction_; }
    DescriptionDialog* descriptionDialog() const { return descriptionDialog_; }
    QAction* helpAction() const { return helpAction_; }
    QAction* licenceAction() const { return licenceAction_; }
    // «Таблица пролётов» in «Расчёт», and the window it opens.
    QAction* spanTableAction() const { return spanTableAction_; }
    SpanTableWindow* spanTableWindow() const { return spanTableWindow_.get(); }
    // «Раскладка опор» in «Расчёт», after «Таблица пролётов», and the window it opens.
    QAction* supportLayoutAction() const { return supportLayoutAction_; }
    SupportLayoutWindow* supportLayoutWindow() const { return supportLayoutWindow_.get(); }
    InformationWindow* helpWindow() const { return helpWindow_.get(); }
    InformationWindow* licenceWindow() const { return licenceWindow_.get(); }
    WindowGrowth& growth() { return *growth_; }
    ResultsPlace resultsPlace() const { return resultsPlace_; }
    // Whether the picture of the content stands over the controls (only while growing).
    bool showsGrowthPicture() const;
    // Drives the growth; tests leave it stopped and call growth().tick() themselves.
    QTimer& growthTimer() { return growthTimer_; }
    // At the end of an undisturbed growth the window takes the height of the notes too; the
    // growth's timer calls it, tests that tick the growth themselves call it after.
    void uncoverNotes();

    // The calculation file the window shows, empty until one is opened or saved.
    const QString& filePath() const { return filePath_; }
    const CalculationDescription& description() const { return description_; }
    // Whether what the window holds differs from its file (from the start state without one).
    bool isModified() const;

public slots:
    // Opens a calculation file, asking first about unsaved changes. Nothing of a refused file is
    // applied: the message names the file and the key. True when the file was opened.
    bool openFile(const QString& path);
    // «Открыть…»: asks about unsaved changes once, then for the file, in the current file's
    // folder, else the last one used. True when a file was opened.
    bool chooseAndOpen();
    // «Сохранить», «Сохранить как…»: true when the work is saved. The dialog suggests the current
    // file, else a name in the last folder used.
    bool save();
    bool saveAs();
    bool saveTo(const QString& path);
    // «Сведения о расчёте…»: opens the dialog; an accepted dialog changes the description.
    void editDescription();
    // «Сохранить лист PDF…»: the sheet «Печать» would write, as PDF where the user chooses,
    // then opened; it asks as «Печать» does. True when it was written.
    bool saveSheetPdf();

    // "Расчитать": starts the growth, runs the calculation, shows the results (current
    // again) and marks the fields that held no finished number.
    void calculate();
    // "Печать": prints the calculation on show. After an input changed since, it asks first
    // whether to calculate again («Пересчитать и напечатать», the default), to print the
    // calculation as it was («Напечатать прежний расчёт») or neither. Nothing without a
    // calculation to print; «Печать» is disabled then.
    void print();

    // A position of the report's progress, clamped to the bar's range 0 to 28.
    void setProgress(int value);
    // Brings the page of a tab to the front, with whatever that page does on Show;
    // the tab strip calls it when its choice changes.
    void showPage(int index);

signals:
    // "Печать" was given for a calculation on show: the report should start.
    void printRequested();
    // A calculation ran and its results are on show.
    void calculated();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createMenuBar();
    void createFileMenu(QMenuBar* bar);
    void createCalculationMenu(QMenuBar* bar);
    // One command of «Расчёт»: its text, its shortcut (none: empty) and what it does.
    QAction* addCalculationCommand(const QString& text, const QKeySequence& shortcut,
                                   std::function<void()> command);
    void createGrowth();
    // The place the results take on the window's screen now, and putting them there.
    ResultsPlace resultsPlaceForScreen() const;
    void arrangeResults(ResultsPlace place);
    // The window's outer rectangle at a value of the growth's counter.
    QRect grownOuter(int counter) const;
    // While the window grows, a picture of its content at the grown size stands over the
    // controls, so that a step paints one picture and what it uncovers instead of every control
    // again; it goes when the growth ends.
    void showGrowthPicture();
    void hideGrowthPicture();
    void watchInputs();
    // Asks about unsaved changes; true when the window may go on (saved or discarded).
    bool settleUnsavedChanges();
    // Opens a file without asking about unsaved changes (they are settled).
    bool loadFile(const QString& path);
    // Where the file dialogs start: the current file's folder, else the last one used, else
    // wherever the desktop starts them (empty).
    QString startFolder() const;
    void rememberFolder(const QString& path);
    void updateCaption();
    void createControls();
    // Shows «Таблица пролётов» in front, up to date with the inputs.
    void openSpanTable();
    // Brings an open «Таблица пролётов» up to date; a closed one is brought so on opening.
    void refreshSpanTable();
    // The same for «Раскладка опор».
    void openSupportLayout();
    void refreshSupportLayout();
    // The run the sheet lays out: that of «Раскладка опор» while it is open, else none.
    std::optional<LayoutRequest> sheetLayout() const;
    void createShortcuts();
    // Whether there is a calculation to print, asking first where the inputs changed since
    // (calculating again if the user says so).
    bool settlePrintedCalculation();
    // «Печать» is there to use while a calculation is on show.
    void updatePrintable();
    // Opens a document the program wrote; where no program takes it, says where it is, with
    // «Открыть папку».
    void openWritten(const QString& path);
    void chainFocus();
    // Gives the window the outer rectangle `wanted`, or, where that reaches beyond the
    // free area of its screen, a place and size within it, with the content scrolling.
    void place(const QRect& wanted);
    // The content keeps the size it has in a window of the wanted size.
    void sizeContent();

    // In order of creation; destroyed in reverse.
    std::unique_ptr<DesktopMessageSink> ownMessages_;
    DesktopMessageSink* messages_;
    std::unique_ptr<DesktopShell> ownDesktop_;
    DesktopShell* desktop_;
    std::unique_ptr<FileChooser> ownFiles_;
    FileChooser* files_;

    QScrollArea* scroller_ = nullptr;
    QWidget* client_ = nullptr;
    QMenu* fileMenu_ = nullptr;
    QAction* openAction_ = nullptr;
    QAction* saveAction_ = nullptr;
    QAction* saveAsAction_ = nullptr;
    QAction* descriptionAction_ = nullptr;
    QAction* pdfAction_ = nullptr;
    QMenu* calculationMenu_ = nullptr;
    QAction* calculateAction_ = nullptr;
    QAction* printAction_ = nullptr;
    DescriptionDialog* descriptionDialog_ = nullptr;
    QSize wantedOuterSize_;
    ResultsPlace resultsPlace_ = ResultsPlace::Below;
    QWidget* growthPicture_ = nullptr;
    bool growthPictureDue_ = false;
    QUrl siteUrl_;
    QAction* helpAction_ = nullptr;
    QAction* licenceAction_ = nullptr;
    QAction* spanTableAction_ = nullptr;
    QAction* supportLayoutAction_ = nullptr;
    QTabBar* tabBar_ = nullptr;
    QFrame* tabArea_ = nullptr;
    SiteButton* siteButton_ = nullptr;
    QPushButton* calculateButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    GradientProgressBar* progressBar_ = nullptr;

    std::unique_ptr<InformationWindow> helpWindow_;
    std::unique_ptr<InformationWindow> licenceWindow_;
    std::unique_ptr<SpanTableWindow> spanTableWindow_;
    std::unique_ptr<SupportLayoutWindow> supportLayoutWindow_;
    std::unique_ptr<WindowGrowth> growth_;
    QTimer growthTimer_;
    std::unique_ptr<ProgramModel> program_;
    std::unique_ptr<CoefficientsPage> coefficientsPage_;
    std::unique_ptr<ResultsGroup> resultsGroup_;
    CalculationNotes* notes_ = nullptr; // owned by the client area
    std::unique_ptr<ReportRun> report_;
    std::unique_ptr<ReportSequencer> reportSequencer_;
    std::unique_ptr<InputDataPage> inputDataPage_;
    std::unique_ptr<SupportPage> supportPage_;
    std::array<Page*, 3> pages_{};

    QString filePath_;
    QString lastFolder_;
    CalculationDescription description_;
    CalculationDocument savedDocument_; // what filePath_ holds, or the start state
};

} // namespace proletnik
