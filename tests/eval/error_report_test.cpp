// How a failure is reported: to the attached handler, or else as the evaluator's own message.

#include "evaluation.h"

#include <gtest/gtest.h>

#include <vector>

using namespace proletnik;

namespace {

TEST(ErrorReport, WithoutAHandlerTheOwnMessageIsShown) {
    const struct {
        std::string_view formula;
        std::string text;
    } cases[] = {
        {"2+", "Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции 2"},
        {"1/0", "Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции 3"},
        {"", "Ошибка синтаксиса в элементе MathParser\r\nОбнаружена в позиции 0"},
    };
    for (const auto& c : cases) {
        ExpressionEvaluator evaluator;
        MessageLog sink;
        evaluator.setMessageSink(&sink);
        evaluator.setFormula(c.formula);
        EXPECT_FALSE(evaluator.evaluate());
        ASSERT_EQ(sink.messages.size(), 1u) << c.formula;
        EXPECT_EQ(sink.messages[0].text, c.text);
        EXPECT_EQ(sink.messages[0].caption, "String-Debug");
        EXPECT_EQ(sink.messages[0].icon, MessageIcon::None);
    }
}

TEST(ErrorReport, AnAttachedHandlerGetsTheKindInsteadAndCanReadThePosition) {
    ExpressionEvaluator evaluator;
    MessageLog sink;
    evaluator.setMessageSink(&sink);
    std::vector<std::pair<ErrorKind, std::int64_t>> received;
    evaluator.setErrorHandler(
        [&](ErrorKind kind) { received.emplace_back(kind, evaluator.errorPosition()); });

    for (const char* formula : {"2 + ?", "sqrt(-1)", "1+1"}) {
        evaluator.setFormula(formula);
        evaluator.evaluate();
    }
    EXPECT_EQ(received, (std::vector<std::pair<ErrorKind, std::int64_t>>{
                            {ErrorKind::Syntax, 4}, {ErrorKind::Calculation, 8}}));
    EXPECT_TRUE(sink.messages.empty());
    EXPECT_EQ(static_cast<int>(ErrorKind::Syntax), 0);
    EXPECT_EQ(static_cast<int>(ErrorKind::Calculation), 1);

    // Detached again, the own message comes back.
    evaluator.setErrorHandler({});
    evaluator.setFormula("2+");
    evaluator.evaluate();
    EXPECT_EQ(received.size(), 2u);
    EXPECT_EQ(sink.messages.size(), 1u);
}

TEST(ErrorReport, MessageTextForAnyPosition) {
    EXPECT_EQ(ExpressionEvaluator::errorMessage(ErrorKind::Calculation, 123456),
              "Ошибка вычисления в элементе MathParser\r\nОбнаружена в позиции 123456");
}

} // namespace
