#include "calc/shared_values.h"

#include <gtest/gtest.h>

namespace proletnik {
namespace {

TEST(SharedValues, NamesIgnoreTheCaseOfAsciiLettersOnly) {
    struct Case {
        const char* written;
        const char* read;
        bool same;
    };
    const Case cases[] = {
        {"Diameter", "diameter", true},
        {"Diameter", "DIAMETER", true},
        {"диаметр", "диаметр", true},
        {"диаметр", "Диаметр", false}, // Cyrillic letters keep their case
        {"d1", "D1", true},
        {"d1", "d1 ", false},
        {"d[", "d{", false}, // only A-Z fold, not the codes beside them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.written << " / " << c.read);
        SharedValues values;
        values.setReal(c.written, 2.5);
        EXPECT_EQ(values.has(c.read), c.same);
        EXPECT_EQ(values.readReal(c.read), c.same ? 2.5 : 0.0);
    }
}

TEST(SharedValues, ReadsEachKindAsAReal) {
    struct Case {
        const char* what;
        SharedValue value;
        double real;
    };
    const Case cases[] = {
        {"real", SharedValue{0.089}, 0.089},
        {"integer", SharedValue{std::int32_t{-7}}, -7.0},
        {"text", SharedValue{std::string("0.5")}, 0.5},
        {"text too large", SharedValue{std::string("1e400")}, 0.0},
        {"absent", SharedValue{}, 0.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SharedValues values;
        values.set("x", c.value);
        EXPECT_EQ(values.readReal("X"), c.real);
    }
    EXPECT_EQ(SharedValues{}.readReal("never written"), 0.0);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(SharedValues{}.get("never written")));
}

TEST(SharedValues, AWriterOverwritesWhateverKindWasThere) {
    SharedValues values;
    values.set("v", SharedValue{std::string("text")});
    values.setReal("V", 3.0);
    EXPECT_EQ(values.get("v"), SharedValue{3.0});
    values.set("v", SharedValue{});
    EXPECT_FALSE(values.has("v"));
}

} // namespace
} // namespace proletnik
