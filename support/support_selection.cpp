#include "support/support_selection.h"

#include "calc/shared_values.h"
#include "eval/message_sink.h"

namespace proletnik {

SupportSelection::SupportSelection(SharedValues& shared, MessageSink& messages)
    : shared_(shared), messages_(messages) {
    shared_.setReal(DiameterSharedName, StartDiameter);
}

std::optional<int> SupportSelection::run() {
    lastDiameter_ = shared_.readReal(DiameterSharedName);
    lastBand_ = DiameterBand::classify(lastDiameter_);
    if (lastBand_.isTooLarge())
        messages_.showMessage(DiameterTooLargeText, DiameterTooLargeCaption, MessageIcon::Question);
    return lastBand_.index();
}

} // namespace proletnik
