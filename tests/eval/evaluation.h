#pragma once

// Small helpers shared by the evaluator's tests.

#include "eval/expression_evaluator.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace proletnik::testing {

struct Settings {
    AngleUnit angleUnit = AngleUnit::Radians;
    ResultKind resultKind = ResultKind::Real;
    std::int32_t argumentCount = 32;
};

struct Outcome {
    bool ok = false;
    double value = 0;
    std::optional<ErrorKind> kind;
    std::int64_t position = -1;
};

// Evaluates the evaluator's formula once and notes what came of it.
inline Outcome outcomeOf(ExpressionEvaluator& evaluator) {
    Outcome o;
    o.ok = evaluator.evaluate();
    o.value = evaluator.result();
    o.kind = evaluator.errorKind();
    o.position = evaluator.errorPosition();
    return o;
}

// Evaluates one formula on a fresh evaluator with a handler attached, so nothing is shown.
inline Outcome evaluateOnce(std::string_view formula, Settings settings = {}) {
    ExpressionEvaluator evaluator;
    evaluator.setErrorHandler([](ErrorKind) {});
    evaluator.setAngleUnit(settings.angleUnit);
    evaluator.setResultKind(settings.resultKind);
    evaluator.setArgumentCount(settings.argumentCount);
    evaluator.setFormula(formula);
    return outcomeOf(evaluator);
}

inline std::uint64_t bits(double v) {
    return std::bit_cast<std::uint64_t>(v);
}

// Shows a double with all the digits that tell it from its neighbours.
inline std::string exact(double v) {
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.17g", v);
    return buffer;
}

// The kind of an outcome, "none" after a success.
inline const char* toString(std::optional<ErrorKind> kind) {
    return kind ? proletnik::toString(*kind) : "none";
}

} // namespace proletnik::testing
