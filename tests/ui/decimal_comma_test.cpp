// What an engineer types: a comma is a decimal point, typed, pasted or from the numeric
// keypad, and a keystroke the field refuses says why.

#include "window_fixture.h"

#include "calc/numeric_field.h"
#include "calc/shared_values.h"

#include <QClipboard>
#include <QSignalSpy>
#include <QToolTip>

using namespace proletnik;

TEST_F(WindowTest, ACommaIsADecimalPoint) {
    retype(Parameter::OperatingPressure, QStringLiteral("0,5"));
    ParameterEdit* pressure = edit(Parameter::OperatingPressure);
    EXPECT_EQ(pressure->text(), "0.5");
    EXPECT_EQ(pressure->field().text(), "0.5") << "the field, and so the file, keep the point";
    EXPECT_EQ(pressure->field().value(), 0.5);
    EXPECT_TRUE(pressure->lastRefusal().isEmpty());

    // Pasted over the whole text.
    ParameterEdit* diameter = edit(Parameter::OuterDiameter);
    QGuiApplication::clipboard()->setText(QStringLiteral("0,219"));
    diameter->setFocus();
    diameter->selectAll();
    diameter->paste();
    EXPECT_EQ(diameter->text(), "0.219");
    ASSERT_TRUE(diameter->field().value());
    EXPECT_DOUBLE_EQ(*diameter->field().value(), 0.219);
    EXPECT_EQ(window->sharedValues().readReal("диаметр"), *diameter->field().value());

    // The numeric keypad's separator, which a Russian layout gives as a comma.
    ParameterEdit* wall = edit(Parameter::WallThickness);
    wall->setFocus();
    wall->selectAll();
    QTest::keyClick(wall, Qt::Key_0);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Comma, Qt::KeypadModifier, QStringLiteral(","));
    QApplication::sendEvent(wall, &press);
    QTest::keyClicks(wall, QStringLiteral("006"));
    EXPECT_EQ(wall->text(), "0.006");

    // The calculation reads what the fields show.
    window->calculate();
    EXPECT_EQ(window->model().calculation().lastRunInputs().values[static_cast<std::size_t>(
                  Parameter::OperatingPressure)],
              0.5);
}

TEST_F(WindowTest, ARefusedKeystrokeSaysWhy) {
    struct Case {
        const char* name;
        const char* start;
        const char* typed;
        const char* reason;
    };
    const Case cases[] = {
        {"too large", "1e30", "9", "число больше 1,7·10^308 — знак не принят"},
        {"a letter", "0.5", "x",
         "«x» не входит в число: допустимы цифры, точка (или запятая), знак и e — знак не "
         "принят"},
        {"a second point", "0.5", ".", "в числе уже есть десятичная точка — знак не принят"},
        {"a second comma", "0.5", ",", "в числе уже есть десятичная точка — знак не принят"},
        {"a point in the exponent", "1e5", ".",
         "в показателе степени точки не бывает — знак не "
         "принят"},
        {"a second exponent", "1e5", "e", "в числе уже есть показатель степени e — знак не принят"},
        {"a sign after a digit", "5", "-", "так число не пишется — знак не принят"},
    };
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    ParameterEdit* box = edit(Parameter::OperatingPressure);
    QSignalSpy refused(box, &ParameterEdit::refused);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        retype(Parameter::OperatingPressure, QString::fromUtf8(c.start));
        box->setFocus();
        box->end(false);
        const int before = static_cast<int>(refused.count());
        type(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box->text().toStdString(), c.start) << "the keystroke is undone";
        EXPECT_EQ(box->lastRefusal().toStdString(), c.reason);
        ASSERT_EQ(refused.count(), before + 1);
        EXPECT_EQ(refused.last().at(0).toString().toStdString(), c.reason);
        // Shown at the field for a while.
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text().toStdString(), c.reason);
    }
    // A keystroke that is taken says nothing.
    retype(Parameter::OperatingPressure, QStringLiteral("0.5"));
    const auto count = refused.count();
    type(box, QStringLiteral("5"));
    EXPECT_EQ(refused.count(), count);
}
