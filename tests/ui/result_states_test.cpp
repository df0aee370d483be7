// What the window shows, asks and prints for each kind of input, on a first calculation and
// after a good one: a result on screen or on the sheet always belongs to the inputs on screen.

#include "window_fixture.h"

#include <QSignalSpy>

#include "report/report_sequencer.h"
#include "report/windows1251.h"
#include "ui/input_data_page.h"
#include "ui/look.h"
#include "ui/results_group.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace proletnik;

namespace {

const std::string general = "Проверьте правильность исходных данных!";
const QString notCalculated = QStringLiteral("не рассчитано");

// The sheet's line of one quantity: its name cell, then its value cell.
QString sheetRow(const char* name, const QString& value) {
    return QStringLiteral(">%1</td><td align=\"center\">%2<").arg(QString::fromUtf8(name), value);
}
QString spanRow(const char* name, const QString& value) {
    return QStringLiteral(">%1</td><td align=\"center\"><b>%2</b>")
        .arg(QString::fromUtf8(name), value);
}

class ResultStatesTest : public WindowTest {
protected:
    // Prints as the user does and gives the sheet's text.
    QString print() {
        QFile::remove(window->report().documentPath());
        finishGrowth(); // the print button comes into view
        QTest::mouseClick(window->printButton(), Qt::LeftButton);
        for (int tick = 0; tick < 4 * ReportRun::TicksPerPhase; ++tick)
            window->reportSequencer().tick();
        QFile file(window->report().documentPath());
        if (!file.open(QIODevice::ReadOnly)) return {};
        return QString::fromStdString(fromWindows1251(file.readAll().toStdString()));
    }

    std::set<int> emptyRows() const {
        std::set<int> rows;
        for (int row = 0; row < ResultCount; ++row)
            if (window->resultsGroup()->valueField(row)->text().isEmpty()) rows.insert(row);
        return rows;
    }
    std::set<int> framedRows() const {
        std::set<int> rows;
        for (int row = 0; row < ResultCount; ++row)
            if (window->resultsGroup()->isMarkedNotCalculated(row)) {
                rows.insert(row);
                EXPECT_EQ(window->resultsGroup()->valueField(row)->toolTip(),
                          QString::fromUtf8(ResultsGroup::NotCalculatedTip))
                    << row;
            }
        return rows;
    }
    std::set<Parameter> markedFields() const {
        std::set<Parameter> marked;
        for (const auto& info : ParameterTable)
            if (window->parameterEdit(info.id)->isMarkedMissing()) {
                marked.insert(info.id);
                EXPECT_TRUE(look::hasAlertFrame(window->parameterEdit(info.id)));
            }
        return marked;
    }
};

constexpr int row(Result result) {
    return static_cast<int>(result);
}

TEST_F(ResultStatesTest, EachSituationOnAFirstRunAndAfterAGoodOne) {
    struct Case {
        const char* what;
        std::vector<std::pair<Parameter, QString>> texts;
        std::vector<std::string> boxes;
        std::set<int> empty; // the rows without a value, framed in red
        std::set<Parameter> marked;
        std::vector<QString> sheet; // texts the sheet must hold
    };
    const auto allRows = std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Case cases[] = {
        {"defaults", {}, {}, {}, {}, {sheetRow("Толщина стенки газопровода", "0.0032")}},
        {"D 0.108 and t 0",
         {{Parameter::OuterDiameter, "0.108"}, {Parameter::WallThickness, "0"}},
         {"Значение поля «Толщина стенки газопровода» не может быть равно нулю. Расчет не "
          "выполнен."},
         allRows,
         {},
         {sheetRow("Наружный диаметр газопровода", "0.108"),
          sheetRow("Толщина стенки газопровода", "0"),
          spanRow("Максимальный пролёт газопровода (статический плюс ветровая нагрузка)",
                  notCalculated),
          spanRow("Максимальный пролёт газопровода, на крайних опорах", notCalculated)}},
        {"a wall thicker than the radius",
         {{Parameter::WallThickness, "0.05"}},
         {"Значение поля «Толщина стенки газопровода» должно быть меньше половины наружного "
          "диаметра газопровода. Расчет не выполнен."},
         allRows,
         {},
         {sheetRow("Толщина стенки газопровода", "0.05")}},
        {"a negative pressure",
         {{Parameter::OperatingPressure, "-0.003"}},
         {"Значение поля «Рабочее давление в газопроводе» не может быть отрицательным. Расчет "
          "не выполнен."},
         allRows,
         {},
         {}},
        {"no material factor",
         {{Parameter::MaterialReliabilityFactor, "0"}},
         {general},
         {row(Result::DesignResistance), row(Result::SpanStrength)},
         {},
         {sheetRow("Расчётное сопротивление материала труб", notCalculated),
          spanRow("Максимальный пролёт газопровода (статический плюс ветровая нагрузка)",
                  notCalculated)}},
        {"snow load 700e",
         {{Parameter::SnowLoad, "700e"}},
         {"В поле «Нормативная снеговая нагрузка» нет законченного числа. Результаты, которым "
          "нужно это значение, не рассчитаны."},
         {row(Result::SnowWeight), row(Result::TotalDesignLoad), row(Result::SpanStrength),
          row(Result::SpanCondensate), row(Result::SpanEnd)},
         {Parameter::SnowLoad},
         {sheetRow("Нормативная снеговая нагрузка", QStringLiteral("не задано")),
          sheetRow("Вес снега на единицу длины газопровода", notCalculated)}},
        {"two unfinished fields",
         {{Parameter::WallThickness, "-"}, {Parameter::SlopeFactor, "1e+"}},
         {"В полях «Толщина стенки газопровода», «Коэффициент уклона газопровода» нет "
          "законченного числа. Результаты, которым нужны эти значения, не рассчитаны."},
         {row(Result::PipeWeight), row(Result::GasWeight), row(Result::TotalDesignLoad),
          row(Result::SpanStrength), row(Result::SpanCondensate), row(Result::SpanEnd)},
         {Parameter::WallThickness, Parameter::SlopeFactor},
         {sheetRow("Толщина стенки газопровода", QStringLiteral("не задано")),
          QStringLiteral("Коэффициент уклона газопровода введён вручную")}},
        {"12 MPa",
         {{Parameter::OperatingPressure, "12"}},
         {PressureStrengthText},
         {row(Result::SpanStrength)},
         {},
         {spanRow("Максимальный пролёт газопровода (статический плюс ветровая нагрузка)",
                  notCalculated)}},
        {"no soil factor",
         {{Parameter::SoilConditionFactor, "0"}},
         {general, general},
         {row(Result::SpanStrength), row(Result::SpanCondensate), row(Result::SpanEnd)},
         {},
         {}},
    };
    for (const auto& c : cases) {
        for (const bool afterAGoodRun : {false, true}) {
            SCOPED_TRACE(std::string(c.what) + (afterAGoodRun ? ", after a good run" : ", first"));
            window = std::make_unique<MainWindow>(&messages, &desktop);
            SetUp();
            if (afterAGoodRun) {
                window->calculate();
                ASSERT_TRUE(emptyRows().empty());
            }
            messages.messages.clear();
            for (const auto& [parameter, text] : c.texts)
                retype(parameter, text);
            window->calculate();

            std::vector<std::string> boxes;
            for (const auto& box : messages.messages) {
                boxes.push_back(box.text);
                EXPECT_EQ(box.caption, "ОШИБКА!!!");
            }
            EXPECT_EQ(boxes, c.boxes);
            EXPECT_EQ(emptyRows(), c.empty);
            EXPECT_EQ(framedRows(), c.empty);
            EXPECT_EQ(markedFields(), c.marked);
            EXPECT_FALSE(window->resultsGroup()->isOutOfDate());

            const QString sheet = print();
            ASSERT_FALSE(sheet.isEmpty());
            // Without both the strength and the condensate span the closing section has no
            // accepted spans either: its two values and its governing condition.
            const bool noAcceptedSpan =
                window->model().results().value(Result::SpanStrength) == std::nullopt ||
                window->model().results().value(Result::SpanCondensate) == std::nullopt;
            const qsizetype working = sheet.indexOf(QStringLiteral("Ход расчёта"));
            ASSERT_GT(working, 0);
            EXPECT_EQ(sheet.left(working).count(notCalculated),
                      static_cast<qsizetype>(c.empty.size()) + (noAcceptedSpan ? 3 : 0));
            // The working says it once for each step without a value, the accepted spans among
            // them.
            EXPECT_EQ(sheet.mid(working).count(notCalculated),
                      static_cast<qsizetype>(c.empty.size()) + (noAcceptedSpan ? 2 : 0));
            for (const QString& text : c.sheet)
                EXPECT_TRUE(sheet.contains(text)) << text.toStdString();
            // Every value shown is the one printed.
            for (int r = 0; r < ResultCount; ++r) {
                const QString shown = window->resultsGroup()->valueField(r)->text();
                if (shown.isEmpty()) continue;
                EXPECT_TRUE(sheet.contains(QStringLiteral(">%1<").arg(shown)) ||
                            sheet.contains(QStringLiteral("<b>%1</b>").arg(shown)))
                    << r;
            }
        }
    }
}

TEST_F(ResultStatesTest, AFieldStaysMarkedUntilItsTextIsANumberAgain) {
    retype(Parameter::SnowLoad, QStringLiteral("700e"));
    window->calculate();
    ParameterEdit* snow = edit(Parameter::SnowLoad);
    ASSERT_TRUE(snow->isMarkedMissing());
    EXPECT_EQ(snow->toolTip(), QString::fromUtf8(ParameterEdit::MissingTip));
    type(snow, QStringLiteral("-")); // "700e-": still unfinished
    EXPECT_TRUE(snow->isMarkedMissing());
    type(snow, QStringLiteral("1")); // "700e-1": a number
    EXPECT_FALSE(snow->isMarkedMissing());
    EXPECT_FALSE(look::hasAlertFrame(snow));
    EXPECT_TRUE(snow->toolTip().isEmpty());
    // Unfinished again, but no calculation has said so yet.
    type(snow, QStringLiteral("e"));
    EXPECT_FALSE(snow->isMarkedMissing());
    messages.messages.clear();
    QTest::keyClick(snow, Qt::Key_Backspace);
    QTest::keyClick(snow, Qt::Key_Backspace);
    QTest::keyClick(snow, Qt::Key_Backspace);
    window->calculate();
    EXPECT_TRUE(messages.messages.empty());
    EXPECT_TRUE(emptyRows().empty());
    EXPECT_TRUE(framedRows().empty());
}

TEST_F(ResultStatesTest, ResultsAreGreyedFromAChangeUntilTheNextCalculation) {
    ResultsGroup* results = window->resultsGroup();
    retype(Parameter::SnowLoad, QStringLiteral("800"));
    EXPECT_FALSE(results->isOutOfDate()) << "nothing calculated, nothing out of date";

    window->calculate();
    const QColor current = results->valueField(0)->palette().color(QPalette::Base);
    EXPECT_EQ(current, look::lightBlue);

    // Each kind of accepted change: typing, an unfinished text, an emptied field, a selector.
    const std::vector<std::function<void()>> changes = {
        [&] { type(edit(Parameter::OuterDiameter), QStringLiteral("1")); },
        [&] { retype(Parameter::WindPressure, QStringLiteral("3e")); },
        [&] {
            edit(Parameter::YieldStrength)->selectAll();
            QTest::keyClick(edit(Parameter::YieldStrength), Qt::Key_Backspace);
        },
        [&] { window->inputDataPage()->slopeSelector()->activated(4); },
        [&] { window->inputDataPage()->terrainSelector()->activated(0); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        window->calculate();
        ASSERT_FALSE(results->isOutOfDate());
        changes[i]();
        EXPECT_TRUE(results->isOutOfDate()) << "change " << i;
        for (int r = 0; r < ResultCount; ++r)
            EXPECT_NE(results->valueField(r)->palette().color(QPalette::Base),
                      r >= row(Result::SpanStrength) ? look::activeCaption : look::lightBlue)
                << "change " << i << ", row " << r;
    }
    // A keystroke that cannot lead to a number changes nothing.
    retype(Parameter::WindPressure, QStringLiteral("300"));
    window->calculate();
    type(edit(Parameter::WindPressure), QStringLiteral("x"));
    EXPECT_FALSE(results->isOutOfDate());
    window->inputDataPage()->slopeSelector()->activated(window->model().selectors().slopeIndex());
    EXPECT_FALSE(results->isOutOfDate()) << "the entry already shown is no change";
}

// Print after an input changed asks, and each answer does what it says: calculate again and
// print the new calculation, print the last calculation (its inputs and results belong
// together, not the inputs typed since), or print nothing.
TEST_F(ResultStatesTest, PrintAfterAChangeAsksAndDoesWhatTheAnswerSays) {
    const char* const strengthSpan =
        "Максимальный пролёт газопровода (статический плюс ветровая нагрузка)";
    struct Case {
        const char* name;
        std::size_t answer;
        const char* diameter; // on the sheet; none: no sheet
        bool calculatesAgain;
    };
    const Case cases[] = {
        {"Пересчитать и напечатать", 0, "0.108", true},
        {"Напечатать прежний расчёт", 1, "0.089", false},
        {"Отмена", 2, nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        retype(Parameter::OuterDiameter, QStringLiteral("0.089"));
        window->calculate();
        const QString before =
            window->resultsGroup()->valueField(row(Result::SpanStrength))->text();
        // Nothing asked while the results on show are those of the inputs.
        messages.messages.clear();
        ASSERT_FALSE(print().isEmpty());
        EXPECT_TRUE(messages.messages.empty());

        retype(Parameter::OuterDiameter, QStringLiteral("0.108"));
        ASSERT_TRUE(window->resultsGroup()->isOutOfDate());
        QSignalSpy calculated(window.get(), &MainWindow::calculated);
        messages.askAnswers = {c.answer};
        messages.offeredAnswers.clear();
        const QString sheet = print();
        ASSERT_EQ(messages.offeredAnswers.size(), 1u);
        EXPECT_EQ(messages.offeredAnswers[0],
                  (std::vector<std::string>{"Пересчитать и напечатать", "Напечатать прежний расчёт",
                                            "Отмена"}));
        EXPECT_EQ(messages.messages.back().text,
                  "Исходные данные изменены после расчёта. Пересчитать и напечатать?");
        EXPECT_EQ(calculated.count(), c.calculatesAgain ? 1 : 0);
        EXPECT_EQ(window->resultsGroup()->isOutOfDate(), !c.calculatesAgain);
        if (!c.diameter) {
            EXPECT_TRUE(sheet.isEmpty());
            continue;
        }
        EXPECT_TRUE(sheet.contains(sheetRow("Наружный диаметр газопровода", c.diameter)));
        const QString shown = window->resultsGroup()->valueField(row(Result::SpanStrength))->text();
        EXPECT_EQ(shown != before, c.calculatesAgain);
        EXPECT_TRUE(sheet.contains(spanRow(strengthSpan, shown)));
        EXPECT_EQ(sheet.count(notCalculated), 0);
    }
}

// The frame is drawn: red round the field, the field's own colour within.
TEST_F(ResultStatesTest, TheRedFrameIsDrawnRoundTheFieldsOwnColour) {
    retype(Parameter::SnowLoad, QStringLiteral("-"));
    window->calculate();
    for (QWidget* field :
         {static_cast<QWidget*>(edit(Parameter::SnowLoad)),
          static_cast<QWidget*>(window->resultsGroup()->valueField(row(Result::SnowWeight))),
          static_cast<QWidget*>(window->resultsGroup()->valueField(row(Result::SpanEnd)))}) {
        const QImage image = field->grab().toImage();
        EXPECT_EQ(QColor(image.pixel(0, image.height() / 2)), look::alertRed);
        EXPECT_EQ(QColor(image.pixel(image.width() - 4, image.height() / 2)),
                  field->palette().color(QPalette::Base));
    }
}

} // namespace
