#include "calc/worked_steps.h"

#include "calc/calculation_model.h"
#include "calc/rounded_text.h"
#include "calc/shared_values.h"
#include "notation_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace proletnik {
namespace {

using testing_notation::evaluated;
using testing_notation::NotationReader;

TEST(RoundedText, FourSignificantDigitsWithADecimalComma) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {66.4241190039315, "66,42"},
        {0.0002046828, "0,0002047"},
        {24.92, "24,92"},
        {0.76095, "0,761"}, // 0.76095 is a little above its decimal: rounds up, zero dropped
        {137.655836055405, "137,7"},
        {173.913043478261, "173,9"},
        {12.2241829645187, "12,22"},
        {6.49486678183351, "6,495"},
        {206000, "206000"},
        {1000000, "1000000"},
        {200, "200"},
        {1, "1"},
        {0.5, "0,5"},
        {9.99951, "10"}, // the carry reaches a new digit
        {0.00001234, "0,00001234"},
        {0.000001234, "1,234·10⁻⁶"},
        {12345678, "1,235·10⁷"},
        {1e300, "1·10³⁰⁰"},
        {-2.5, "−2,5"},
        {0, "0"},
        {-0.0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundedText(c.value), c.text) << c.value;
}

TEST(RoundedText, RoundsTheFifteenDigitsHalfUp) {
    // As a person rounds what the sheet's fifteen-digit lines show, whichever side of the
    // decimal the double lies: 0.12345 is stored a little above it, 0.12355 a little below.
    EXPECT_EQ(RoundedText(0.12345), "0,1235");
    EXPECT_EQ(RoundedText(0.12355), "0,1236");
    EXPECT_EQ(RoundedText(1.0625), "1,063");
    EXPECT_EQ(RoundedText(0.30000000000000004), "0,3");
    EXPECT_EQ(RoundedText(99995), "100000");
    EXPECT_EQ(RoundedText(9999500), "1·10⁷");
}

TEST(SpanLimitText, RoundsDownToADecimetreAndNeverUp) {
    const struct {
        double span;
        const char* text;
    } cases[] = {
        {12.2999, "12,2"},
        {12.3, "12,3"},
        {8.2, "8,2"}, // stored below 8.2: the fifteen digits are what is rounded
        {12.2241829645187, "12,2"},
        {6.49486678183351, "6,4"},
        {5.19589342546681, "5,1"},
        {12, "12,0"},
        {0.1, "0,1"},
        {0.15, "0,1"},
        {123456.789, "123456,7"},
        {0.09, ""},
        {0, ""},
        {-3, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpanLimitText(c.span), c.text) << c.span;
}

TEST(FormulaNotation, EveryFormulaInOrdinaryNotation) {
    const char* expected[ResultCount] = {
        "π·ρ·g·(D − t)·t",
        "10·p·(D − 2·t)²",
        "0,4·S·D",
        "π·b·(D + b)·ρл·g",
        "w·D·kт·(1 + 0,7·ζ)",
        "γ₁·q₁ + γ₂·q₂ + γ₃·q₃ + q₅·γ₅",
        "σт/γm",
        "kгр·(D − t)·√(3·π·t·R·10⁶·m/q)·(1 − 0,75·⁴√((n·p·10⁶·(D − 2·t)/(2·t·R·10⁶·m))²))",
        "kгр·1,3·k·D·⁴√(E·10⁶·t/q)",
        "0,8·L₂",
    };
    for (const auto& formula : SpanFormulaTable)
        EXPECT_EQ(formulaNotation(formula.formula), expected[static_cast<int>(formula.id)])
            << formula.name;
}

TEST(FormulaNotation, BracketsWhereTheFormulaNeedsThem) {
    const struct {
        const char* formula;
        const char* notation;
    } cases[] = {
        {"%1-(%2-%3)", "D − (t − p)"},
        {"%1-(%2+%3)", "D − (t + p)"},
        {"(%1-%2)-%3", "D − t − p"},
        {"%1/(%2*%3)", "D/(t·p)"},
        {"%1/%2*%3", "D/t·p"},
        {"%1*(%2/%3)", "D·t/p"},
        {"(%1/%2)^2", "(D/t)²"},
        {"-%1^2", "(−D)²"}, // a sign binds tighter than a power
        {"-(%1^2)", "−D²"},
        {"%1*-%2", "D·(−t)"},
        {"%1^%2", "D^t"},
        {"%1^(%2+1)", "D^(t + 1)"},
        {"2.5e-3*%1", "2,5e-3·D"},
        {"sqrt(%1)+max(%1,%2)", "sqrt(D) + max(D; t)"},
        {"1000*%1", "1000·D"},
        {"10000*%1", "10⁴·D"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formulaNotation(c.formula), c.notation) << c.formula;
    for (const char* unreadable : {"", "%", "(%1", "%1+", "foo", "%1<%2"})
        EXPECT_FALSE(formulaNotation(unreadable)) << unreadable;
}

TEST(FormulaNotation, EverySymbolIsTheOnlyOneOfItsKindAndSaysWhatItIs) {
    std::set<std::string_view> seen;
    for (int argument = 1; argument <= CalculationArgumentCount; ++argument) {
        const QuantitySymbol* symbol = argumentSymbol(argument);
        if (argument == 28) {
            EXPECT_EQ(symbol, nullptr);
            continue;
        }
        ASSERT_NE(symbol, nullptr) << argument;
        if (argument <= ParameterCount) {
            EXPECT_TRUE(seen.insert(symbol->symbol).second) << symbol->symbol;
        }
        EXPECT_FALSE(argumentMeaning(argument).empty()) << argument;
        EXPECT_FALSE(symbol->unit.empty()) << argument;
    }
    for (const auto& symbol : ResultSymbols)
        EXPECT_TRUE(seen.insert(symbol.symbol).second) << symbol.symbol;
    EXPECT_TRUE(seen.insert(AcceptedSpanSymbol.symbol).second);
    EXPECT_TRUE(seen.insert(AcceptedEndSpanSymbol.symbol).second);
    // The two terrain factors share a caption in the window, not on the sheet.
    EXPECT_NE(argumentMeaning(8), argumentMeaning(9));
    EXPECT_EQ(argumentMeaning(12), "Коэффициент грунтовых условий");
}

// A double written so that it reads back as itself.
std::string exactText(double value) {
    char buffer[40];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

struct Calculated {
    SharedValues shared;
    CalculationModel model{shared, nullptr};
    explicit Calculated(const std::vector<std::pair<Parameter, const char*>>& texts) {
        for (const auto& [parameter, text] : texts)
            model.parameters().field(parameter).setText(text);
        model.calculation().run();
    }
    std::vector<WorkedStep> steps() const {
        inputs = model.calculation().lastRunInputs();
        return workedSteps({model.results(), inputs, model.calculation().lastFailures(), true});
    }
    mutable RunInputs inputs;
};

const std::vector<std::pair<Parameter, const char*>> Pipe219x6 = {
    {Parameter::OuterDiameter, "0.219"}, {Parameter::WallThickness, "0.006"}};

const std::vector<std::vector<std::pair<Parameter, const char*>>> Pipes = {
    {},
    Pipe219x6,
    {{Parameter::OuterDiameter, "0.159"},
     {Parameter::WallThickness, "0.002"},
     {Parameter::OperatingPressure, "1.2"}},
    {{Parameter::OuterDiameter, "0.0571234"},
     {Parameter::WallThickness, "0.00345678"},
     {Parameter::SnowLoad, "1234.5"},
     {Parameter::WindPressure, "987.65"},
     {Parameter::SlopeFactor, "2.61"}},
    {{Parameter::OuterDiameter, "1.42"},
     {Parameter::WallThickness, "0.0175"},
     {Parameter::OperatingPressure, "0.6"},
     {Parameter::SoilConditionFactor, "0.9"}},
};

// The notation, with every symbol replaced by its value in full, is the formula: evaluated,
// it gives the result the calculation stored.
TEST(WorkedSteps, TheNotationEvaluatesToTheResult) {
    for (const auto& pipe : Pipes) {
        Calculated run(pipe);
        const auto steps = run.steps();
        std::map<std::string, std::string> values;
        for (int argument = 1; argument <= CalculationArgumentCount; ++argument) {
            const QuantitySymbol* symbol = argumentSymbol(argument);
            if (!symbol) continue;
            std::optional<double> value =
                argument <= ParameterCount
                    ? run.inputs.values[static_cast<std::size_t>(argument - 1)]
                    : run.model.results().value(
                          *ResultArguments[static_cast<std::size_t>(argument - 25)]);
            if (value) values[std::string(symbol->symbol)] = exactText(*value);
        }
        NotationReader reader(values);
        for (const auto& formula : SpanFormulaTable) {
            SCOPED_TRACE(std::string(formula.name) + " of D = " + exactText(*run.inputs.values[0]));
            const auto result = run.model.results().value(formula.id);
            ASSERT_TRUE(result);
            const auto printed = steps[static_cast<std::size_t>(formula.id)].notation;
            const auto value = evaluated(reader.translate(printed));
            ASSERT_TRUE(value) << printed;
            EXPECT_NEAR(*value, *result, 1e-12 * std::abs(*result)) << printed;
        }
    }
}

// What the checker reads, evaluated as printed, gives the printed result within the rounding
// of the values put in.
TEST(WorkedSteps, TheSubstitutedFormEvaluatesToThePrintedResult) {
    for (const auto& pipe : Pipes) {
        Calculated run(pipe);
        for (const WorkedStep& step : run.steps()) {
            SCOPED_TRACE(step.caption + ": " + step.substituted);
            ASSERT_TRUE(step.failure.empty()) << step.failure;
            ASSERT_FALSE(step.substituted.empty());
            NotationReader reader;
            const auto value = evaluated(reader.translate(step.substituted));
            const auto printed = evaluated(reader.translate(step.value));
            ASSERT_TRUE(value && printed);
            // Four digits are within 0.05 % of a value; a result of several rounded values
            // within a few times that.
            EXPECT_NEAR(*value, *printed, 2e-3 * std::abs(*printed));
        }
    }
}

TEST(WorkedSteps, TheDefaultPipeStepByStep) {
    Calculated run({});
    std::vector<std::string> lines;
    for (const WorkedStep& step : run.steps()) {
        std::string line = step.symbol + " = " + step.notation + " = " + step.substituted + " = " +
                           step.value + " " + step.unit;
        if (!step.limit.empty()) line += " ≤ " + step.limit;
        lines.push_back(line);
    }
    const std::vector<std::string> expected = {
        "q₁ = π·ρ·g·(D − t)·t = π·7850·9,81·(0,089 − 0,0032)·0,0032 = 66,42 Н/м",
        "q₂ = 10·p·(D − 2·t)² = 10·0,003·(0,089 − 2·0,0032)² = 0,0002047 Н/м",
        "q₃ = 0,4·S·D = 0,4·700·0,089 = 24,92 Н/м",
        "q₄ = π·b·(D + b)·ρл·g = π·0,005·(0,089 + 0,005)·900·9,81 = 13,04 Н/м",
        "q₅ = w·D·kт·(1 + 0,7·ζ) = 300·0,089·0,5·(1 + 0,7·1,22) = 24,75 Н/м",
        "q = γ₁·q₁ + γ₂·q₂ + γ₃·q₃ + q₅·γ₅ = 1,1·66,42 + 1,1·0,0002047 + 1,4·24,92 + 24,75·1,2 = "
        "137,7 Н/м",
        "R = σт/γm = 200/1,15 = 173,9 МПа",
        "L₁ = kгр·(D − t)·√(3·π·t·R·10⁶·m/q)·(1 − 0,75·⁴√((n·p·10⁶·(D − 2·t)/(2·t·R·10⁶·m))²)) = "
        "1·(0,089 − 0,0032)·√(3·π·0,0032·173,9·10⁶·0,55/137,7)·(1 − "
        "0,75·⁴√((1,1·0,003·10⁶·(0,089 − 2·0,0032)/(2·0,0032·173,9·10⁶·0,55))²)) = 12,22 м ≤ 12,2",
        "L₂ = kгр·1,3·k·D·⁴√(E·10⁶·t/q) = 1·1,3·1,2·0,089·⁴√(206000·10⁶·0,0032/137,7) = 6,495 м ≤ "
        "6,4",
        "L₃ = 0,8·L₂ = 0,8·6,495 = 5,196 м ≤ 5,1",
        "L = min(L₁; L₂) = min(12,22; 6,495) = 6,495 м ≤ 6,4",
        "Lкр = 0,8·L = 0,8·6,495 = 5,196 м ≤ 5,1",
    };
    EXPECT_EQ(lines, expected);
}

TEST(WorkedSteps, AStepWithoutAValueSaysWhy) {
    const struct {
        const char* what;
        std::vector<std::pair<Parameter, const char*>> texts;
        Result step;
        const char* failure;
    } cases[] = {
        {"division by zero",
         {{Parameter::MaterialReliabilityFactor, "0"}},
         Result::DesignResistance,
         "не рассчитано: при этих исходных данных формула не вычисляется (деление на нуль, "
         "отрицательное число под корнем или переполнение)"},
        {"an earlier step failed",
         {{Parameter::MaterialReliabilityFactor, "0"}},
         Result::SpanStrength,
         "не рассчитано: нет результата «Расчётное сопротивление материала труб»"},
        {"a field without a finished number",
         {{Parameter::SnowLoad, "7e"}},
         Result::SnowWeight,
         "не рассчитано: нет числа в поле «Нормативная снеговая нагрузка»"},
        {"pressure",
         {{Parameter::OperatingPressure, "12"}},
         Result::SpanStrength,
         "не рассчитано: прочность трубы при рабочем давлении не обеспечена"},
        {"no span",
         {{Parameter::SoilConditionFactor, "0"}},
         Result::SpanCondensate,
         "не рассчитано: пролёт получился не больше нуля"},
        {"an impossible pipe",
         {{Parameter::WallThickness, "0.05"}},
         Result::PipeWeight,
         "не рассчитано. Значение поля «Толщина стенки газопровода» должно быть меньше половины "
         "наружного диаметра газопровода. Расчет не выполнен."},
        {"an impossible pipe, said once",
         {{Parameter::WallThickness, "0.05"}},
         Result::SpanEnd,
         "не рассчитано: исходные данные отклонены (см. первый шаг)"},
    };
    for (const auto& c : cases) {
        Calculated run(c.texts);
        const auto steps = run.steps();
        const WorkedStep& step = steps[static_cast<std::size_t>(c.step)];
        EXPECT_EQ(step.failure, c.failure) << c.what;
        EXPECT_TRUE(step.substituted.empty() && step.value.empty() && step.limit.empty()) << c.what;
        EXPECT_EQ(step.notation, formulaNotation(spanFormula(c.step).formula)) << c.what;
    }

    Calculated failed({{Parameter::MaterialReliabilityFactor, "0"}});
    const auto steps = failed.steps();
    EXPECT_EQ(steps[ResultCount].failure, "не рассчитано: нет пролёта L₁ или L₂");
    EXPECT_EQ(steps[ResultCount + 1].failure, "не рассчитано: нет пролёта L");
    EXPECT_EQ(steps[static_cast<std::size_t>(Result::SpanCondensate)].value, "6,495");

    SharedValues shared;
    CalculationModel untouched(shared, nullptr);
    const RunInputs inputs = untouched.calculation().lastRunInputs();
    for (const WorkedStep& step : workedSteps({untouched.results(), inputs, {}, false}))
        EXPECT_EQ(step.failure, "не рассчитано: расчёт не выполнялся") << step.caption;
}

TEST(WorkedSteps, ListsTheParametersTheFormulasRead) {
    const auto used = parametersInUse();
    EXPECT_EQ(used.size(), 22u);
    EXPECT_EQ(used.front(), Parameter::OuterDiameter);
    EXPECT_EQ(used.back(), Parameter::ElasticModulus);
    for (const Parameter unread : {Parameter::MaterialCorrectionFactor, Parameter::IceLoadFactor})
        EXPECT_EQ(std::find(used.begin(), used.end(), unread), used.end());
}

} // namespace
} // namespace proletnik
