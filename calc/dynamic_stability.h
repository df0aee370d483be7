#pragma once

// The third condition of the distance between supports, dynamic stability, is not part of the
// accepted span: the program says so, and gives as reference values the first natural frequency
// of the accepted span and the wind speed at which vortices shed from the pipe at that
// frequency (vortex excitation of cylindrical elements, СП 20.13330). The engineer compares the
// critical speed with the site's wind; along the walls of buildings and structures the check is
// not required.

#include "calc/parameter_set.h"
#include "calc/result_set.h"
#include "calc/route.h"

#include <array>
#include <optional>
#include <string_view>

namespace proletnik {

struct RunInputs;

// The Strouhal number of a circular cylinder, as the vortex-excitation check takes it.
inline constexpr std::string_view StrouhalNumberText = "0.2";

struct ReferenceValueInfo {
    std::string_view name;    // JSON and CSV
    std::string_view caption; // UTF-8, exact
    std::string_view unit;
    std::string_view formula; // handed to the evaluator as it stands
    std::string_view reading; // the formula as the sheet writes it
};

// The first natural frequency of the accepted span l as a simply supported beam, with E in Pa,
// I = π/64·(D⁴ − (D − 2t)⁴) and m the mass per metre of pipe and gas:
//   %1 l, %2 ElasticModulus (MPa), %3 D, %4 t, %5 PipeWeight, %6 GasWeight, %7 Gravity.
inline constexpr ReferenceValueInfo NaturalFrequencyEntry{
    "NaturalFrequency", "Первая собственная частота принятого пролёта (справочно)", "Гц",
    "pi/(2*%1^2)*(%2*1000000*pi/64*(%3^4-(%3-2*%4)^4)/((%5+%6)/%7))^0.5",
    "f₁ = π/(2·l²)·√(E·I/m), I = π/64·(D⁴ − (D − 2t)⁴), m = (q₁ + q₂)/g"};
// The wind speed of vortex resonance: %1 f₁, %2 D, %3 St.
inline constexpr ReferenceValueInfo CriticalWindSpeedEntry{
    "CriticalWindSpeed", "Критическая скорость ветра (справочно)", "м/с", "%1*%2/%3",
    "v_cr = f₁·D/St, St = 0,2"};

// Where the reference values come from, as the sheet states it.
inline constexpr std::string_view DynamicStabilityBasis =
    "Основание: СП 20.13330 «Нагрузки и воздействия», резонансное вихревое возбуждение "
    "элементов цилиндрической формы; собственная частота — принятого пролёта как балки на двух "
    "шарнирных опорах, m — масса трубы и газа на метр длины.";

struct DynamicStability {
    Route route = Route::Open;
    std::optional<double> naturalFrequency;  // Hz; none without an accepted span
    std::optional<double> criticalWindSpeed; // m/s
};

// The reference values of a run from its results and inputs: none where the accepted span, the
// pipe weight, the gas weight or a parameter they need has no value, or a formula fails.
DynamicStability dynamicStability(const ResultSet& results, const RunInputs& inputs);

// What the sheet and calc say of the ice weight: the weight of the ice coat is shown, but the
// total design load has no ice term.
inline constexpr std::string_view IceWeightNote = "справочно: в суммарную нагрузку не входит";

} // namespace proletnik
