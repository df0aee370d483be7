#include "cli/command_line_model.h"

#include "calc/reference_tables.h"

#include <string>

namespace proletnik::cli {

CommandLineModel::CommandLineModel(bool collectMessages)
    : model_(shared_, collectMessages ? &messages_ : nullptr), support_(shared_, messages_) {
    // The desktop shows the input-data page once at start, which puts the
    // terrain selector on the entry that matches the default factors.
    model_.selectors().showInputDataPage();
}

void CommandLineModel::reset(const ParameterMask& rewritten) {
    for (const auto& info : ParameterTable) {
        if (rewritten[static_cast<std::size_t>(info.id)]) continue;
        NumericField& field = model_.parameters().field(info.id);
        if (field.text() != info.defaultText || field.lastAcceptedText() != info.defaultText)
            field.setText(std::string(info.defaultText));
    }
    model_.selectors().setTerrainEntry(DefaultTerrainEntry);
    model_.selectors().setSlopeEntry(0);
    model_.clearResults();
    messages_.messages.clear();
    shared_.setReal(DiameterSharedName, StartDiameter);
}

} // namespace proletnik::cli
