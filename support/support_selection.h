#pragma once

// The selection behind the support-diameter page: each time the page is shown it
// classifies the pipeline's current outer diameter and picks the table row to
// highlight, or warns that the diameter is beyond the table.

#include "calc/parameter_set.h"
#include "support/diameter_band.h"

#include <optional>

namespace proletnik {

class MessageSink;
class SharedValues;

inline constexpr const char* DiameterTooLargeText =
    "Это слишком большой димаетр газопровода! Измените параметр!";
inline constexpr const char* DiameterTooLargeCaption = "ВНИМАНИЕ!";

class SupportSelection {
public:
    // Sets "диаметр" to the start diameter: the outer-diameter field publishes
    // only its later changes. Neither reference is owned.
    SupportSelection(SharedValues& shared, MessageSink& messages);

    // Reads "диаметр" and classifies it. Gives the row to select; for a diameter
    // beyond the last band shows the warning and gives nothing, and the caller
    // leaves its selection as it was.
    std::optional<int> run();

    // The diameter and band of the last run; before any run, the start diameter's.
    DiameterBand lastBand() const { return lastBand_; }
    double lastDiameter() const { return lastDiameter_; }

private:
    SharedValues& shared_;
    MessageSink& messages_;
    double lastDiameter_ = StartDiameter;
    DiameterBand lastBand_ = DiameterBand::classify(StartDiameter);
};

} // namespace proletnik
