#pragma once

// The support selection's answer on the command line, shared by `supports`
// and the "support" part of `calc --format json`.

#include <QJsonObject>

#include <optional>
#include <string>

namespace proletnik::cli {

class CommandLineModel;

struct SupportAnswer {
    double diameter = 0;                // what "диаметр" held, metres
    std::optional<int> band;            // the recommended row; empty when too large
    std::optional<std::string> warning; // the warning box's text, when one was shown
};

// Runs the model's support selection once, as a show of the page would; the
// warning, if any, is taken from the model's collected messages.
SupportAnswer runSupportSelection(CommandLineModel& model);

// {"diameter", "band": 0-5 or null, "row": [five texts] or null, "warning": text or null}
QJsonObject supportJson(const SupportAnswer& answer);

// The table as text, the recommended row marked with ">".
std::string supportTableText(const SupportAnswer& answer);

} // namespace proletnik::cli
