#pragma once

// The calculation model as the command line uses it: the same parts the desktop
// program builds at start, in the same order, and a way back to that start
// state so one model can serve many calculations.

#include "calc/calculation_model.h"
#include "calc/shared_values.h"
#include "eval/message_sink.h"
#include "support/support_selection.h"

#include <array>

namespace proletnik::cli {

class CommandLineModel {
public:
    // With `collectMessages` false the calculation's error boxes are not even
    // collected (the failures are recorded all the same): a batch needs only those.
    explicit CommandLineModel(bool collectMessages = true);
    CommandLineModel(const CommandLineModel&) = delete;
    CommandLineModel& operator=(const CommandLineModel&) = delete;

    CalculationModel& calculationModel() { return model_; }
    const CalculationModel& calculationModel() const { return model_; }
    ParameterSet& parameters() { return model_.parameters(); }
    InputSelectors& selectors() { return model_.selectors(); }
    const ResultSet& results() const { return model_.results(); }
    SpanCalculation& calculation() { return model_.calculation(); }
    const SpanCalculation& calculation() const { return model_.calculation(); }
    SupportSelection& support() { return support_; }
    SharedValues& shared() { return shared_; }
    MessageLog& messages() { return messages_; }
    const MessageLog& messages() const { return messages_; }

    using ParameterMask = std::array<bool, ParameterCount>;

    // Back to the state right after start: every field at its default text, the
    // selectors on their start entries, every result absent, no messages.
    void reset() { reset(ParameterMask{}); }
    // The same, leaving alone the fields marked in `rewritten`: the caller
    // writes each of them next, and a text it writes replaces all a field keeps,
    // or else the caller does not calculate.
    void reset(const ParameterMask& rewritten);

private:
    SharedValues shared_;
    MessageLog messages_;
    CalculationModel model_;
    SupportSelection support_;
};

} // namespace proletnik::cli
