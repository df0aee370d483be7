#pragma once

#include "calc/numeric_field.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace proletnik {

class SharedValues;

enum class ParameterPage { InputData = 0, Coefficients = 1 };

// How a field gets its text.
enum class ParameterKind {
    Typed,                  // edited freely by the user
    TypedAndSelectorFilled, // edited by the user, and a selector also sets it
    SelectorFilled,         // read-only for the user: only a selector sets it
    Fixed,                  // shown disabled: the default for ever
};

constexpr bool isUserEditable(ParameterKind kind) noexcept {
    return kind == ParameterKind::Typed || kind == ParameterKind::TypedAndSelectorFilled;
}

// The 24 parameters, in table order: input-data page positions 0-11, then coefficients page
// positions 0-11. The calculation binds them in this order to its arguments 1 to 24.
enum class Parameter {
    OuterDiameter,
    WallThickness,
    OperatingPressure,
    OperatingConditionFactor,
    PressureReliabilityFactor,
    SlopeFactor,
    YieldStrength,
    TerrainFactor,
    WindPulsationFactor,
    MaterialReliabilityFactor,
    MaterialCorrectionFactor,
    SoilConditionFactor,
    SnowLoad,
    IceThickness,
    IceDensity,
    WindPressure,
    PipeDensity,
    Gravity,
    PipeWeightLoadFactor,
    GasWeightLoadFactor,
    SnowLoadFactor,
    IceLoadFactor,
    WindLoadFactor,
    ElasticModulus,
};

struct ParameterInfo {
    Parameter id;
    std::string_view name;        // the name used in code and on the command line
    std::string_view caption;     // the label in front of the field, UTF-8, exact
    std::string_view unit;        // the label after the field; empty when there is none
    std::string_view defaultText; // the text every start shows
    ParameterKind kind;
    ParameterPage page;
    int position;                 // 0 to 11 within the page
    std::string_view publishedAs; // shared value written on every accepted change, or empty

    constexpr bool hasUnit() const noexcept { return !unit.empty(); }
};

inline constexpr int ParametersPerPage = 12;
inline constexpr int ParameterCount = 24;

// clang-format off
inline constexpr std::array<ParameterInfo, ParameterCount> ParameterTable{{
    {Parameter::OuterDiameter, "OuterDiameter", "Наружный диаметр газопровода", "м", "0.089", ParameterKind::Typed, ParameterPage::InputData, 0, "диаметр"},
    {Parameter::WallThickness, "WallThickness", "Толщина стенки газопровода", "м", "0.0032", ParameterKind::Typed, ParameterPage::InputData, 1, {}},
    {Parameter::OperatingPressure, "OperatingPressure", "Рабочее давление в газопроводе", "МПа", "0.003", ParameterKind::Typed, ParameterPage::InputData, 2, {}},
    {Parameter::OperatingConditionFactor, "OperatingConditionFactor", "Коэффициент работы газопровода", {}, "0.55", ParameterKind::Typed, ParameterPage::InputData, 3, {}},
    {Parameter::PressureReliabilityFactor, "PressureReliabilityFactor", "Коэф. надёжности по давлению газа", {}, "1.1", ParameterKind::Typed, ParameterPage::InputData, 4, {}},
    {Parameter::SlopeFactor, "SlopeFactor", "Коэффициент уклона газопровода", {}, "1.2", ParameterKind::TypedAndSelectorFilled, ParameterPage::InputData, 5, {}},
    {Parameter::YieldStrength, "YieldStrength", "Предел текучести материала труб", {}, "200", ParameterKind::Typed, ParameterPage::InputData, 6, {}},
    {Parameter::TerrainFactor, "TerrainFactor", "Коэффициент типа местности", {}, "0.5", ParameterKind::SelectorFilled, ParameterPage::InputData, 7, {}},
    {Parameter::WindPulsationFactor, "WindPulsationFactor", "Коэффициент типа местности", {}, "1.22", ParameterKind::SelectorFilled, ParameterPage::InputData, 8, {}},
    {Parameter::MaterialReliabilityFactor, "MaterialReliabilityFactor", "Коэффициент надёжности по материалу труб", {}, "1.15", ParameterKind::Typed, ParameterPage::InputData, 9, {}},
    {Parameter::MaterialCorrectionFactor, "MaterialCorrectionFactor", "Поправ. коэф. надёжности по материалу", {}, "1", ParameterKind::Typed, ParameterPage::InputData, 10, {}},
    {Parameter::SoilConditionFactor, "SoilConditionFactor", "Коэффициент грунтовых условий ", {}, "1", ParameterKind::Typed, ParameterPage::InputData, 11, {}},
    {Parameter::SnowLoad, "SnowLoad", "Нормативная снеговая нагрузка", "Н/м2", "700", ParameterKind::Typed, ParameterPage::Coefficients, 0, {}},
    {Parameter::IceThickness, "IceThickness", "Толщина слоя обледенения", "м", "0.005", ParameterKind::Fixed, ParameterPage::Coefficients, 1, {}},
    {Parameter::IceDensity, "IceDensity", "Плотность гололёда", "кг/м3", "900", ParameterKind::Fixed, ParameterPage::Coefficients, 2, {}},
    {Parameter::WindPressure, "WindPressure", "Значение ветрового давления", "Н/м2", "300", ParameterKind::Typed, ParameterPage::Coefficients, 3, {}},
    {Parameter::PipeDensity, "PipeDensity", "Плотность материала труб", "кг/м3", "7850", ParameterKind::Fixed, ParameterPage::Coefficients, 4, {}},
    {Parameter::Gravity, "Gravity", "Ускорение свободного падения", "м/с", "9.81", ParameterKind::Fixed, ParameterPage::Coefficients, 5, {}},
    {Parameter::PipeWeightLoadFactor, "PipeWeightLoadFactor", "Коэффициент надёжности по весу трубы", {}, "1.1", ParameterKind::Fixed, ParameterPage::Coefficients, 6, {}},
    {Parameter::GasWeightLoadFactor, "GasWeightLoadFactor", "Коэффициент надёжности по весу газа", {}, "1.1", ParameterKind::Fixed, ParameterPage::Coefficients, 7, {}},
    {Parameter::SnowLoadFactor, "SnowLoadFactor", "Коэффициент надёжности по весу снега", {}, "1.4", ParameterKind::Fixed, ParameterPage::Coefficients, 8, {}},
    {Parameter::IceLoadFactor, "IceLoadFactor", "Коэффициент надёжности по весу обледенения", {}, "1.3", ParameterKind::Fixed, ParameterPage::Coefficients, 9, {}},
    {Parameter::WindLoadFactor, "WindLoadFactor", "Коэффициент надёжности по ветровой нагрузке", {}, "1.2", ParameterKind::Fixed, ParameterPage::Coefficients, 10, {}},
    {Parameter::ElasticModulus, "ElasticModulus", "Модуль упругости материала труб", "Мпа", "206000", ParameterKind::Fixed, ParameterPage::Coefficients, 11, {}},
}};
// clang-format on

constexpr int parameterIndex(ParameterPage page, int position) noexcept {
    return static_cast<int>(page) * ParametersPerPage + position;
}

constexpr const ParameterInfo& parameterInfo(Parameter parameter) noexcept {
    return ParameterTable[static_cast<std::size_t>(parameter)];
}

// The value of a default that is a plain decimal ("0.089": digits and at most one point, with
// at most 15 significant digits and 22 after the point), as the nearest double, which is what
// the same literal in code gives: an exact mantissa divided by an exact power of ten rounds
// once. None for any other text.
constexpr std::optional<double> plainDecimalValue(std::string_view text) noexcept {
    double mantissa = 0;
    double scale = 1;
    int digits = 0;
    int significant = 0;
    int decimals = 0;
    bool point = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            ++digits;
            if (significant > 0 || c != '0') ++significant;
            mantissa = mantissa * 10 + (c - '0');
            if (point) {
                scale *= 10;
                ++decimals;
            }
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || significant > 15 || decimals > 22) return std::nullopt;
    return mantissa / scale;
}

// The outer diameter as the rest of the program knows it before its field is read: the shared
// value the field publishes, and the default every start shows, as text and as a number.
inline constexpr std::string_view DiameterSharedName =
    parameterInfo(Parameter::OuterDiameter).publishedAs;
inline constexpr std::string_view StartDiameterText =
    parameterInfo(Parameter::OuterDiameter).defaultText;
static_assert(plainDecimalValue(StartDiameterText).has_value(),
              "the outer diameter's default must be a plain decimal: the support selection "
              "classifies it at start, before the field is ever read");
inline constexpr double StartDiameter = *plainDecimalValue(StartDiameterText);

// The parameter with this name, the case of ASCII letters ignored ("outerdiameter").
std::optional<Parameter> findParameter(std::string_view name) noexcept;

// The 24 fields, each with its default text. The outer diameter publishes every accepted change
// to the shared values given here; creating the set publishes nothing.
class ParameterSet {
public:
    explicit ParameterSet(SharedValues& shared);
    ParameterSet(const ParameterSet&) = delete;
    ParameterSet& operator=(const ParameterSet&) = delete;

    NumericField& field(Parameter parameter) {
        return fields_[static_cast<std::size_t>(parameter)];
    }
    const NumericField& field(Parameter parameter) const {
        return fields_[static_cast<std::size_t>(parameter)];
    }
    // position 0 to 11
    NumericField& field(ParameterPage page, int position) {
        return fields_[static_cast<std::size_t>(parameterIndex(page, position))];
    }

    // Read parameter: validates the field's text now, as the calculation does.
    std::optional<double> read(Parameter parameter) { return field(parameter).read(); }
    std::optional<double> read(ParameterPage page, int position) {
        return field(page, position).read();
    }

private:
    std::array<NumericField, ParameterCount> fields_;
};

// How a message names a parameter for the engineer and for a script at once: its name and its
// caption, "SnowLoad («Нормативная снеговая нагрузка»)".
std::string fieldLabel(Parameter parameter);

// Types `text` into the parameter's field as a user would, the caret after it. Refused, naming
// the parameter (fieldLabel) and the text, when the text is empty, unfinished, or cannot be a
// number; the field may then hold something else than before.
std::optional<std::string> typeParameterText(ParameterSet& parameters, Parameter parameter,
                                             std::string_view text);

} // namespace proletnik
