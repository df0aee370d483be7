#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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
     "pi*%14*(%1+%14)*%15*%18"},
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

// The pressure ratio X = n·p·(D − 2t) / (2·t·R·m) exactly as the strength span's formula holds
// it. At 1 or more the gas pressure alone reaches the design resistance.
inline constexpr std::string_view PressureRatioFormula =
    "%5*%3*1000000*(%1-2*%2)/(2*%2*%30*1000000*%4)";

// The three spans: a span that is not positive is no span.
constexpr bool isSpan(Result result) noexcept {
    return result == Result::SpanStrength || result == Result::SpanCondensate ||
           result == Result::SpanEnd;
}

// The arguments a formula text refers to: bit N set for %N (1 to 32).
constexpr std::uint64_t argumentsOf(std::string_view formula) noexcept {
    std::uint64_t used = 0;
    for (std::size_t i = 0; i < formula.size(); ++i) {
        if (formula[i] != '%') continue;
        unsigned number = 0;
        std::size_t j = i + 1;
        while (j < formula.size() && formula[j] >= '0' && formula[j] <= '9')
            number = number * 10 + static_cast<unsigned>(formula[j++] - '0');
        if (j > i + 1 && number < 64) used |= std::uint64_t{1} << number;
    }
    return used;
}

constexpr const SpanFormula& spanFormula(Result result) noexcept {
    return SpanFormulaTable[static_cast<std::size_t>(result)];
}

static_assert(spanFormula(Result::SpanStrength).formula.find(PressureRatioFormula) !=
                  std::string_view::npos,
              "the ratio checked before the strength span is the one inside its formula");

} // namespace proletnik
