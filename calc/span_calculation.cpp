#include "calc/span_calculation.h"

#include "calc/input_selectors.h"
#include "eval/message_sink.h"

namespace proletnik {

SpanCalculation::SpanCalculation(ParameterSet& parameters, const InputSelectors& selectors,
                                 ResultSet& results, MessageSink* sink)
    : parameters_(parameters), selectors_(selectors), results_(results), sink_(sink) {
    evaluator_.setArgumentCount(CalculationArgumentCount);
    evaluator_.setResultKind(ResultKind::Real);
    evaluator_.setAngleUnit(AngleUnit::Radians);
    evaluator_.setDefaultResult(0);
    // With our own handler attached the evaluator shows no box of its own.
    evaluator_.setErrorHandler([this](ErrorKind) {
        if (sink_) {
            sink_->showMessage(CalculationErrorText, CalculationErrorCaption, MessageIcon::None);
        }
    });

    for (int i = 0; i < ParameterCount; ++i) {
        auto& argument = fieldArguments_[static_cast<std::size_t>(i)];
        argument.owner = this;
        argument.index = i;
        evaluator_.bind(i + 1, &argument);
    }
    for (std::size_t i = 0; i < ResultArguments.size(); ++i) {
        const auto slot = FirstResultArgument + static_cast<int>(i);
        if (const auto result = ResultArguments[i]) {
            resultArguments_[i].results = &results_;
            resultArguments_[i].result = *result;
            evaluator_.bind(slot, &resultArguments_[i]);
        } else {
            evaluator_.bind(slot, nullptr);
        }
    }
    failures_.reserve(ResultCount);
}

ArgumentValue SpanCalculation::FieldArgument::read() {
    const auto value = owner->parameters_.field(static_cast<Parameter>(index)).read();
    owner->runInputs_.values[static_cast<std::size_t>(index)] = value;
    owner->readThisRun_[static_cast<std::size_t>(index)] = true;
    return value ? ArgumentValue::fromReal(*value) : ArgumentValue::nothing();
}

ArgumentValue SpanCalculation::ResultArgument::read() {
    const auto value = results->value(result);
    return value ? ArgumentValue::fromReal(*value) : ArgumentValue::nothing();
}

const std::vector<StepFailure>& SpanCalculation::run() {
    failures_.clear();
    readThisRun_.fill(false);
    for (const auto& step : SpanFormulaTable) {
        evaluator_.setFormula(step.formula);
        if (evaluator_.evaluate()) {
            results_.store(step.id, evaluator_.result());
        } else {
            failures_.push_back(StepFailure{step.id,
                                            evaluator_.errorKind().value_or(ErrorKind::Calculation),
                                            evaluator_.errorPosition()});
        }
    }
    // Parameters no formula reads still belong in the record of what this run used. Only
    // the calculation's own reads act on a field; this record looks at the value alone.
    for (int i = 0; i < ParameterCount; ++i) {
        if (!readThisRun_[static_cast<std::size_t>(i)]) {
            runInputs_.values[static_cast<std::size_t>(i)] =
                parameters_.field(static_cast<Parameter>(i)).value();
        }
    }
    runInputs_.terrainIndex = selectors_.terrainIndex();
    runInputs_.slopeIndex = selectors_.slopeIndex();
    runInputs_.steelIndex = selectors_.steelIndex();
    // Published only now, so a reader while a run is under way sees the last complete run.
    lastInputs_ = runInputs_;
    hasRun_ = true;
    return failures_;
}

RunInputs SpanCalculation::lastRunInputs() const {
    if (hasRun_) return lastInputs_;
    RunInputs current;
    for (int i = 0; i < ParameterCount; ++i) {
        current.values[static_cast<std::size_t>(i)] =
            parameters_.field(static_cast<Parameter>(i)).value();
    }
    current.terrainIndex = selectors_.terrainIndex();
    current.slopeIndex = selectors_.slopeIndex();
    current.steelIndex = selectors_.steelIndex();
    return current;
}

} // namespace proletnik
