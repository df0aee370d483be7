// «Раскладка опор»: the menu item, the layout for the main window's inputs, the run's fields,
// the table of supports and saving.

#include "window_fixture.h"

#include "drawing/support_layout_drawing.h"
#include "report/report_sequencer.h"
#include "report/windows1251.h"
#include "ui/support_layout_model.h"
#include "ui/support_layout_window.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

using namespace proletnik;

namespace {

QString cell(const SupportLayoutModel& model, int row, int column) {
    return model.data(model.index(row, column)).toString();
}

// The layout the command line would make for the same inputs.
LayoutAnswer expectedLayout(const MainWindow& window, double length,
                            std::optional<double> range = std::nullopt) {
    return layOutSupports(
        LayoutRequest{length, range},
        SpanTableInputs::capture(window.model().parameters(), window.model().selectors()));
}

} // namespace

TEST_F(WindowTest, TheLayoutItemOpensTheLayoutOfTheMainWindowsInputs) {
    const QList<QAction*> actions = window->calculationMenu()->actions();
    EXPECT_EQ(actions.indexOf(window->supportLayoutAction()),
              actions.indexOf(window->spanTableAction()) + 1);
    EXPECT_EQ(window->supportLayoutAction()->text(), QStringLiteral("Раскладка опор"));
    SupportLayoutWindow* layout = window->supportLayoutWindow();
    EXPECT_FALSE(layout->isVisible());

    window->supportLayoutAction()->trigger();
    ASSERT_TRUE(layout->isVisible());
    EXPECT_EQ(layout->windowTitle(), QStringLiteral("Раскладка опор"));
    EXPECT_EQ(layout->lengthEdit()->text(), QStringLiteral("100"));
    EXPECT_TRUE(layout->temperatureEdit()->text().isEmpty());
    ASSERT_TRUE(layout->answer().layout) << layout->answer().refusal;
    const LayoutAnswer expected = expectedLayout(*window, 100);
    ASSERT_TRUE(expected.layout);
    EXPECT_EQ(layout->answer().layout->middleSpan, expected.layout->middleSpan);

    const SupportLayoutModel& model = *layout->model();
    ASSERT_EQ(model.rowCount(), 17); // 100 m of the default pipe: 16 spans
    EXPECT_EQ(model.headerData(SupportLayoutModel::VerticalColumn, Qt::Horizontal).toString(),
              QStringLiteral("Rв, Н"));
    EXPECT_EQ(cell(model, 0, SupportLayoutModel::PositionColumn), QStringLiteral("0.000"));
    EXPECT_EQ(cell(model, 0, SupportLayoutModel::KindColumn), QStringLiteral("неподвижная"));
    EXPECT_EQ(cell(model, 1, SupportLayoutModel::KindColumn), QStringLiteral("скользящая"));
    EXPECT_EQ(cell(model, 16, SupportLayoutModel::PositionColumn), QStringLiteral("100.000"));
    EXPECT_EQ(cell(model, 16, SupportLayoutModel::KindColumn), QStringLiteral("неподвижная"));
    for (int row = 0; row < model.rowCount(); ++row)
        EXPECT_EQ(cell(model, row, SupportLayoutModel::VerticalColumn).toStdString(),
                  tenthText(expected.layout->supports[static_cast<std::size_t>(row)].vertical))
            << row;
    EXPECT_TRUE(layout->summaryLabel()->text().contains(QStringLiteral("средние пролёты 14 ×")))
        << layout->summaryLabel()->text().toStdString();
    EXPECT_EQ(layout->drawingView()->layout()->supports.size(), 17u);
}

TEST_F(WindowTest, TheOpenLayoutFollowsTheInputsAndItsOwnFields) {
    window->supportLayoutAction()->trigger();
    SupportLayoutWindow* layout = window->supportLayoutWindow();
    const double before = layout->answer().layout->middleSpan;

    retype(Parameter::OuterDiameter, QStringLiteral("0.159"));
    retype(Parameter::WallThickness, QStringLiteral("0.0045"));
    ASSERT_TRUE(layout->answer().layout);
    EXPECT_NE(layout->answer().layout->middleSpan, before);
    EXPECT_EQ(layout->answer().layout->middleSpan, expectedLayout(*window, 100).layout->middleSpan);
    emit window->inputDataPage()->slopeSelector()->activated(5);
    EXPECT_EQ(layout->answer().layout->middleSpan, expectedLayout(*window, 100).layout->middleSpan);

    // The run's own fields: a comma reads as the point, Δt adds the elongation.
    layout->lengthEdit()->setText(QStringLiteral("250,5"));
    ASSERT_TRUE(layout->answer().layout);
    EXPECT_EQ(layout->answer().layout->length, 250.5);
    ASSERT_EQ(layout->answer().layout->warnings.size(), 1u);
    EXPECT_TRUE(layout->summaryLabel()->text().contains(QStringLiteral("Внимание: Длина участка")));
    EXPECT_FALSE(layout->answer().layout->elongation);
    layout->temperatureEdit()->setText(QStringLiteral("60"));
    ASSERT_TRUE(layout->answer().layout->elongation);
    EXPECT_DOUBLE_EQ(*layout->answer().layout->elongation, 1.2e-5 * 250.5 * 60);
    EXPECT_TRUE(layout->summaryLabel()->text().contains(QStringLiteral("при Δt = 60 °C")));

    const struct {
        const char* length;
        const char* temperature;
        const char* reason;
    } refused[] = {
        {"", "", "Введите длину участка"},
        {"сто", "", "Длина участка: «сто» — не число."},
        {"-5", "", "положительным числом метров"},
        {"100", "x", "Перепад температур: «x» — не число."},
        {"100", "-10", "не может быть отрицательным"},
    };
    for (const auto& r : refused) {
        layout->lengthEdit()->setText(QString::fromUtf8(r.length));
        layout->temperatureEdit()->setText(QString::fromUtf8(r.temperature));
        EXPECT_FALSE(layout->answer().layout) << r.length << " " << r.temperature;
        EXPECT_EQ(layout->model()->rowCount(), 0);
        EXPECT_TRUE(layout->summaryLabel()->text().contains(QString::fromUtf8(r.reason)))
            << layout->summaryLabel()->text().toStdString();
    }

    // Without an accepted span the reason is shown instead of a layout.
    layout->lengthEdit()->setText(QStringLiteral("100"));
    layout->temperatureEdit()->clear();
    retype(Parameter::MaterialReliabilityFactor, QStringLiteral("0"));
    EXPECT_FALSE(layout->answer().layout);
    EXPECT_TRUE(layout->summaryLabel()->text().contains(
        QStringLiteral("Раскладка опор не выполнена: нет принятого пролёта")))
        << layout->summaryLabel()->text().toStdString();

    // A closed window is brought up to date when it opens again.
    layout->close();
    retype(Parameter::MaterialReliabilityFactor, QStringLiteral("1.15"));
    window->supportLayoutAction()->trigger();
    EXPECT_TRUE(layout->answer().layout);
}

TEST_F(WindowTest, SaveWritesTheSupportsOrTheDrawingByTheExtension) {
    window->supportLayoutAction()->trigger();
    SupportLayoutWindow* layout = window->supportLayoutWindow();
    layout->lengthEdit()->setText(QStringLiteral("20"));
    QTemporaryDir dir;

    const QString csv = dir.filePath(QStringLiteral("run.csv"));
    layout->setFileChooser([&] { return csv; });
    QTest::mouseClick(layout->saveButton(), Qt::LeftButton);
    QFile csvFile(csv);
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csvFile.readAll().split('\n');
    EXPECT_EQ(lines[0], "\xEF\xBB\xBFSupport,Position,Kind,Vertical,Horizontal");
    EXPECT_EQ(lines.size(), 1 + 5 + 1);
    EXPECT_TRUE(lines[1].startsWith("1,0,fixed,"));
    EXPECT_TRUE(lines[5].startsWith("5,20,fixed,"));

    const QString svg = dir.filePath(QStringLiteral("run.svg"));
    EXPECT_TRUE(layout->saveTo(svg));
    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svgFile.readAll().contains("<svg"));
    const QString png = dir.filePath(QStringLiteral("run.png"));
    EXPECT_TRUE(layout->saveTo(png));
    EXPECT_EQ(QImage(png).size(), SupportLayoutDrawing::DefaultSize);
    EXPECT_TRUE(messages.messages.empty());

    EXPECT_FALSE(layout->saveTo(dir.filePath(QStringLiteral("run.txt"))));
    layout->lengthEdit()->clear();
    EXPECT_FALSE(layout->saveTo(dir.filePath(QStringLiteral("none.csv"))));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("none.csv"))));
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[1].caption, "ОШИБКА!!!");
    EXPECT_NE(messages.messages[1].text.find("раскладки опор нет"), std::string::npos);
}

// While «Раскладка опор» is open, the printed sheet lays out its run from the calculation the
// sheet shows; once it is closed, the sheet is as it was.
TEST_F(WindowTest, WhileTheLayoutIsOpenTheSheetHasItsSection) {
    window->calculate();
    finishGrowth();
    window->supportLayoutAction()->trigger();
    window->supportLayoutWindow()->lengthEdit()->setText(QStringLiteral("20"));

    const auto printed = [this] {
        const std::size_t before = desktop.opened.size();
        QTest::mouseClick(window->printButton(), Qt::LeftButton);
        for (int tick = 0; tick < 4 * ReportRun::TicksPerPhase; ++tick)
            window->reportSequencer().tick();
        EXPECT_EQ(desktop.opened.size(), before + 1);
        QFile file(desktop.opened.back().toLocalFile());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromStdString(fromWindows1251(file.readAll().toStdString()));
    };
    const QString withLayout = printed();
    EXPECT_TRUE(withLayout.contains(QStringLiteral("7. Раскладка опор</h2>")));
    EXPECT_TRUE(withLayout.contains(QStringLiteral("длиной L = 20,000 м")));
    EXPECT_EQ(withLayout.count(QStringLiteral(">скользящая<")), 3);
    EXPECT_TRUE(withLayout.contains(QStringLiteral("<img src=\"data:image/png;base64,")));

    window->supportLayoutWindow()->close();
    const QString without = printed();
    EXPECT_FALSE(without.contains(QStringLiteral("Раскладка опор")));
    EXPECT_TRUE(messages.messages.empty());
}
