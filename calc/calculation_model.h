#pragma once

#include "calc/input_selectors.h"
#include "calc/parameter_set.h"
#include "calc/result_set.h"
#include "calc/span_calculation.h"

namespace proletnik {

class MessageSink;
class SharedValues;

// The calculation core as one object, built in the order its parts depend on each other: the
// parameters, their selectors, the results and the span calculation over them.
class CalculationModel {
public:
    CalculationModel(SharedValues& shared, MessageSink* sink)
        : parameters_(shared), selectors_(parameters_),
          calculation_(parameters_, selectors_, results_, sink) {}
    CalculationModel(const CalculationModel&) = delete;
    CalculationModel& operator=(const CalculationModel&) = delete;

    ParameterSet& parameters() { return parameters_; }
    const ParameterSet& parameters() const { return parameters_; }
    InputSelectors& selectors() { return selectors_; }
    const InputSelectors& selectors() const { return selectors_; }
    const ResultSet& results() const { return results_; }
    // Every result absent again and no run remembered, as right after start.
    void clearResults() {
        results_ = ResultSet{};
        calculation_.forgetRuns();
    }
    SpanCalculation& calculation() { return calculation_; }
    const SpanCalculation& calculation() const { return calculation_; }

private:
    ParameterSet parameters_;
    InputSelectors selectors_;
    ResultSet results_;
    SpanCalculation calculation_;
};

} // namespace proletnik
