// The print command on the real window: the report runs from its timer's ticks,
// drives the progress bar, writes the document and hands it to the desktop once.

#include "file_bytes.h"
#include "window_fixture.h"

#include "report/report_sequencer.h"
#include "report/windows1251.h"
#include "ui/gradient_progress_bar.h"
#include "ui/results_group.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <string>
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

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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

// A sheet of no calculation would say «не рассчитано» everywhere under a signature.
TEST_F(WindowTest, WithoutACalculationThereIsNothingToPrint) {
    EXPECT_FALSE(window->printButton()->isEnabled());
    EXPECT_FALSE(window->printAction()->isEnabled());
    EXPECT_FALSE(window->pdfAction()->isEnabled());
    window->print();
    runReport(*window);
    EXPECT_TRUE(desktop.opened.empty());
    EXPECT_FALSE(QFile::exists(window->report().documentPath()));

    window->calculate();
    EXPECT_TRUE(window->printButton()->isEnabled());
    EXPECT_TRUE(window->printAction()->isEnabled());
    EXPECT_TRUE(window->pdfAction()->isEnabled());
}

class PrintPlaceTest : public WindowTest {
public: // the cases of a table use the helpers too
    void SetUp() override {
        WindowTest::SetUp();
        window->calculate(); // a calculation to print
    }

    QString sheet(const char* name) const { return reportDir.filePath(QString::fromUtf8(name)); }

    // Prints as the user does and lets the run go to its end.
    void print() {
        QTest::mouseClick(window->printButton(), Qt::LeftButton);
        runReport(*window);
    }

    // Writes as the program does, except where `refuses` says a file cannot be written.
    class RefusingWriter : public FileDocumentWriter {
    public:
        std::function<std::optional<DocumentWriteError>(const QString& path)> refuses;
        std::optional<DocumentWriteError> write(const QString& path,
                                                const QByteArray& bytes) override {
            if (auto refusal = refuses(path)) return refusal;
            return FileDocumentWriter::write(path, bytes);
        }
    };
    void
    writeUnless(std::function<std::optional<DocumentWriteError>(const QString& path)> refuses) {
        writer.refuses = std::move(refuses);
        window->report().setWriter(&writer);
    }
    static DocumentWriteError refusal(DocumentWriteError::Kind kind, const QString& path,
                                      const char* reason) {
        return {kind, QDir::toNativeSeparators(path), QString::fromUtf8(reason)};
    }
    // Every sheet written straight into the report folder fails as a folder without access does.
    void refuseTheReportFolder() {
        const QString refused = QDir(reportDir.path()).absolutePath();
        writeUnless([refused](const QString& path) -> std::optional<DocumentWriteError> {
            if (QFileInfo(path).absolutePath() == refused)
                return refusal(DocumentWriteError::Kind::Failed, path, "нет доступа");
            return std::nullopt;
        });
    }

    RefusingWriter writer;

    std::vector<QUrl> openedSince(std::size_t count) const {
        return {desktop.opened.begin() + static_cast<std::ptrdiff_t>(count), desktop.opened.end()};
    }
};

// An editor that has Отчет.doc open keeps showing it; the new sheet goes to the next free
// numbered name, which is opened, and the open document is left as it was.
TEST_F(PrintPlaceTest, ADocumentOpenInAnEditorIsLeftAloneAndTheSheetGoesBesideIt) {
    window->calculate();
    print();
    const QByteArray first = fileBytes(sheet("Отчет.doc"));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_TRUE(proletnik::testing::writeBytes(sheet(".~lock.Отчет.doc#"),
                                               ",user,host,30.12.2026 05:00,user;"));

    retype(Parameter::OuterDiameter, QStringLiteral("0.159"));
    window->calculate();
    print();
    EXPECT_EQ(openedSince(1), std::vector<QUrl>{QUrl::fromLocalFile(sheet("Отчет (2).doc"))});
    EXPECT_EQ(fileBytes(sheet("Отчет.doc")), first);
    EXPECT_TRUE(documentText(sheet("Отчет (2).doc")).contains(QStringLiteral("0.159")));

    // The numbered sheet is open now as well, and an older one of the next number exists.
    ASSERT_TRUE(proletnik::testing::writeBytes(sheet(".~lock.Отчет (2).doc#"), "lock"));
    ASSERT_TRUE(proletnik::testing::writeBytes(sheet("Отчет (3).doc"), "kept"));
    print();
    EXPECT_EQ(openedSince(2), std::vector<QUrl>{QUrl::fromLocalFile(sheet("Отчет (4).doc"))});
    EXPECT_EQ(fileBytes(sheet("Отчет (3).doc")), "kept");

    // Closed in the editor: the sheet has its usual name again.
    ASSERT_TRUE(QFile::remove(sheet(".~lock.Отчет.doc#")));
    print();
    EXPECT_EQ(openedSince(3), std::vector<QUrl>{QUrl::fromLocalFile(sheet("Отчет.doc"))});
    EXPECT_TRUE(documentText(sheet("Отчет.doc")).contains(QStringLiteral("0.159")));
    EXPECT_TRUE(messages.messages.empty());
}

// A document that cannot be replaced (held by the program that shows it, or no file at all)
// is left as it is; the sheet is written beside it under the next free number and opened.
TEST_F(PrintPlaceTest, ADocumentThatCannotBeReplacedIsLeftAloneAndTheSheetGoesBesideIt) {
    struct Held {
        const char* name;
        std::function<void(PrintPlaceTest&)> hold;
        std::function<void(PrintPlaceTest&)> check;
    };
    const Held cases[] = {
        {"held by another program",
         [](PrintPlaceTest& t) {
             ASSERT_TRUE(proletnik::testing::writeBytes(t.sheet("Отчет.doc"), "old sheet"));
             const QString held = t.sheet("Отчет.doc");
             t.writeUnless([held](const QString& path) -> std::optional<DocumentWriteError> {
                 if (path == held)
                     return refusal(DocumentWriteError::Kind::TargetHeld, path,
                                    "файл открыт другой программой или заблокирован");
                 return std::nullopt;
             });
         },
         [](PrintPlaceTest& t) { EXPECT_EQ(fileBytes(t.sheet("Отчет.doc")), "old sheet"); }},
        {"a directory in its place",
         [](PrintPlaceTest& t) {
             ASSERT_TRUE(QDir().mkpath(t.sheet("Отчет.doc")));
             ASSERT_TRUE(proletnik::testing::writeBytes(t.sheet("Отчет.doc/inside.txt"), "kept"));
         },
         [](PrintPlaceTest& t) {
             EXPECT_TRUE(QFileInfo(t.sheet("Отчет.doc")).isDir());
             EXPECT_EQ(fileBytes(t.sheet("Отчет.doc/inside.txt")), "kept");
         }},
    };
    for (const Held& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(reportDir.path()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(reportDir.path()));
        window->report().setWriter(nullptr);
        desktop.opened.clear();
        c.hold(*this);
        print();
        EXPECT_EQ(desktop.opened, std::vector<QUrl>{QUrl::fromLocalFile(sheet("Отчет (2).doc"))});
        EXPECT_TRUE(documentText(sheet("Отчет (2).doc")).contains(QStringLiteral("Пролетник")));
        c.check(*this);
        EXPECT_TRUE(messages.messages.empty());
    }
}

// A folder that takes no file: the box names it in full and offers another; the sheet goes to
// the folder chosen, and so do later ones. Declining leaves nothing written and nothing open.
TEST_F(PrintPlaceTest, AFolderThatTakesNoFileOffersAnother) {
    const QString folder = QDir::toNativeSeparators(reportDir.path());
    refuseTheReportFolder();
    QTemporaryDir other;
    std::vector<std::optional<std::string>> answers = {
        reportDir.path().toStdString(), // the same folder again: offered again
        other.path().toStdString()};
    messages.chooseFolder = [&answers](const std::string&) {
        auto answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    };
    print();
    ASSERT_EQ(messages.messages.size(), 2u);
    for (const auto& message : messages.messages) {
        EXPECT_EQ(message.caption, "ОШИБКА!!!");
        EXPECT_EQ(message.text, "Не удалось сохранить отчет в файл «" +
                                    QDir::toNativeSeparators(sheet("Отчет.doc")).toStdString() +
                                    "»: нет доступа\r\nВыберите другую папку для расчётного "
                                    "листа.");
    }
    EXPECT_EQ(messages.offeredFolders,
              (std::vector<std::string>{folder.toStdString(), folder.toStdString()}));
    const QString chosen = QDir(other.path()).filePath(QStringLiteral("Отчет.doc"));
    EXPECT_EQ(desktop.opened, std::vector<QUrl>{QUrl::fromLocalFile(chosen)});
    EXPECT_TRUE(documentText(chosen).contains(QStringLiteral("Пролетник")));
    EXPECT_TRUE(
        QDir(reportDir.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));

    print(); // straight to the chosen folder
    EXPECT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(openedSince(1), std::vector<QUrl>{QUrl::fromLocalFile(chosen)});

    // Declined, with the file system's own answer (a folder that is gone): nothing is opened,
    // nothing is created, and the box names the folder in full.
    window->report().setWriter(nullptr);
    const QString gone = reportDir.filePath(QStringLiteral("удалена"));
    window->report().setDocumentPath(gone + QStringLiteral("/Отчет.doc"));
    messages.chooseFolder = {};
    print();
    ASSERT_EQ(messages.messages.size(), 3u);
    const std::string& text = messages.messages[2].text;
    EXPECT_NE(text.find("«" + QDir::toNativeSeparators(gone).toStdString() + "» не существует"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("Выберите другую папку"), std::string::npos) << text;
    EXPECT_EQ(messages.offeredFolders.back(), QDir::toNativeSeparators(gone).toStdString());
    EXPECT_EQ(desktop.opened.size(), 2u);
    EXPECT_FALSE(QFileInfo::exists(gone));
}

// The box is modal and dispatches the timers; a print given while it is open starts a new
// run, and the interrupted one writes nothing.
TEST_F(PrintPlaceTest, APrintWhileTheFolderBoxIsOpenStartsOver) {
    refuseTheReportFolder();
    QTemporaryDir other;
    bool printedAgain = false;
    messages.whileShown = [&] {
        if (printedAgain) return;
        printedAgain = true;
        window->report().print();
    };
    messages.chooseFolder = [&other](const std::string&) { return other.path().toStdString(); };
    print();
    EXPECT_TRUE(desktop.opened.empty());
    EXPECT_EQ(messages.messages.size(), 1u);
    runReport(*window);
    EXPECT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(desktop.opened.size(), 1u);
}

// A written sheet that no program opens (none set for its kind, or the launcher failed) is
// not lost in silence: a box says where it was written and offers to open its folder.
TEST_F(WindowTest, AWrittenSheetNoProgramOpensSaysWhereItIs) {
    desktop.refuses = [](const QUrl& url) { return !QFileInfo(url.toLocalFile()).isDir(); };
    window->calculate();
    struct Case {
        const char* name;
        std::function<QString()> write; // gives the path of the written file
        std::size_t answer;
    };
    QTemporaryDir pdfDir;
    const Case cases[] = {
        {"the sheet, its folder opened",
         [&] {
             window->print();
             runReport(*window);
             return window->report().documentPath();
         },
         0},
        {"the sheet, the box closed",
         [&] {
             window->print();
             runReport(*window);
             return window->report().documentPath();
         },
         1},
        {"the PDF, its folder opened",
         [&] {
             files.answers = {pdfDir.filePath(QStringLiteral("лист.pdf"))};
             EXPECT_TRUE(window->saveSheetPdf());
             return pdfDir.filePath(QStringLiteral("лист.pdf"));
         },
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        desktop.opened.clear();
        messages.messages.clear();
        messages.offeredAnswers.clear();
        messages.askAnswers = {c.answer};
        const QString path = QFileInfo(c.write()).absoluteFilePath();
        ASSERT_TRUE(QFile::exists(path));
        ASSERT_EQ(messages.offeredAnswers.size(), 1u);
        EXPECT_EQ(messages.offeredAnswers[0], (std::vector<std::string>{"Открыть папку", "OK"}));
        const QString text = QString::fromStdString(messages.messages.back().text);
        EXPECT_TRUE(text.contains(QDir::toNativeSeparators(path))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Открыть его не удалось"))) << text.toStdString();
        std::vector<QUrl> expected{QUrl::fromLocalFile(path)};
        if (c.answer == 0) expected.push_back(QUrl::fromLocalFile(QFileInfo(path).absolutePath()));
        EXPECT_EQ(desktop.opened, expected);
    }
}
