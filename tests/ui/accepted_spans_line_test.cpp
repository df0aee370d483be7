#include "window_fixture.h"

#include "ui/results_group.h"

#include <QLabel>

namespace proletnik {
namespace {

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
}

} // namespace
} // namespace proletnik
