#pragma once

// The formulas of SpanFormulaTable as an engineer writes them: symbols for the arguments, "·"
// for a product, √ for a square root, 10⁶ for the factor that turns MPa into Pa. The notation
// is read from the formula texts themselves, so that it always shows what is evaluated; only
// the symbols, their meaning and their units are a table of their own.

#include "calc/parameter_set.h"
#include "calc/span_formula.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace proletnik {

struct QuantitySymbol {
    std::string_view symbol;  // UTF-8, as the sheet writes it
    std::string_view unit;    // as a design document writes it; "–" for a pure number
    std::string_view meaning; // empty: the quantity's caption says it
};

// One per Parameter, in table order (arguments %1 to %24).
// clang-format off
inline constexpr std::array<QuantitySymbol, ParameterCount> ParameterSymbols{{
    {"D", "м", {}},
    {"t", "м", {}},
    {"p", "МПа", {}},
    {"m", "–", {}},
    {"n", "–", {}},
    {"k", "–", {}},
    {"σт", "МПа", {}},
    {"kт", "–", "Коэффициент типа местности (изменения ветрового давления по высоте)"},
    {"ζ", "–", "Коэффициент типа местности (пульсации давления ветра)"},
    {"γm", "–", {}},
    {"γк", "–", {}},
    {"kгр", "–", {}},
    {"S", "Н/м²", {}},
    {"b", "м", {}},
    {"ρл", "кг/м³", {}},
    {"w", "Н/м²", {}},
    {"ρ", "кг/м³", {}},
    {"g", "м/с²", {}},
    {"γ₁", "–", {}},
    {"γ₂", "–", {}},
    {"γ₃", "–", {}},
    {"γ₄", "–", {}},
    {"γ₅", "–", {}},
    {"E", "МПа", {}},
}};

// One per Result, in evaluation order (the results bound to %25 to %32 among them).
inline constexpr std::array<QuantitySymbol, ResultCount> ResultSymbols{{
    {"q₁", "Н/м", {}},
    {"q₂", "Н/м", {}},
    {"q₃", "Н/м", {}},
    {"q₄", "Н/м", {}},
    {"q₅", "Н/м", {}},
    {"q", "Н/м", {}},
    {"R", "МПа", {}},
    {"L₁", "м", {}},
    {"L₂", "м", {}},
    {"L₃", "м", {}},
}};
// clang-format on

// The accepted spans, worked out from the results (calc/accepted_spans.h).
inline constexpr QuantitySymbol AcceptedSpanSymbol{"L", "м", {}};
inline constexpr QuantitySymbol AcceptedEndSpanSymbol{"Lкр", "м", {}};

// The symbol of argument %N (1 to 32); none for %28, which is bound to nothing, and outside.
const QuantitySymbol* argumentSymbol(int argument) noexcept;
// What the argument stands for: its symbol's meaning, or the caption of its parameter or result
// (without a trailing blank).
std::string_view argumentMeaning(int argument) noexcept;

// How an argument is written: its symbol, or its value for the form with values put in.
using ArgumentText = std::function<std::string(int argument)>;

// The formula in ordinary notation, each argument written by `argument`. A value written with a
// minus in front is bracketed wherever a bare one could be misread ("0,5·(−2)"). None for a text
// that is no formula this notation reads (it reads numbers, arguments, pi, e, + - * / ^, signs,
// brackets and calls of named functions).
std::optional<std::string> formulaNotation(std::string_view formula, const ArgumentText& argument);

// With the arguments' symbols.
std::optional<std::string> formulaNotation(std::string_view formula);

} // namespace proletnik
