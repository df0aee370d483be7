#include "calc/numeric_field.h"

#include "eval/text_to_real.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace proletnik {
namespace {

// Every case starts from a field that accepted "0.089" with the caret at 3.
struct ChangeCase {
    const char* text;
    int caret;
    ChangeOutcome outcome;
    const char* shown; // the text afterwards
    int shownCaret;
    std::optional<double> value;
};

std::string describe(ChangeOutcome outcome) {
    switch (outcome) {
    case ChangeOutcome::Accepted:
        return "Accepted";
    case ChangeOutcome::Unfinished:
        return "Unfinished";
    case ChangeOutcome::EmptyReplaced:
        return "EmptyReplaced";
    case ChangeOutcome::Undone:
        return "Undone";
    case ChangeOutcome::OutOfRange:
        return "OutOfRange";
    }
    return "?";
}

constexpr auto A = ChangeOutcome::Accepted;
constexpr auto U = ChangeOutcome::Unfinished;
constexpr auto E = ChangeOutcome::EmptyReplaced;
constexpr auto X = ChangeOutcome::Undone;
constexpr auto R = ChangeOutcome::OutOfRange;
constexpr std::optional<double> none = std::nullopt;

// The value TextToReal gives a plain number text, where its digit-by-digit rounding decides.
double tr(const char* text) {
    return TextToReal(text).value;
}

const ChangeCase changeCases[] = {
    // valid number texts: kept as typed, the caret where the view put it
    {"1E5", 3, A, "1E5", 3, 100000.0},
    {"1e5", 1, A, "1e5", 1, 100000.0},
    {"1 e5", 4, A, "1 e5", 4, 100000.0},
    {"1\te5", 4, A, "1\te5", 4, 100000.0},
    {"-1.5e+3", 7, A, "-1.5e+3", 7, -1500.0},
    {"+5", 2, A, "+5", 2, 5.0},
    {"5 ", 2, A, "5 ", 2, 5.0},
    {"5\t \t", 4, A, "5\t \t", 4, 5.0},
    {".5", 2, A, ".5", 2, 0.5},
    {"5.", 2, A, "5.", 2, 5.0},
    {"-.5e-1", 6, A, "-.5e-1", 6, tr("-.5e-1")},
    {"0", 1, A, "0", 1, 0.0},
    {"0.7", 3, A, "0.7", 3, 0.7000000000000001}, // the digit-by-digit conversion
    {"206000", 6, A, "206000", 6, 206000.0},
    {"1e-400", 6, A, "1e-400", 6, 0.0}, // underflow is no fault
    // blanks inside the exponent are read across
    {"1e 5", 4, A, "1e 5", 4, 100000.0},
    {"1e- 5", 5, A, "1e- 5", 5, tr("1e-5")},
    {"1E +\t2", 6, A, "1E +\t2", 6, 100.0},
    {"2.5 e \t- 2", 10, A, "2.5 e \t- 2", 10, tr("2.5e-2")},
    // unfinished numbers: kept as typed, no value for now
    {"-", 1, U, "-", 1, none},
    {"+", 1, U, "+", 1, none},
    {".", 1, U, ".", 1, none},
    {"-.", 2, U, "-.", 2, none},
    {"1e", 2, U, "1e", 2, none},
    {"1E", 2, U, "1E", 2, none},
    {"1.5e-", 5, U, "1.5e-", 5, none},
    {"1e ", 3, U, "1e ", 3, none},
    {"1e+ ", 4, U, "1e+ ", 4, none},
    {"5 e", 3, U, "5 e", 3, none},
    // cannot lead to a number: the last accepted text and its caret come back
    {"0,089", 2, X, "0.089", 3, tr("0.089")},
    {"0.089a", 6, X, "0.089", 3, tr("0.089")},
    {"0..089", 2, X, "0.089", 3, tr("0.089")},
    {"0.08.9", 5, X, "0.089", 3, tr("0.089")},
    {" 0.089", 1, X, "0.089", 3, tr("0.089")},
    {"1e5 ", 4, X, "0.089", 3, tr("0.089")},
    {"1e5e", 4, X, "0.089", 3, tr("0.089")},
    {"1e5.", 4, X, "0.089", 3, tr("0.089")},
    {"1 2", 3, X, "0.089", 3, tr("0.089")},
    {"5-", 2, X, "0.089", 3, tr("0.089")},
    {"--5", 1, X, "0.089", 3, tr("0.089")},
    {"e5", 1, X, "0.089", 3, tr("0.089")},
    {"-e5", 1, X, "0.089", 3, tr("0.089")},
    {"0x10", 2, X, "0.089", 3, tr("0.089")},
    {"\xD0\xB5"
     "5",
     1, X, "0.089", 3, tr("0.089")},                  // Cyrillic "е" is no exponent letter
    {"0.089\xD0\xBC", 6, X, "0.089", 3, tr("0.089")}, // a Cyrillic unit letter
    {"1e400", 5, R, "0.089", 3, tr("0.089")},         // beyond the double range
    {"-1e400", 6, R, "0.089", 3, tr("0.089")},
    // the emptied field shows "0" at once
    {"", 0, E, "0", 1, 0.0},
    // the accepted text once more: accepted again and published, the caret where it now is
    {"0.089", 5, A, "0.089", 5, tr("0.089")},
    {"0.089", 9, A, "0.089", 5, tr("0.089")},
};

TEST(NumericField, ChangeRules) {
    for (const auto& c : changeCases) {
        SCOPED_TRACE(testing::Message() << "text \"" << c.text << "\"");
        NumericField field("0.5");
        ASSERT_EQ(field.change("0.089", 3), ChangeOutcome::Accepted);
        std::vector<double> published;
        field.setAcceptedHandler([&](double value) { published.push_back(value); });

        EXPECT_EQ(describe(field.change(c.text, c.caret)), describe(c.outcome));
        EXPECT_EQ(field.text(), c.shown);
        EXPECT_EQ(field.caret(), c.shownCaret);
        EXPECT_EQ(field.value(), c.value);
        EXPECT_EQ(field.read(), c.value);
        EXPECT_EQ(field.text(), c.shown) << "a read changed the text";
        if (c.outcome == ChangeOutcome::Accepted) {
            EXPECT_EQ(published, std::vector<double>{*c.value});
        } else {
            EXPECT_TRUE(published.empty());
        }
    }
}

TEST(NumericField, NumberTextPredicatesAgreeWithTheField) {
    EXPECT_TRUE(isValidNumberText("1e400")); // a number text; only its value is too large
    EXPECT_EQ(numberTextValue("1e400"), std::nullopt);
    EXPECT_TRUE(isUnfinishedNumberText(""));
    EXPECT_FALSE(isUnfinishedNumberText("1"));
    EXPECT_FALSE(isValidNumberText("1e5 "));
    EXPECT_FALSE(isUnfinishedNumberText("1e5 "));
    EXPECT_EQ(numberTextValue("abc"), std::nullopt);
}

TEST(NumericField, StartsWithItsDefaultAndPublishesNothing) {
    NumericField field("0.0032");
    EXPECT_EQ(field.text(), "0.0032");
    EXPECT_EQ(field.lastAcceptedText(), "0.0032");
    EXPECT_EQ(field.read(), tr("0.0032"));
}

TEST(NumericField, UndoAfterAnUnfinishedNumberRestoresTheAcceptedText) {
    NumericField field("1");
    field.change("12.5", 2);
    EXPECT_EQ(field.change("-", 1), ChangeOutcome::Unfinished);
    EXPECT_EQ(field.change("-x", 2), ChangeOutcome::Undone);
    EXPECT_EQ(field.text(), "12.5");
    EXPECT_EQ(field.caret(), 2);
    EXPECT_EQ(field.read(), 12.5);
}

TEST(NumericField, EmptiedFieldAcceptsZeroAndTypingContinuesAfterIt) {
    NumericField field("0.089");
    EXPECT_EQ(field.change("", 0), ChangeOutcome::EmptyReplaced);
    EXPECT_EQ(field.lastAcceptedText(), "0");
    EXPECT_EQ(field.change("0x", 2), ChangeOutcome::Undone);
    EXPECT_EQ(field.text(), "0");
    EXPECT_EQ(field.caret(), 1);
}

TEST(NumericField, ReadRecordsTheCaretWithTheAcceptedText) {
    NumericField field("1");
    field.change("0.125", 5);
    field.setCaret(2);
    EXPECT_EQ(field.read(), tr("0.125"));
    EXPECT_EQ(field.lastAcceptedCaret(), 2);
    field.change("0.1,25", 4);
    EXPECT_EQ(field.text(), "0.125");
    EXPECT_EQ(field.caret(), 2);
}

// An undo goes back to the caret of the last acceptance, also when the text accepted last was
// the one the field already held.
TEST(NumericField, RetypingTheAcceptedTextRecordsItsCaret) {
    NumericField field("1");
    field.change("0.125", 5);
    EXPECT_EQ(field.change("0.125", 2), ChangeOutcome::Accepted);
    EXPECT_EQ(field.lastAcceptedCaret(), 2);
    EXPECT_EQ(field.change("0.125x", 6), ChangeOutcome::Undone);
    EXPECT_EQ(field.caret(), 2);
    field.change("0.12", 4);
    EXPECT_EQ(field.change("0.125", 5), ChangeOutcome::Accepted);
    EXPECT_EQ(field.value(), tr("0.125"));
}

TEST(NumericField, ReadOfAnUnfinishedNumberKeepsItsText) {
    NumericField field("1");
    field.change("1.5e-", 5);
    EXPECT_EQ(field.read(), std::nullopt);
    EXPECT_EQ(field.text(), "1.5e-");
    EXPECT_EQ(field.caret(), 5);
    EXPECT_EQ(field.lastAcceptedText(), "1");
}

// Selecting the whole text and typing 0, a point and 1: every accepted change publishes, even
// when the value stays the same.
TEST(NumericField, TypingPublishesEveryAcceptedChange) {
    NumericField field("0.089");
    std::vector<double> published;
    field.setAcceptedHandler([&](double value) { published.push_back(value); });
    field.change("0", 1);
    field.change("0.", 2);
    field.change("0.1", 3);
    field.change("0.1x", 4); // undone
    field.change("", 0);     // replaced by "0"
    field.change("-", 1);    // unfinished
    field.read();
    EXPECT_EQ(published, (std::vector<double>{0.0, 0.0, tr("0.1")}));
}

TEST(NumericField, SetTextIsHandledLikeTypingWithTheCaretKept) {
    struct Case {
        const char* text;
        int caretBefore;
        ChangeOutcome outcome;
        const char* shown;
        int shownCaret;
    };
    const Case cases[] = {
        {"1.22", 3, ChangeOutcome::Accepted, "1.22", 3},
        {"0.4", 3, ChangeOutcome::Accepted, "0.4", 3},
        {"1", 3, ChangeOutcome::Accepted, "1", 1}, // the caret cannot stand beyond the text
        {"-", 0, ChangeOutcome::Unfinished, "-", 0},
        {"1,5", 2, ChangeOutcome::Undone, "0.089", 1}, // the caret of the accepted text
        {"", 2, ChangeOutcome::EmptyReplaced, "0", 1},
        {"0.089", 4, ChangeOutcome::Accepted, "0.089", 4}, // the text it holds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        NumericField field("0.5");
        field.change("0.089", 1);
        field.setCaret(c.caretBefore);
        std::vector<double> published;
        int textSetCalls = 0;
        field.setAcceptedHandler([&](double value) { published.push_back(value); });
        field.setTextSetHandler([&] {
            ++textSetCalls;
            EXPECT_EQ(field.text(), c.shown) << "the handler sees the new text";
        });
        EXPECT_EQ(describe(field.setText(c.text)), describe(c.outcome));
        EXPECT_EQ(field.text(), c.shown);
        EXPECT_EQ(field.caret(), c.shownCaret);
        EXPECT_EQ(textSetCalls, 1);
        EXPECT_EQ(published.size(), c.outcome == ChangeOutcome::Accepted ? 1u : 0u);
    }
}

} // namespace
} // namespace proletnik
