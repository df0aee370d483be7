// «Таблица пролётов»: the menu item, the table and chart for the main window's inputs, saving.

#include "window_fixture.h"

#include "ui/desktop_setup.h"

#include "calc/accepted_spans.h"
#include "calc/real_to_text.h"
#include "ui/span_table_model.h"

#include "ui/span_table_window.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QMenuBar>
#include <QPushButton>
#include <QTableView>

#include <set>

using namespace proletnik;

namespace {

QString cell(const SpanTableModel& model, int row, int column) {
    return model.data(model.index(row, column)).toString();
}

int rowOf(const SpanTableModel& model, const QString& diameter) {
    for (int r = 0; r < model.rowCount(); ++r)
        if (cell(model, r, SpanTableModel::columnOf("OuterDiameter")) == diameter) return r;
    ADD_FAILURE() << "no row for " << diameter.toStdString();
    return 0;
}

} // namespace

// Each row is the main window's calculation for that size: typing the size into the main
// window and calculating gives the row's values.
TEST_F(WindowTest, TheSpanTableShowsTheMainWindowsInputsForEachSize) {
    retype(Parameter::SnowLoad, QStringLiteral("1200"));
    window->spanTableAction()->trigger();
    SpanTableWindow* table = window->spanTableWindow();
    ASSERT_TRUE(table->isVisible());
    EXPECT_EQ(table->windowTitle(), QStringLiteral("Таблица пролётов"));
    const SpanTableModel& model = *table->model();
    ASSERT_EQ(model.rowCount(), 13);
    EXPECT_EQ(model.headerData(SpanTableModel::columnOf("AcceptedSpan"), Qt::Horizontal).toString(),
              QStringLiteral("Принятый пролёт, м"));
    EXPECT_EQ(
        model.headerData(SpanTableModel::columnOf("OuterDiameter"), Qt::Horizontal).toString(),
        QStringLiteral("D, м"));
    EXPECT_EQ(model.headerData(SpanTableModel::columnOf("PipeWeight"), Qt::Horizontal).toString(),
              QStringLiteral("Вес трубы, Нм"));

    const int row = rowOf(model, QStringLiteral("0.159"));
    retype(Parameter::OuterDiameter, QStringLiteral("0.159"));
    retype(Parameter::WallThickness, cell(model, row, SpanTableModel::columnOf("WallThickness")));
    window->calculate();
    const ResultSet& results = window->model().results();
    for (int i = 0; i < ResultCount; ++i)
        EXPECT_EQ(cell(model, row, SpanTableModel::columnOf(SpanFormulaTable[std::size_t(i)].name))
                      .toStdString(),
                  RealToText(*results.value(i)))
            << i;
    const AcceptedSpans accepted = acceptedSpans(results);
    EXPECT_EQ(cell(model, row, SpanTableModel::columnOf("AcceptedSpan")).toStdString(),
              RealToText(*accepted.span));
    EXPECT_EQ(cell(model, row, SpanTableModel::columnOf("AcceptedEndSpan")).toStdString(),
              RealToText(*accepted.endSpan));
    EXPECT_EQ(cell(model, row, SpanTableModel::columnOf("Governing")),
              QStringLiteral("образование конденсата"));
    EXPECT_EQ(cell(model, row, SpanTableModel::columnOf("Supports")),
              QStringLiteral("D 159–219 мм (строка Dу 200): 159х4,5, 219х4,5; 219х5,0, 219х5,0"));
    EXPECT_EQ(
        cell(model, rowOf(model, QStringLiteral("0.53")), SpanTableModel::columnOf("Supports")),
        QStringLiteral("вне таблицы опор"));
}

TEST_F(WindowTest, TheOpenSpanTableFollowsEveryChangeAndCalculation) {
    window->spanTableAction()->trigger();
    SpanTableWindow* table = window->spanTableWindow();
    const int row = rowOf(*table->model(), QStringLiteral("0.089"));
    const QString before = cell(*table->model(), row, SpanTableModel::columnOf("AcceptedSpan"));
    const int refreshes = table->refreshCount();

    retype(Parameter::WindPressure, QStringLiteral("600"));
    EXPECT_GT(table->refreshCount(), refreshes);
    EXPECT_NE(cell(*table->model(), row, SpanTableModel::columnOf("AcceptedSpan")), before);

    const int afterTyping = table->refreshCount();
    emit window->inputDataPage()->slopeSelector()->activated(3);
    EXPECT_GT(table->refreshCount(), afterTyping);
    const int afterSlope = table->refreshCount();
    window->calculate();
    EXPECT_GT(table->refreshCount(), afterSlope);
    const QString calculated = cell(*table->model(), row, SpanTableModel::columnOf("AcceptedSpan"));

    // An input without a finished number: every size says so, none shows a span.
    retype(Parameter::WindPressure, QStringLiteral("-"));
    EXPECT_TRUE(cell(*table->model(), row, SpanTableModel::columnOf("AcceptedSpan")).isEmpty());
    const int errorsColumn = SpanTableModel::columnOf("errors");
    const QString errors = cell(*table->model(), row, errorsColumn);
    // Named by the results' captions, as the window shows them, never by the names in code.
    EXPECT_TRUE(errors.startsWith(QStringLiteral("Ветровая нагрузка на газопровод: ")))
        << errors.toStdString();
    const QString tip = table->model()->index(row, errorsColumn).data(Qt::ToolTipRole).toString();
    EXPECT_EQ(tip, errors) << "the tooltip shows the same, whole";
    for (const SpanFormula& formula : SpanFormulaTable)
        EXPECT_FALSE(errors.contains(toQString(formula.name) + QLatin1Char(':')))
            << errors.toStdString();

    // A closed window is brought up to date when it opens again.
    table->close();
    const int closed = table->refreshCount();
    retype(Parameter::WindPressure, QStringLiteral("600"));
    EXPECT_EQ(table->refreshCount(), closed);
    window->spanTableAction()->trigger();
    EXPECT_EQ(cell(*table->model(), row, SpanTableModel::columnOf("AcceptedSpan")), calculated);
}

TEST_F(WindowTest, SaveWritesTheTableOrTheChartByTheExtension) {
    window->spanTableAction()->trigger();
    SpanTableWindow* table = window->spanTableWindow();
    QTemporaryDir dir;

    const QString csv = dir.filePath(QStringLiteral("spans.csv"));
    table->setFileChooser([&] { return csv; });
    QTest::mouseClick(table->saveButton(), Qt::LeftButton);
    QFile csvFile(csv);
    ASSERT_TRUE(csvFile.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csvFile.readAll().split('\n');
    EXPECT_TRUE(lines[0].startsWith("\xEF\xBB\xBFOuterDiameter,WallThickness,PipeWeight"));
    EXPECT_EQ(lines.size(), 1 + 13 + 1); // the header, the sizes, nothing after the last LF
    EXPECT_TRUE(lines[1].startsWith("0.057,0.003,"));

    const QString svg = dir.filePath(QStringLiteral("spans.svg"));
    EXPECT_TRUE(table->saveTo(svg));
    QFile svgFile(svg);
    ASSERT_TRUE(svgFile.open(QIODevice::ReadOnly));
    EXPECT_TRUE(svgFile.readAll().contains("<svg"));
    const QString png = dir.filePath(QStringLiteral("spans.png"));
    EXPECT_TRUE(table->saveTo(png));
    EXPECT_EQ(QImage(png).size(), SpanChart::DefaultSize);
    EXPECT_TRUE(messages.messages.empty());

    EXPECT_FALSE(table->saveTo(dir.filePath(QStringLiteral("spans.txt"))));
    const QString folder = dir.filePath(QStringLiteral("folder.csv"));
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(table->saveTo(folder));
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].caption, "ОШИБКА!!!");
    EXPECT_NE(messages.messages[0].text.find("Не удалось сохранить файл"), std::string::npos);

    // Nothing chosen, nothing saved.
    table->setFileChooser([] { return QString(); });
    QTest::mouseClick(table->saveButton(), Qt::LeftButton);
    EXPECT_EQ(messages.messages.size(), 2u);
}

// The window shows every column of the table once, the spans to lay out first, each headed by
// its title and unit with the full caption on hover.
TEST(SpanTableModelColumns, EveryColumnOfTheTableOnceWithItsTitle) {
    SpanTableModel model;
    std::set<std::string_view> shown;
    bool leading = true;
    for (int section = 0; section < model.columnCount(); ++section) {
        const SpanTableColumn& column = SpanTableModel::column(section);
        EXPECT_TRUE(shown.insert(column.name).second) << column.name;
        EXPECT_EQ(SpanTableModel::columnOf(column.name), section);
        EXPECT_TRUE(leading || !column.leadsInWindow) << column.name << " after the results";
        leading = column.leadsInWindow;
        QString title = QString::fromUtf8(column.title.data(), qsizetype(column.title.size()));
        if (!column.unit.empty())
            title += QStringLiteral(", ") +
                     QString::fromUtf8(column.unit.data(), qsizetype(column.unit.size()));
        EXPECT_EQ(model.headerData(section, Qt::Horizontal).toString(), title);
        EXPECT_EQ(
            model.headerData(section, Qt::Horizontal, Qt::ToolTipRole).toString().toStdString(),
            std::string(column.caption));
    }
    EXPECT_EQ(shown.size(), SpanTableColumns.size());
    EXPECT_EQ(SpanTableModel::column(0).name, "OuterDiameter");
    EXPECT_EQ(SpanTableModel::columnOf("Nothing"), -1);
}
