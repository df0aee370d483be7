#include "calc/dynamic_stability.h"

#include "calc/accepted_spans.h"
#include "calc/span_calculation.h"
#include "eval/argument_source.h"
#include "eval/expression_evaluator.h"
#include "eval/text_to_real.h"

#include <cmath>

namespace proletnik {

namespace {

std::optional<double> evaluate(std::string_view formula,
                               std::initializer_list<std::optional<double>> arguments) {
    std::vector<ArgumentValue> values;
    for (const auto& argument : arguments) {
        if (!argument) return std::nullopt;
        values.push_back(ArgumentValue::fromReal(*argument));
    }
    ExpressionEvaluator evaluator;
    evaluator.setArgumentCount(static_cast<std::int32_t>(values.size()));
    evaluator.setResultKind(ResultKind::Real);
    evaluator.setAngleUnit(AngleUnit::Radians);
    evaluator.setErrorHandler([](ErrorKind) {});
    evaluator.setFormula(formula);
    if (!evaluator.evaluate(values)) return std::nullopt;
    const double value = evaluator.result();
    if (!std::isfinite(value) || !(value > 0)) return std::nullopt;
    return value;
}

} // namespace

DynamicStability dynamicStability(const ResultSet& results, const RunInputs& inputs) {
    DynamicStability stability;
    stability.route = inputs.route;
    const auto parameter = [&inputs](Parameter p) {
        return inputs.values[static_cast<std::size_t>(p)];
    };
    const AcceptedSpans accepted = acceptedSpans(results);
    stability.naturalFrequency = evaluate(
        NaturalFrequencyEntry.formula,
        {accepted.span, parameter(Parameter::ElasticModulus), parameter(Parameter::OuterDiameter),
         parameter(Parameter::WallThickness), results.value(Result::PipeWeight),
         results.value(Result::GasWeight), parameter(Parameter::Gravity)});
    static const double strouhal = TextToReal(StrouhalNumberText).value;
    stability.criticalWindSpeed =
        evaluate(CriticalWindSpeedEntry.formula,
                 {stability.naturalFrequency, parameter(Parameter::OuterDiameter), strouhal});
    return stability;
}

} // namespace proletnik
