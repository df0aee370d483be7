#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace proletnik {

// The ten results, in the order the calculation evaluates them.
enum class Result {
    PipeWeight,
    GasWeight,
    SnowWeight,
    IceWeight,
    WindLoad,
    TotalDesignLoad,
    DesignResistance,
    SpanStrength,
    SpanCondensate,
    SpanEnd,
};

inline constexpr int ResultCount = 10;

struct SpanFormula {
    Result id;
    std::string_view name;
    std::string_view caption; // the key under which the result is found, UTF-8, exact
    std::string_view unit;    // the unit label shown beside the value in the results group
    std::string_view formula; // handed to the evaluator as it stands (ASCII)
};

// Arguments %1-%24 are the parameters in ParameterTable order, %25-%32 earlier results.
// clang-format off
inline constexpr std::array<SpanFormula, ResultCount> SpanFormulaTable{{
    {Result::PipeWeight, "PipeWeight", "Собственный вес единицы длины газопровода", "Нм",
     "pi*%17*%18*(%1-%2)*%2"},
    {Result::GasWeight, "GasWeight", "Вес транспортиремого газа на единицу длины", "Нм",
     "10*%3*(%1-2*%2)^2"},
    {Result::SnowWeight, "SnowWeight", "Вес снега на единицу длины газопровода", "Нм",
     "0.4*%13*%1"},
    {Result::IceWeight, "IceWeight", "Вес обледенения на единицу длины газопровода", "Нм",
     "1.9*%14*%15*%1"},
    {Result::WindLoad, "WindLoad", "Ветровая нагрузка на газопровод", "Нм",
     "%16*%1*%8*(1+0.7*%9)"},
    {Result::TotalDesignLoad, "TotalDesignLoad", "Суммарная расчётная нагрузка", "Нм",
     "%19*%25+%20*%26+%21*%27+%29*%23"},
    {Result::DesignResistance, "DesignResistance", "Расчётное сопротивление материала труб", "Мпа",
     "%7/%10"},
    {Result::SpanStrength, "SpanStrength", "Максимальный пролёт газопровода (статический плюс ветровая нагрузка)", "м",
     "%12*(((%1-%2)*(3*pi*%2*%30*1000000*%4/%31)^0.5)*(1-0.75*((%5*%3*1000000*(%1-2*%2)/(2*%2*%30*1000000*%4))^2)^0.25))"},
    {Result::SpanCondensate, "SpanCondensate", "Максимальный пролёт газопровода, в котором возможно образование конденсата", "м",
     "%12*1.3*%6*%1*(%24*1000000*%2/%31)^0.25"},
    {Result::SpanEnd, "SpanEnd", "Максимальный пролёт газопровода, на крайних опорах", "м",
     "0.8*%32"},
}};
// clang-format on

// The results bound to arguments %25 to %32; %28 is bound to nothing.
inline constexpr int FirstResultArgument = 25;
inline constexpr std::array<std::optional<Result>, 8> ResultArguments{{
    Result::PipeWeight,
    Result::GasWeight,
    Result::SnowWeight,
    std::nullopt,
    Result::WindLoad,
    Result::DesignResistance,
    Result::TotalDesignLoad,
    Result::SpanCondensate,
}};

inline constexpr int CalculationArgumentCount = 32;

constexpr const SpanFormula& spanFormula(Result result) noexcept {
    return SpanFormulaTable[static_cast<std::size_t>(result)];
}

} // namespace proletnik
