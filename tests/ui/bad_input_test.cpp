// What a user can throw at the parameter boxes: long pastes, control characters, numbers of a
// thousand digits. A box only ever shows a number, an unfinished one or what it had, and a
// calculation afterwards is the one the shown texts call for, failing steps reported.

#include "window_fixture.h"

#include "calc/result_set.h"
#include "ui/results_group.h"

#include <QClipboard>
#include <QLineEdit>

#include <cmath>
#include <vector>

using namespace proletnik;

namespace {

QString repeated(const char* piece, int times) {
    return QString::fromUtf8(piece).repeated(times);
}

// Pastes as the user does: the clipboard's text, Ctrl+V, at the end of the box or over all of
// its text.
void paste(ParameterEdit* box, const QString& text, bool overAll = false) {
    QGuiApplication::clipboard()->setText(text);
    box->setFocus();
    if (overAll)
        box->selectAll();
    else
        box->setCursorPosition(box->text().size());
    QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
}

// Only plain decimal texts, or nothing for a step that never succeeded.
bool isResultText(const QString& text) {
    for (const QChar c : text)
        if (!(c.isDigit() || c == QLatin1Char('.') || c == QLatin1Char('-'))) return false;
    return true;
}

std::vector<std::string> resultTexts(const MainWindow& window) {
    std::vector<std::string> texts;
    for (int row = 0; row < ResultCount; ++row)
        texts.push_back(window.resultsGroup()->valueField(row)->text().toStdString());
    return texts;
}

struct PasteCase {
    const char* name;
    const char* start; // the accepted text the paste goes behind
    QString pasted;
    bool taken; // the box then shows start + pasted; otherwise start again
    bool hasValue;
};

} // namespace

TEST_F(WindowTest, PastedTextIsTakenOnlyAsANumber) {
    const PasteCase cases[] = {
        {"10 KB of letters", "0.089", repeated("abcdefghij", 1024), false, true},
        {"10 KB of digits, beyond the double range", "1", repeated("1234567890", 1024), false,
         true},
        {"10 KB of digits after the point", "0.089", repeated("1234567890", 1024), true, true},
        {"10 KB of text behind a digit", "0.089", QStringLiteral("1") + repeated("x", 10240), false,
         true},
        {"a line feed copied from a table", "0.089", QStringLiteral("1\n"), false, true},
        {"carriage return and line feed", "0.089", QStringLiteral("\r\n"), false, true},
        {"NUL and other control characters", "0.089",
         QStringLiteral("1\x01\x02") + QChar(0) + QStringLiteral("\x1b\x7f"), false, true},
        {"a tab, which counts as a blank", "0.089", QStringLiteral("\t"), true, true},
        {"an unfinished exponent", "0.089", QStringLiteral("e-"), true, false},
        {"a thousand digits of exponent", "0.089", QStringLiteral("e-") + repeated("9", 1000), true,
         true},
    };
    for (const PasteCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString start = QString::fromUtf8(c.start);
        retype(Parameter::OuterDiameter, start);
        ParameterEdit* box = edit(Parameter::OuterDiameter);
        paste(box, c.pasted);
        const QString expected = c.taken ? start + c.pasted : start;
        EXPECT_EQ(box->text().toStdString(), expected.toStdString());
        EXPECT_EQ(box->field().text(), box->text().toStdString());
        const auto value = box->field().read();
        EXPECT_EQ(value.has_value(), c.hasValue);
        if (value) {
            EXPECT_TRUE(std::isfinite(*value));
        }
    }
}

TEST_F(WindowTest, TypedControlCharactersChangeNothing) {
    ParameterEdit* box = edit(Parameter::WallThickness);
    box->setFocus();
    box->setCursorPosition(2);
    for (const char c : {'\x01', '\x08', '\x1b', '\x7f', '\r', '\n'}) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(QChar(c)));
        QApplication::sendEvent(box, &press);
        EXPECT_EQ(box->text().toStdString(), "0.0032") << int(c);
    }
    EXPECT_EQ(box->field().read(), 0.0032);
}

// Typed one by one, the digits of a thousand-digit number are taken while the number stays
// within the double range; the rest are undone, and the calculation reports the steps that
// overflow instead of showing a number that is none.
TEST_F(WindowTest, AThousandDigitNumberStopsAtTheLargestItCanBe) {
    retype(Parameter::OuterDiameter, QStringLiteral("1"));
    ParameterEdit* box = edit(Parameter::OuterDiameter);
    QTest::keyClicks(box, repeated("0", 999));
    EXPECT_EQ(box->text().toStdString(), (QStringLiteral("1") + repeated("0", 308)).toStdString())
        << "1e308 is the last";
    EXPECT_GT(box->field().read().value_or(0), 9.99e307);

    window->calculate();
    EXPECT_FALSE(messages.messages.empty()) << "the overflowing steps are reported";
    for (const MessageLog::Message& m : messages.messages)
        EXPECT_EQ(m.caption, "ОШИБКА!!!");
    for (const std::string& text : resultTexts(*window))
        EXPECT_TRUE(isResultText(QString::fromStdString(text))) << text;
}

// Nothing of the refused input stays behind: the results are those of the defaults.
TEST_F(WindowTest, RefusedPastesLeaveTheCalculationAsItWas) {
    window->calculate();
    const std::vector<std::string> defaults = resultTexts(*window);
    for (const Parameter p : {Parameter::OuterDiameter, Parameter::WallThickness,
                              Parameter::OperatingPressure, Parameter::SnowLoad}) {
        paste(edit(p), repeated(",;x", 3500));
        paste(edit(p), repeated("9", 10000), true);
    }
    window->calculate();
    EXPECT_EQ(resultTexts(*window), defaults);
    EXPECT_TRUE(messages.messages.empty());
}
