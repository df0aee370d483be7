#pragma once

// Whether the inputs describe a pipeline this calculation is meant for. A value that cannot be
// a steel gas pipe (millimetres typed where metres are asked) is refused before the first
// step; a value the calculation can take but whose result the codes behind it do not cover is
// calculated and warned about. Each rule keeps its basis beside it, and docs/guide.md states
// them for the engineer.

#include "calc/parameter_set.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace proletnik {

// A length in metres outside the range of pipes made: refused.
struct MetreRangeRule {
    Parameter parameter;
    std::string_view low;  // metres, as the message shows it (with the point)
    std::string_view high; // metres
    std::string_view basis;
};

// The outer diameters and walls of the steel pipes of ГОСТ 10704 (electric-welded) and
// ГОСТ 8732 (seamless hot-deformed) together.
inline constexpr std::array<MetreRangeRule, 2> MetreRangeRules{{
    {Parameter::OuterDiameter, "0.010", "1.420", "ГОСТ 10704, ГОСТ 8732"},
    {Parameter::WallThickness, "0.0005", "0.1", "ГОСТ 10704, ГОСТ 8732"},
}};

// A value above a limit the codes of the calculation set: calculated, and warned about.
struct UpperLimitRule {
    Parameter parameter;
    std::string_view limit;  // in the parameter's unit, with the point
    std::string_view reason; // the end of the warning: why the limit matters
};

inline constexpr std::array<UpperLimitRule, 1> UpperLimitRules{{
    {Parameter::OperatingPressure, "1.2",
     "СП 62.13330 «Газораспределительные системы» распространяется на газопроводы природного "
     "газа давлением до 1,2 МПа включительно"},
}};

// A value that cannot be the pipe: the field and the message that names it, the range and,
// where the value reads as millimetres, the value meant.
struct RangeRefusal {
    Parameter parameter;
    std::string message;
};

struct InputWarning {
    Parameter parameter;
    std::string message; // names the field by its caption, the value, the limit and why
};

// The first length of MetreRangeRules outside its range, in rule order; values without a
// number are not judged. "Наружный диаметр газопровода задаётся в метрах: 89 м вне 0,010–1,420
// м. Возможно, 0,089 м?"
std::optional<RangeRefusal>
checkMetreRanges(const std::array<std::optional<double>, ParameterCount>& values);

// Every rule of UpperLimitRules that the values exceed, in rule order.
std::vector<InputWarning>
inputWarnings(const std::array<std::optional<double>, ParameterCount>& values);

// A warning in short, as the command line and a table cell show it:
// "OperatingPressure: MESSAGE", the parameter by its name.
std::string warningText(const InputWarning& warning);

// A number as the messages show it to the engineer: RealToText with the decimal comma.
std::string numberWithComma(double value);
std::string numberWithComma(std::string_view pointText);

} // namespace proletnik
