#include "support/program_model.h"

#include "calc/reference_tables.h"

#include <string>

namespace proletnik {

ProgramModel::ProgramModel(MessageSink& messages, bool calculationMessages)
    : model_(shared_, calculationMessages ? &messages : nullptr), support_(shared_, messages) {
    // The desktop shows the input-data page once at start, which puts the terrain selector on
    // the entry that matches the default factors.
    model_.selectors().showInputDataPage();
}

void ProgramModel::reset(const ParameterMask& rewritten) {
    for (const auto& info : ParameterTable) {
        if (rewritten[static_cast<std::size_t>(info.id)]) continue;
        NumericField& field = model_.parameters().field(info.id);
        if (field.text() != info.defaultText || field.lastAcceptedText() != info.defaultText)
            field.setText(std::string(info.defaultText));
    }
    model_.selectors().setTerrainEntry(DefaultTerrainEntry);
    model_.selectors().setSlopeEntry(0);
    model_.selectors().setRoute(Route::Open);
    model_.clearResults();
    shared_.setReal(DiameterSharedName, StartDiameter);
}

} // namespace proletnik
