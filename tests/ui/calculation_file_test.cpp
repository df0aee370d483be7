// The menu «Файл» on the real window: calculation files saved and opened through the file
// dialogs' seam, the description, the caption, and the questions before unsaved work is lost.

#include "file_bytes.h"
#include "window_fixture.h"

#include "calc/calculation_document.h"
#include "calc/shared_values.h"
#include "calc/span_formula.h"
#include "report/report_sequencer.h"
#include "report/windows1251.h"
#include "ui/description_dialog.h"
#include "ui/results_group.h"

#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

using namespace proletnik;

namespace {

using proletnik::testing::readBytes;
using proletnik::testing::writeBytes;

const QString programCaption = QStringLiteral("Пролетник. Версия 1.2");
const QString examplePath = QStringLiteral(PROLETNIK_SOURCE_DIR "/docs/examples/pipe.prl");

class CalculationFileTest : public WindowTest {
protected:
    QString text(Parameter parameter) const { return edit(parameter)->text(); }
    QString inDir(const char* name) const { return dir.filePath(QString::fromUtf8(name)); }
    std::vector<QString> questions() const {
        std::vector<QString> asked;
        for (const auto& m : messages.messages)
            if (m.icon == MessageIcon::Question) asked.push_back(QString::fromStdString(m.text));
        return asked;
    }

    QTemporaryDir dir;
};

TEST_F(CalculationFileTest, TheCaptionNamesTheFileAndMarksUnsavedChanges) {
    EXPECT_EQ(window->windowTitle(), programCaption);
    EXPECT_FALSE(window->isModified());

    retype(Parameter::OuterDiameter, QStringLiteral("0.108"));
    EXPECT_TRUE(window->isModified());
    EXPECT_EQ(window->windowTitle(), programCaption + " — новый расчёт*");
    retype(Parameter::OuterDiameter, QStringLiteral("0.089"));
    EXPECT_FALSE(window->isModified()) << "typed back to what it was";
    EXPECT_EQ(window->windowTitle(), programCaption);

    window->inputDataPage()->slopeSelector()->activated(4);
    EXPECT_EQ(window->windowTitle(), programCaption + " — новый расчёт*") << "a slope picked";

    files.answers = {inDir("участок")};
    window->saveAction()->trigger();
    EXPECT_EQ(files.asked, std::vector<QString>{"Сохранить расчёт"})
        << "a calculation without a file asks where to save it";
    EXPECT_EQ(window->filePath(), inDir("участок.prl")) << "the extension is added";
    EXPECT_EQ(window->windowTitle(), programCaption + " — участок.prl");

    retype(Parameter::SnowLoad, QStringLiteral("900"));
    EXPECT_EQ(window->windowTitle(), programCaption + " — участок.prl*");
    window->saveAction()->trigger();
    EXPECT_EQ(files.asked.size(), 1u) << "a file already named is saved without asking";
    EXPECT_EQ(window->windowTitle(), programCaption + " — участок.prl");
    EXPECT_TRUE(readBytes(inDir("участок.prl")).contains("\"SnowLoad\": \"900\""));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(CalculationFileTest, OpeningSetsTheFieldsAsIfTyped) {
    retype(Parameter::OuterDiameter, QStringLiteral("0.5"));
    window->calculate();
    finishGrowth();
    messages.saveAnswers = {SaveChoice::Discard};

    ASSERT_TRUE(window->openFile(examplePath));
    EXPECT_EQ(questions().size(), 1u) << "asked about the unsaved diameter first";
    EXPECT_EQ(text(Parameter::OuterDiameter), "0.159");
    EXPECT_EQ(text(Parameter::WallThickness), "0.0045");
    EXPECT_EQ(text(Parameter::SnowLoad), "1000");
    EXPECT_EQ(text(Parameter::SlopeFactor), "1.72");
    EXPECT_EQ(text(Parameter::TerrainFactor), "0.75") << "the terrain fill ran";
    EXPECT_EQ(text(Parameter::WindPulsationFactor), "0.85");
    EXPECT_EQ(window->inputDataPage()->terrainSelector()->currentIndex(), 0);
    EXPECT_EQ(window->inputDataPage()->slopeSelector()->currentIndex(), 3);
    EXPECT_EQ(window->sharedValues().readReal("диаметр"), 0.159) << "published as typed";
    EXPECT_EQ(window->description().author, "Иванов И. И.");
    // No results of the earlier inputs beside the file's, and nothing blamed on the file: the
    // empty results look neutral until the file's are calculated, and there is nothing to print.
    for (int row = 0; row < ResultsGroup::RowCount; ++row) {
        const QLineEdit* field = window->resultsGroup()->valueField(row);
        EXPECT_TRUE(field->text().isEmpty()) << row;
        EXPECT_FALSE(window->resultsGroup()->isMarkedNotCalculated(row)) << row;
        EXPECT_EQ(field->toolTip(), "ещё не рассчитано") << row;
    }
    EXPECT_FALSE(window->resultsGroup()->isOutOfDate());
    EXPECT_FALSE(window->printButton()->isEnabled());
    EXPECT_FALSE(window->isModified());
    EXPECT_EQ(window->windowTitle(), programCaption + " — pipe.prl");

    window->calculate();
    finishGrowth();
    EXPECT_EQ(window->resultsGroup()->valueField(7)->text(), "16.5113760693854");
}

// A file its owner made read-only is not replaced, also for an administrator: the box says so
// and «Сохранить как…» asks for another name at once.
TEST_F(CalculationFileTest, AReadOnlyFileIsKeptAndAnotherNameAsked) {
    files.answers = {inDir("own.prl")};
    ASSERT_TRUE(window->saveAs());
    const QByteArray saved = readBytes(inDir("own.prl"));
    ASSERT_TRUE(QFile::setPermissions(inDir("own.prl"), QFileDevice::ReadOwner));
    retype(Parameter::OuterDiameter, QStringLiteral("0.108"));

    files.answers = {inDir("other.prl")};
    EXPECT_TRUE(window->save());
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "Не удалось сохранить расчёт в файл «" +
                  QDir::toNativeSeparators(inDir("own.prl")).toStdString() +
                  "»: файл только для чтения: снимите этот признак или сохраните под другим "
                  "именем");
    EXPECT_TRUE(files.answers.empty()) << "the name was asked";
    EXPECT_EQ(window->filePath(), inDir("other.prl"));
    EXPECT_FALSE(window->isModified());
    EXPECT_EQ(proletnik::testing::comparableMode(QFile::permissions(inDir("own.prl"))),
              proletnik::testing::comparableMode(QFileDevice::ReadOwner));
    QFile::setPermissions(inDir("own.prl"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_EQ(readBytes(inDir("own.prl")), saved);
    EXPECT_TRUE(readBytes(inDir("other.prl")).contains("\"0.108\""));
}

TEST_F(CalculationFileTest, ARefusedFileChangesNothing) {
    retype(Parameter::OuterDiameter, QStringLiteral("0.108"));
    files.answers = {inDir("own.prl")};
    ASSERT_TRUE(window->saveAs());
    QByteArray bytes = readBytes(examplePath);
    bytes.replace("\"slope\": 3", "\"slope\": 11");
    ASSERT_TRUE(writeBytes(inDir("bad.prl"), bytes));

    EXPECT_FALSE(window->openFile(inDir("bad.prl")));
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].text,
              "Не удалось открыть расчёт «" +
                  QDir::toNativeSeparators(inDir("bad.prl")).toStdString() +
                  "»: ключ «slope»: строки 11 в списке нет (строки от 0 до 10)");
    EXPECT_EQ(messages.messages[0].caption, "ОШИБКА!!!");
    EXPECT_EQ(text(Parameter::OuterDiameter), "0.108");
    EXPECT_EQ(text(Parameter::WallThickness), "0.0032") << "nothing of the file applied";
    EXPECT_EQ(window->filePath(), inDir("own.prl"));
    EXPECT_FALSE(window->isModified());
}

TEST_F(CalculationFileTest, UnsavedChangesAreAskedAboutBeforeTheyAreLost) {
    struct Case {
        const char* name;
        std::vector<SaveChoice> answers;
        std::vector<QString> fileAnswers;
        bool proceeds;
        bool saved;
    };
    const Case cases[] = {
        {"cancel", {SaveChoice::Cancel}, {}, false, false},
        {"discard", {SaveChoice::Discard}, {}, true, false},
        {"save", {SaveChoice::Save}, {QStringLiteral("saved.prl")}, true, true},
        {"save, then the file dialog cancelled", {SaveChoice::Save}, {}, false, false},
    };
    enum class Way { Closing, OpeningByName, OpeningFromTheMenu };
    for (const Case& c : cases) {
        for (const Way way : {Way::Closing, Way::OpeningByName, Way::OpeningFromTheMenu}) {
            const bool closing = way == Way::Closing;
            SCOPED_TRACE(std::string(c.name) + (closing                     ? ", closing"
                                                : way == Way::OpeningByName ? ", opening another"
                                                                            : ", «Открыть…»"));
            QTemporaryDir scratch;
            window = std::make_unique<MainWindow>(&messages, &desktop, &files);
            window->show();
            messages.messages.clear();
            messages.saveAnswers = c.answers;
            files.answers.clear();
            for (const QString& name : c.fileAnswers)
                files.answers.push_back(scratch.filePath(name));
            if (way == Way::OpeningFromTheMenu && c.proceeds) files.answers.push_back(examplePath);
            retype(Parameter::WallThickness, QStringLiteral("0.004"));

            const bool proceeded = closing                     ? window->close()
                                   : way == Way::OpeningByName ? window->openFile(examplePath)
                                                               : window->chooseAndOpen();
            // Asked once, however the file is opened.
            EXPECT_EQ(questions(), std::vector<QString>{"Сохранить изменения в расчёте?"});
            EXPECT_EQ(proceeded, c.proceeds);
            EXPECT_EQ(window->isVisible(), !(closing && c.proceeds));
            EXPECT_EQ(QFile::exists(scratch.filePath(QStringLiteral("saved.prl"))), c.saved);
            if (!closing) {
                EXPECT_EQ(text(Parameter::WallThickness), c.proceeds ? "0.0045" : "0.004");
            }
        }
    }

    // Nothing unsaved: nothing asked.
    window = std::make_unique<MainWindow>(&messages, &desktop, &files);
    window->show();
    messages.messages.clear();
    EXPECT_TRUE(window->openFile(examplePath));
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(questions().empty());
}

// The dialogs start beside the current file, else in the folder last used.
TEST_F(CalculationFileTest, TheFileDialogsStartInTheCurrentFilesFolder) {
    files.answers = {inDir("first.prl")};
    ASSERT_TRUE(window->saveAs());
    EXPECT_EQ(files.suggested.back(), QStringLiteral("Расчёт.prl")) << "nothing used yet";
    EXPECT_EQ(window->filePath(), inDir("first.prl"));

    files.answers = {inDir("second.prl")};
    ASSERT_TRUE(window->saveAs());
    EXPECT_EQ(files.suggested.back(), inDir("first.prl")) << "the current file";

    files.answers = {examplePath};
    ASSERT_TRUE(window->chooseAndOpen());
    EXPECT_EQ(files.folders.back(), dir.path()) << "the current file's folder";
    files.answers = {};
    EXPECT_FALSE(window->chooseAndOpen());
    EXPECT_EQ(files.folders.back(), QFileInfo(examplePath).absolutePath());

    // A new window knows no file: it starts where the desktop starts it.
    window = std::make_unique<MainWindow>(&messages, &desktop, &files);
    window->show();
    EXPECT_FALSE(window->chooseAndOpen());
    EXPECT_TRUE(files.folders.back().isEmpty());
}

TEST_F(CalculationFileTest, TheDescriptionIsEditedKeptAndPrinted) {
    window->descriptionAction()->trigger();
    DescriptionDialog* dialog = window->descriptionDialog();
    ASSERT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowTitle(), "Сведения о расчёте");
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(dialog->edit(i)->text().isEmpty()) << "empty by default";
    dialog->edit(0)->setText(QStringLiteral("ГРП <3>"));
    dialog->edit(2)->setText(QStringLiteral("Сидоров С. С."));
    dialog->reject();
    EXPECT_TRUE(window->description().empty()) << "a cancelled dialog changes nothing";

    window->descriptionAction()->trigger();
    EXPECT_TRUE(dialog->edit(0)->text().isEmpty());
    dialog->edit(0)->setText(QStringLiteral("ГРП <3>"));
    dialog->edit(3)->setText(QStringLiteral("Кузнецова Е. В."));
    dialog->accept();
    EXPECT_EQ(window->description().object, "ГРП <3>");
    EXPECT_EQ(window->description().checker, "Кузнецова Е. В.");
    EXPECT_TRUE(window->isModified());

    files.answers = {inDir("d.prl")};
    ASSERT_TRUE(window->save());
    EXPECT_TRUE(readBytes(inDir("d.prl")).contains("\"object\": \"ГРП <3>\""));

    window->calculate();
    finishGrowth();
    QTest::mouseClick(window->printButton(), Qt::LeftButton);
    for (int tick = 0; tick < 4 * ReportRun::TicksPerPhase; ++tick)
        window->reportSequencer().tick();
    const std::string sheet =
        fromWindows1251(readBytes(window->report().documentPath()).toStdString());
    EXPECT_NE(sheet.find("Объект: ГРП &lt;3&gt;"), std::string::npos);
    EXPECT_NE(sheet.find(">Кузнецова Е. В.</td>"), std::string::npos);
}

TEST_F(CalculationFileTest, AFileDroppedOnTheWindowOpens) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(examplePath)});
    QDragEnterEvent enter(QPoint(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(50, 50), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &drop);
    // A dropped file comes as an absolute path, on Windows with its drive.
    EXPECT_EQ(window->filePath(), QFileInfo(examplePath).absoluteFilePath());
    EXPECT_EQ(text(Parameter::OuterDiameter), "0.159");

    QMimeData two;
    two.setUrls({QUrl::fromLocalFile(examplePath), QUrl::fromLocalFile(examplePath)});
    QDragEnterEvent refused(QPoint(50, 50), Qt::CopyAction, &two, Qt::LeftButton, Qt::NoModifier);
    refused.ignore();
    QApplication::sendEvent(window.get(), &refused);
    EXPECT_FALSE(refused.isAccepted()) << "one file at a time";
}

TEST_F(CalculationFileTest, TheSheetIsSavedAsPdfWhereTheUserChoosesAndOpened) {
    ASSERT_TRUE(window->openFile(examplePath));
    window->calculate();
    finishGrowth();
    files.answers = {inDir("лист")};
    window->pdfAction()->trigger();
    EXPECT_EQ(QFileInfo(files.suggested.back()).absoluteFilePath(),
              QFileInfo(QStringLiteral(PROLETNIK_SOURCE_DIR "/docs/examples/pipe.pdf"))
                  .absoluteFilePath())
        << "beside the calculation file, named after it";
    const QString pdf = inDir("лист.pdf");
    EXPECT_TRUE(readBytes(pdf).startsWith("%PDF-"));
    ASSERT_EQ(desktop.opened.size(), 1u);
    EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(pdf));
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_FALSE(QFile::exists(window->report().documentPath())) << "«Печать» wrote nothing";

    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    QProcess process;
    process.start(tool, {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString text = QString::fromUtf8(process.readAllStandardOutput()).simplified();
    for (const char* expected :
         {"Объект: Котельная микрорайона «Северный»", "16.5113760693854", "Иванов И. И."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;

    files.answers.clear();
    EXPECT_FALSE(window->saveSheetPdf()) << "a cancelled dialog writes nothing";
    EXPECT_EQ(desktop.opened.size(), 1u);
}

// What the desktop saves, the command line calculates to the same digits.
TEST_F(CalculationFileTest, TheDesktopsFileGivesTheCommandLineTheSameResults) {
    retype(Parameter::OuterDiameter, QStringLiteral("0.219"));
    retype(Parameter::WallThickness, QStringLiteral("6e-3"));
    retype(Parameter::OperatingPressure, QStringLiteral("0.6"));
    retype(Parameter::WindPressure, QStringLiteral("380"));
    window->inputDataPage()->terrainSelector()->activated(2);
    window->inputDataPage()->slopeSelector()->activated(7);
    window->calculate();
    finishGrowth();
    files.answers = {inDir("round.prl")};
    ASSERT_TRUE(window->saveAs());

    QProcess process;
    process.start(QStringLiteral(PROLETNIK_BINARY),
                  {QStringLiteral("calc"), QStringLiteral("--input"), inDir("round.prl"),
                   QStringLiteral("--format"), QStringLiteral("json")});
    ASSERT_TRUE(process.waitForFinished(30000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QJsonArray results = QJsonDocument::fromJson(process.readAllStandardOutput())
                                   .object()
                                   .value(QStringLiteral("results"))
                                   .toArray();
    ASSERT_EQ(results.size(), ResultCount);
    for (int row = 0; row < ResultCount; ++row) {
        const QString shown = window->resultsGroup()->valueField(row)->text();
        EXPECT_FALSE(shown.isEmpty()) << row;
        EXPECT_EQ(results[row].toObject().value(QStringLiteral("text")).toString(), shown) << row;
    }
}

} // namespace
