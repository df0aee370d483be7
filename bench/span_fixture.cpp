#include "span_fixture.h"

#include "eval/text_to_real.h"

#include <stdexcept>

namespace proletnik::bench {

std::array<double, ParameterCount> defaultParameterValues() {
    std::array<double, ParameterCount> values{};
    for (std::size_t i = 0; i < values.size(); ++i)
        values[i] = TextToReal(ParameterTable[i].defaultText).value;
    return values;
}

const std::array<double, ResultCount>& defaultResults() {
    static const std::array<double, ResultCount> results = [] {
        SpanRunFixture fixture;
        if (fixture.run() != 0) throw std::runtime_error("the default span run failed");
        std::array<double, ResultCount> r{};
        for (std::size_t i = 0; i < r.size(); ++i)
            r[i] = *fixture.results()[i];
        return r;
    }();
    return results;
}

std::string withNamedArguments(std::string_view formula) {
    std::string out;
    for (const char c : formula)
        out += c == '%' ? 'a' : c;
    return out;
}

SpanRunFixture::SpanRunFixture() {
    evaluator_.setArgumentCount(CalculationArgumentCount);
    evaluator_.setResultKind(ResultKind::Real);
    evaluator_.setAngleUnit(AngleUnit::Radians);
    evaluator_.setDefaultResult(0);
    evaluator_.setErrorHandler([](ErrorKind) {});
    const auto values = defaultParameterValues();
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        parameters_[i].value = values[i];
        evaluator_.bind(static_cast<std::int32_t>(i) + 1, &parameters_[i]);
    }
    for (std::size_t i = 0; i < ResultArguments.size(); ++i) {
        const auto slot = FirstResultArgument + static_cast<std::int32_t>(i);
        if (const auto result = ResultArguments[i]) {
            resultArguments_[i].entry = &results_[static_cast<std::size_t>(*result)];
            evaluator_.bind(slot, &resultArguments_[i]);
        }
    }
}

} // namespace proletnik::bench
