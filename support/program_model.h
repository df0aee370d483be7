#pragma once

// The program's model as one object: the shared values, the calculation model and the support
// selection, composed once in the order they depend on each other, and the way back to the
// state right after start. The desktop window and the command line each own one.

#include "calc/calculation_model.h"
#include "calc/parameter_set.h"
#include "calc/shared_values.h"
#include "support/support_selection.h"

#include <array>

namespace proletnik {

class MessageSink;

class ProgramModel {
public:
    // `messages` shows the support selection's warning and, unless `calculationMessages` is
    // false, the calculation's error boxes (the failures are recorded all the same: a batch
    // needs only those). Not owned.
    explicit ProgramModel(MessageSink& messages, bool calculationMessages = true);
    ProgramModel(const ProgramModel&) = delete;
    ProgramModel& operator=(const ProgramModel&) = delete;

    SharedValues& shared() { return shared_; }
    CalculationModel& calculationModel() { return model_; }
    const CalculationModel& calculationModel() const { return model_; }
    ParameterSet& parameters() { return model_.parameters(); }
    InputSelectors& selectors() { return model_.selectors(); }
    const ResultSet& results() const { return model_.results(); }
    SpanCalculation& calculation() { return model_.calculation(); }
    const SpanCalculation& calculation() const { return model_.calculation(); }
    SupportSelection& support() { return support_; }

    using ParameterMask = std::array<bool, ParameterCount>;

    // Back to the state right after start: every field at its default text, the selectors on
    // their start entries, every result absent, the start diameter published.
    void reset() { reset(ParameterMask{}); }
    // The same, leaving alone the fields marked in `rewritten`: the caller writes each of them
    // next, and a text it writes replaces all a field keeps, or else the caller does not
    // calculate.
    void reset(const ParameterMask& rewritten);

private:
    SharedValues shared_;
    CalculationModel model_;
    SupportSelection support_;
};

} // namespace proletnik
