#include "support/support_selection.h"

#include "calc/shared_values.h"
#include "eval/message_sink.h"
#include "eval/text_to_real.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace proletnik {
namespace {

// What the page does with the answer: select the row, or keep what it had.
struct TableSelection {
    std::optional<int> selected;
    void show(SupportSelection& selection) {
        if (const auto row = selection.run()) selected = row;
    }
};

TEST(SupportSelection, StartsWithTheDefaultDiameterInRowTwo) {
    SharedValues shared;
    MessageLog messages;
    SupportSelection selection(shared, messages);
    EXPECT_EQ(shared.readReal("диаметр"), 0.089);
    EXPECT_EQ(selection.run(), std::optional<int>(2));
    EXPECT_TRUE(messages.messages.empty());
}

TEST(SupportSelection, CreationOverwritesAnEarlierDiameter) {
    SharedValues shared;
    shared.setReal("ДИАМЕТР", 0.5); // the name is the same whatever the case of ASCII letters
    MessageLog messages;
    SupportSelection selection(shared, messages);
    EXPECT_EQ(selection.run(), std::optional<int>(2));
}

TEST(SupportSelection, ReadsThePublishedDiameterAtEveryRun) {
    struct Case {
        SharedValue published;
        std::optional<int> row;
    };
    const auto typed = [](const char* text) { return SharedValue{TextToReal(text).value}; };
    const Case cases[] = {
        {typed("0.057"), 0},
        {typed("0.059"), 1},
        {typed("0.076"), 2},
        {typed("0.12"), 4},
        {typed("0.108"), 4},
        {typed("0.159"), 5},
        {typed("0"), 0},
        {typed("-0.2"), 0},
        {typed("0.219"), std::nullopt},
        {std::int32_t{1}, std::nullopt},
        {std::string("0.1"), 3},
        {std::monostate{}, 0}, // a value never written reads as 0
    };
    SharedValues shared;
    MessageLog messages;
    SupportSelection selection(shared, messages);
    for (const auto& c : cases) {
        shared.set("диаметр", c.published);
        EXPECT_EQ(selection.run(), c.row) << "case " << (&c - cases);
    }
}

TEST(SupportSelection, TooLargeWarnsAtEveryRunAndKeepsTheSelection) {
    SharedValues shared;
    MessageLog messages;
    SupportSelection selection(shared, messages);
    TableSelection table;
    table.show(selection);
    ASSERT_EQ(table.selected, std::optional<int>(2));

    shared.setReal("диаметр", TextToReal("0.219").value);
    table.show(selection);
    table.show(selection);
    EXPECT_EQ(table.selected, std::optional<int>(2));
    ASSERT_EQ(messages.messages.size(), 2u);
    for (const auto& m : messages.messages) {
        EXPECT_EQ(m.text, "Это слишком большой димаетр газопровода! Измените параметр!");
        EXPECT_EQ(m.caption, "ВНИМАНИЕ!");
        EXPECT_EQ(m.icon, MessageIcon::Question);
    }
    EXPECT_TRUE(selection.lastBand().isTooLarge());
    EXPECT_EQ(selection.lastDiameter(), TextToReal("0.219").value);

    shared.setReal("диаметр", 0.12);
    table.show(selection);
    EXPECT_EQ(table.selected, std::optional<int>(4));
    EXPECT_EQ(messages.messages.size(), 2u);
}

TEST(SupportSelection, TooLargeAtTheFirstShowLeavesNothingSelected) {
    SharedValues shared;
    MessageLog messages;
    SupportSelection selection(shared, messages);
    shared.setReal("диаметр", 0.3);
    TableSelection table;
    table.show(selection);
    EXPECT_EQ(table.selected, std::nullopt);
    EXPECT_EQ(messages.messages.size(), 1u);
}

} // namespace
} // namespace proletnik
