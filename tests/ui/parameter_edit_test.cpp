// Typing into the parameter boxes: every change goes through the field's rules and
// the box shows what the field answers.

#include "window_fixture.h"

#include "calc/shared_values.h"

using namespace proletnik;

namespace {

struct Move {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};
const Move home{Qt::Key_Home}, end{Qt::Key_End}, right{Qt::Key_Right};
const Move selectRight{Qt::Key_Right, Qt::ShiftModifier};
const Move selectAll{Qt::Key_A, Qt::ControlModifier};

struct TypingCase {
    const char* name;
    const char* start;       // typed over the whole text first, so it is the accepted text
    std::vector<Move> moves; // caret moves and selections before the keystrokes
    const char* typed;
    const char* text; // what the box shows afterwards
    int caret;
};

// clang-format off
const TypingCase typingCases[] = {
    {"comma for the point", "0.089", {home, right, selectRight}, ",", "0.089", 2},
    {"comma typed as a decimal point", "7", {selectAll}, "0,5", "0.5", 3},
    {"a second comma", "0.5", {end}, ",", "0.5", 3},
    {"comma in an exponent", "1e5", {end}, ",", "1e5", 3},
    {"letter at the end", "0.089", {end}, "x", "0.089", 5},
    {"second point", "0.089", {end}, ".", "0.089", 5},
    {"blank in front", "0.089", {home}, " ", "0.089", 5},
    {"cyrillic letter", "0.089", {end}, "б", "0.089", 5},
    {"digit in the middle", "0.089", {home, right, right}, "1", "0.1089", 3},
    {"unfinished exponent", "1", {end}, "e-", "1e-", 3},
    {"exponent with digits", "1", {end}, "E5", "1E5", 3},
    {"blank before the exponent", "1", {end}, " e5", "1 e5", 4},
    {"blank after a number", "5", {end}, " ", "5 ", 2},
    {"lone minus", "7", {selectAll}, "-", "-", 1},
    {"letter after an unfinished text", "1e", {end}, "q", "1", 1}, // back to the last number
};
// clang-format on

} // namespace

TEST_F(WindowTest, KeystrokesGoThroughTheFieldRules) {
    for (const TypingCase& c : typingCases) {
        SCOPED_TRACE(c.name);
        ParameterEdit* box = edit(Parameter::OuterDiameter);
        retype(Parameter::OuterDiameter, QString::fromUtf8(c.start));
        for (const Move& move : c.moves)
            QTest::keyClick(box, move.key, move.modifiers);
        type(box, QString::fromUtf8(c.typed));
        EXPECT_EQ(box->text().toStdString(), c.text);
        EXPECT_EQ(box->cursorPosition(), c.caret);
        EXPECT_EQ(box->field().text(), c.text);
    }
}

TEST_F(WindowTest, AnEmptiedFieldShowsZero) {
    ParameterEdit* box = edit(Parameter::WallThickness);
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text(), "0");
    EXPECT_EQ(box->cursorPosition(), 1);
    EXPECT_EQ(box->field().read(), 0.0);
}

TEST_F(WindowTest, PastedAndProgrammaticTextIsCheckedAlike) {
    ParameterEdit* box = edit(Parameter::WallThickness);
    box->setCursorPosition(box->text().size());
    box->insert(QStringLiteral(",5")); // what a paste does
    EXPECT_EQ(box->text(), "0.0032");
    box->setText(QStringLiteral("abc"));
    EXPECT_EQ(box->text(), "0.0032");
    box->setText(QStringLiteral("0.004"));
    EXPECT_EQ(box->field().read(), 0.004);
}

TEST_F(WindowTest, EveryAcceptedDiameterIsPublished) {
    // "0" and "0." both stand for 0; the second keystroke publishes again all the same.
    struct Step {
        char key;
        double published;
    };
    const Step steps[] = {{'0', 0.0}, {'.', 0.0}, {'1', 0.1}};
    ParameterEdit* box = edit(Parameter::OuterDiameter);
    box->selectAll();
    for (const Step& step : steps) {
        window->sharedValues().setReal("диаметр", -1); // marks "not published yet"
        QTest::keyClick(box, step.key);
        EXPECT_EQ(window->sharedValues().readReal("диаметр"), step.published) << step.key;
    }
    // An unfinished text publishes nothing.
    window->sharedValues().setReal("диаметр", -1);
    QTest::keyClicks(box, "e");
    EXPECT_EQ(window->sharedValues().readReal("диаметр"), -1);
}

TEST_F(WindowTest, FieldKindsDecideWhoMayChangeTheText) {
    struct KindCase {
        Parameter parameter;
        bool enabled;
        bool readOnly;
    };
    const KindCase cases[] = {
        {Parameter::OuterDiameter, true, false}, {Parameter::SlopeFactor, true, false},
        {Parameter::TerrainFactor, true, true},  {Parameter::WindPulsationFactor, true, true},
        {Parameter::SnowLoad, true, false},      {Parameter::WindPressure, true, false},
        {Parameter::IceThickness, false, false}, {Parameter::ElasticModulus, false, false},
    };
    for (const KindCase& c : cases) {
        ParameterEdit* box = edit(c.parameter);
        const std::string name(parameterInfo(c.parameter).name);
        EXPECT_EQ(box->isEnabled(), c.enabled) << name;
        EXPECT_EQ(box->isReadOnly(), c.readOnly) << name;
        const QString before = box->text();
        box->setCursorPosition(box->text().size());
        QTest::keyClicks(box, "1");
        EXPECT_EQ(box->text() == before, !c.enabled || c.readOnly) << name;
    }
}

TEST_F(WindowTest, EveryBoxStartsWithItsDefault) {
    for (const ParameterInfo& info : ParameterTable)
        EXPECT_EQ(edit(info.id)->text().toStdString(), info.defaultText) << info.name;
}

// A calculation's read of a field records the caret with its accepted text, so an undone
// keystroke afterwards puts the caret back where it was at the calculation. A field no
// formula reads is only looked at for the sheet: its caret stays the one of its last
// accepted change. Then the sheet still shows the value it holds.
TEST_F(WindowTest, OnlyTheCalculationsReadsRecordTheCaret) {
    struct CaretCase {
        Parameter parameter;
        bool readByTheCalculation;
    };
    const CaretCase cases[] = {
        {Parameter::WallThickness, true},
        {Parameter::MaterialCorrectionFactor, false},
    };
    for (const CaretCase& c : cases) {
        const std::string name(parameterInfo(c.parameter).name);
        ParameterEdit* box = edit(c.parameter);
        retype(c.parameter, QStringLiteral("1.25")); // accepted with the caret at 4
        QTest::keyClick(box, Qt::Key_Home);
        window->calculate();
        QTest::keyClick(box, Qt::Key_End);
        QTest::keyClicks(box, "x"); // undone at once
        EXPECT_EQ(box->text(), "1.25") << name;
        EXPECT_EQ(box->cursorPosition(), c.readByTheCalculation ? 0 : 4) << name;
        EXPECT_EQ(window->model().calculation().lastRunInputs().values[static_cast<std::size_t>(
                      c.parameter)],
                  1.25)
            << name;
    }
}
