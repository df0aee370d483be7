#include "calc/accepted_spans.h"

#include "calc/result_set.h"
#include "eval/text_to_real.h"

#include <cmath>

namespace proletnik {

namespace {

bool isLength(const std::optional<double>& span) {
    return span && std::isfinite(*span) && *span > 0;
}

// Worked out as the evaluator works "0.8*%32": the factor read by TextToReal, the product
// formed in extended precision and rounded once to double. So where condensate governs the
// end span is SpanEnd to the last bit.
double endSpanOf(double span) {
    static const double share = TextToReal(EndSpanShareText).value;
    return static_cast<double>(static_cast<long double>(share) * static_cast<long double>(span));
}

} // namespace

AcceptedSpans acceptedSpans(std::optional<double> spanStrength,
                            std::optional<double> spanCondensate) {
    AcceptedSpans accepted;
    if (!isLength(spanStrength) || !isLength(spanCondensate)) return accepted;
    const bool condensateGoverns = *spanCondensate < *spanStrength;
    accepted.governing = condensateGoverns ? Result::SpanCondensate : Result::SpanStrength;
    accepted.span = condensateGoverns ? *spanCondensate : *spanStrength;
    accepted.endSpan = endSpanOf(*accepted.span);
    return accepted;
}

AcceptedSpans acceptedSpans(const ResultSet& results) {
    return acceptedSpans(results.value(Result::SpanStrength),
                         results.value(Result::SpanCondensate));
}

std::string_view governingCondition(Result governing) {
    return governing == Result::SpanCondensate ? "образование конденсата"
                                               : "прочность (статический плюс ветровая нагрузка)";
}

} // namespace proletnik
