#pragma once

// The options that describe a run of supports, shared by layout and report:
//   --length L    the run's length between its two fixed supports, in metres
//   --delta-t T   the temperature range in °C, for the run's elongation

#include "cli/calculation_options.h"
#include "cli/subcommand.h"
#include "support/support_layout.h"

#include <optional>

class QCommandLineParser;

namespace proletnik::cli {

inline constexpr SubcommandOption DeltaTOption{
    .name = "delta-t",
    .value = "T",
    .text = "the temperature range in °C: also the run's thermal elongation, the movement its "
            "compensator takes",
};

// After a successful parse: the run of --length and --delta-t, none without --length. Each is
// given at most once, a number with the point as the decimal separator; a --delta-t without
// --length, a length that is not positive or a negative range is refused (in Russian).
Refusal readLayoutRequest(const QCommandLineParser& parser, std::optional<LayoutRequest>& request);

} // namespace proletnik::cli
