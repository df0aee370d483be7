#pragma once

// The spans a designer lays the pipeline out with. The distance between supports is the
// smallest of the distances found for each condition, and an end span is 80 % of the span
// between intermediate supports. They are worked out from the ten results after a run, not
// by formula steps of their own.

#include "calc/span_formula.h"

#include <optional>
#include <string_view>

namespace proletnik {

class ResultSet;

struct AcceptedSpanInfo {
    std::string_view name;    // the name used in code and on the command line
    std::string_view caption; // UTF-8, exact
    std::string_view unit;
};

inline constexpr AcceptedSpanInfo AcceptedSpanEntry{
    "AcceptedSpan", "Принятый пролёт между промежуточными опорами", "м"};
inline constexpr AcceptedSpanInfo AcceptedEndSpanEntry{"AcceptedEndSpan", "Принятый крайний пролёт",
                                                       "м"};
// The column and key that name the governing condition.
inline constexpr std::string_view GoverningName = "Governing";

// The end span's share of the span between intermediate supports, as the help text gives it.
inline constexpr std::string_view EndSpanShareText = "0.8";

struct AcceptedSpans {
    std::optional<double> span;      // AcceptedSpan
    std::optional<double> endSpan;   // AcceptedEndSpan
    std::optional<Result> governing; // SpanStrength or SpanCondensate, whenever `span` has a value
};

// The smaller of the strength and condensate spans and 0.8 times it. Without a value when a
// span it needs has none, or when that span is not a positive finite length (such a span
// describes no pipeline that can be laid). When both spans are equal, strength governs.
AcceptedSpans acceptedSpans(std::optional<double> spanStrength,
                            std::optional<double> spanCondensate);
AcceptedSpans acceptedSpans(const ResultSet& results);

// The condition that governs, in a few Russian words for texts and tables: "прочность
// (статический плюс ветровая нагрузка)" or "образование конденсата".
std::string_view governingCondition(Result governing);

} // namespace proletnik
