// The accepted spans on screen: the two framed rows under the ten results, the governing
// condition, and the formulas' end span struck through where it is larger than the accepted one.

#include "window_fixture.h"

#include "ui/results_group.h"

#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QProcess>

namespace proletnik {
namespace {

class AcceptedSpansTest : public WindowTest {
protected:
    ResultsGroup* group() const { return window->resultsGroup(); }

    static void pick(QComboBox* selector, int index) {
        selector->setCurrentIndex(index);
        emit selector->activated(index);
    }

    // A 219 x 6 pipe at 0.6 MPa, slope 0.005, open terrain: strength governs, and the
    // formulas' end span (0.8 of the condensate span) is larger than the strength span.
    void enterPipe219() {
        retype(Parameter::OuterDiameter, QStringLiteral("0.219"));
        retype(Parameter::WallThickness, QStringLiteral("0.006"));
        retype(Parameter::OperatingPressure, QStringLiteral("0.6"));
        pick(window->inputDataPage()->slopeSelector(), 5);
        pick(window->inputDataPage()->terrainSelector(), 0);
    }

    // What `proletnik calc` prints for the same inputs.
    static QString commandLineText() {
        QProcess process;
        process.start(QStringLiteral(PROLETNIK_BINARY),
                      {QStringLiteral("calc"), QStringLiteral("--set"),
                       QStringLiteral("OuterDiameter=0.219"), QStringLiteral("--set"),
                       QStringLiteral("WallThickness=0.006"), QStringLiteral("--set"),
                       QStringLiteral("OperatingPressure=0.6"), QStringLiteral("--slope"),
                       QStringLiteral("5"), QStringLiteral("--terrain"), QStringLiteral("0")});
        EXPECT_TRUE(process.waitForFinished(30000));
        QString text = QString::fromUtf8(process.readAllStandardOutput());
        text.remove(QLatin1Char('\r'));
        return text;
    }
};

TEST_F(AcceptedSpansTest, TheCopiedLinesAreTheCommandLinesWithTheAcceptedSpans) {
    enterPipe219();
    window->calculate();
    group()->copyResults();
    const QString copied = QGuiApplication::clipboard()->text();
    // The command line's lines of the results, before what it says of them, cell for cell (the
    // command line adds a remark to a line here and there).
    const QStringList printed = commandLineText().split(QLatin1Char('\n'));
    const QStringList copiedLines = copied.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(printed.size(), copiedLines.size());
    for (qsizetype i = 0; i < copiedLines.size(); ++i) {
        const QStringList cells = copiedLines[i].split(QLatin1Char('\t'));
        EXPECT_EQ(printed[i].split(QLatin1Char('\t')).mid(0, cells.size()), cells) << i;
    }
    const QStringList lines = copied.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 13);
    EXPECT_EQ(lines[10], "Принятый пролёт между промежуточными опорами\t16.0943252371938\tм");
    EXPECT_EQ(lines[11], "Принятый крайний пролёт\t12.8754601897551\tм");
    EXPECT_EQ(lines[12], "Определяющее условие\tпрочность (статический плюс ветровая нагрузка)");
}

TEST_F(AcceptedSpansTest, TheAnswerRowsAreFramedWithTheGoverningCondition) {
    enterPipe219();
    window->calculate();
    struct Row {
        int row;
        const char* caption;
        const char* value;
    };
    for (const Row& r :
         {Row{ResultsGroup::AcceptedSpanRow, "Принятый пролёт между промежуточными опорами",
              "16.0943252371938"},
          Row{ResultsGroup::AcceptedEndSpanRow, "Принятый крайний пролёт", "12.8754601897551"}}) {
        EXPECT_EQ(group()->captionLabel(r.row)->text(), r.caption);
        EXPECT_TRUE(group()->captionLabel(r.row)->font().bold());
        EXPECT_EQ(group()->valueField(r.row)->text(), r.value);
        EXPECT_EQ(group()->valueField(r.row)->toolTip(), QString::fromUtf8(r.value) + " м");
        EXPECT_EQ(group()->unitLabel(r.row)->text(), "м");
        // Inside the frame, as the caption is, and below the ten results.
        const QRect frame = group()->answerFrame()->geometry();
        EXPECT_TRUE(frame.contains(group()->valueField(r.row)->geometry())) << r.row;
        EXPECT_TRUE(frame.contains(group()->captionLabel(r.row)->geometry())) << r.row;
        EXPECT_GT(group()->valueField(r.row)->y(), group()->valueField(9)->geometry().bottom());
    }
    EXPECT_TRUE(group()->answerFrame()->geometry().contains(group()->governingLabel()->geometry()));
    EXPECT_EQ(group()->governingLabel()->text(),
              "Определяющее условие: прочность (статический плюс ветровая нагрузка)");
}

TEST_F(AcceptedSpansTest, ALargerEndSpanOfTheFormulasIsStruckThrough) {
    enterPipe219();
    window->calculate();
    QLineEdit* end = group()->valueField(static_cast<int>(Result::SpanEnd));
    EXPECT_EQ(end->text(), "17.8812137050587") << "the formulas' value is kept";
    EXPECT_TRUE(group()->isEndSpanOverruled());
    EXPECT_TRUE(end->font().strikeOut());
    EXPECT_EQ(end->toolTip(), "больше принятого крайнего пролёта — принимайте 12.8754601897551 м");

    // With the defaults the condensate span governs and the two end spans agree.
    window.reset();
    window = std::make_unique<MainWindow>(&messages, &desktop, &files);
    window->show();
    window->calculate();
    end = group()->valueField(static_cast<int>(Result::SpanEnd));
    EXPECT_FALSE(group()->isEndSpanOverruled());
    EXPECT_FALSE(end->font().strikeOut());
    EXPECT_EQ(end->toolTip(), "5.19589342546681 м");
}

// The three span rows tell the accepted spans on hover; the other rows say nothing of them.
TEST_F(WindowTest, TheSpanRowsTellTheAcceptedSpans) {
    EXPECT_TRUE(window->resultsGroup()->acceptedSpansText().isEmpty());
    window->calculate();
    const QString expected =
        QStringLiteral("Принятый пролёт между промежуточными опорами: 6.49486678183351 м\n"
                       "Принятый крайний пролёт: 5.19589342546681 м\n"
                       "Определяющее условие: образование конденсата");
    EXPECT_EQ(window->resultsGroup()->acceptedSpansText(), expected);
    for (int row = 0; row < ResultCount; ++row) {
        const bool span = row >= static_cast<int>(Result::SpanStrength);
        EXPECT_EQ(window->resultsGroup()->captionLabel(row)->toolTip(), span ? expected : QString())
            << row;
        EXPECT_EQ(window->resultsGroup()->unitLabel(row)->toolTip(), span ? expected : QString())
            << row;
    }

    // Without a strength span there is nothing to accept.
    retype(Parameter::WallThickness, QStringLiteral("0"));
    window->calculate();
    EXPECT_EQ(window->resultsGroup()->captionLabel(static_cast<int>(Result::SpanEnd))->toolTip(),
              QStringLiteral("Принятый пролёт между промежуточными опорами: не рассчитано\n"
                             "Принятый крайний пролёт: не рассчитано\n"
                             "Определяющее условие: не рассчитано"));
    EXPECT_TRUE(window->resultsGroup()->isMarkedNotCalculated(ResultsGroup::AcceptedSpanRow));
    EXPECT_EQ(window->resultsGroup()->governingLabel()->text(),
              "Определяющее условие: не рассчитано");
}

} // namespace
} // namespace proletnik
