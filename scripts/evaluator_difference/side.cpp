// One evaluation with the given formula, argument values and settings, recorded as an Outcome
// with the text it prints.
// Compiled twice, as sideOld against the earlier evaluator (its namespace renamed) and as
// sideNew against the working tree's. Each source logs its reads, so the order is compared too.
#include "calc/real_to_text.h"
#include "eval/argument_source.h"
#include "eval/expression_evaluator.h"
#include "outcome.h"
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
namespace proletnik {
namespace {
struct Src final : ArgumentSource {
    int id;
    std::vector<int>* log;
    double v;
    int mode;
    ArgumentValue read() override {
        log->push_back(id);
        switch (mode) {
        case 0:
            return ArgumentValue::fromReal(v);
        case 1:
            return ArgumentValue::fromInteger((int)v);
        case 2:
            return ArgumentValue::pass();
        case 3:
            return ArgumentValue::nothing();
        default:
            return ArgumentValue::fromText("12.5");
        }
    }
    ArgumentValue read(double r) override {
        log->push_back(1000 + id);
        return ArgumentValue::fromReal(v * r);
    }
};
} // namespace
} // namespace proletnik
extern "C" void SIDE(const char* formula, const double* values, const int* modes, int count,
                     int settings, Outcome* out) {
    using namespace proletnik;
    static ExpressionEvaluator e;
    static Src srcs[8];
    static std::vector<int> log;
    log.clear();
    e.setArgumentCount(count);
    for (int i = 0; i < count && i < 8; ++i) {
        srcs[i].id = i + 1;
        srcs[i].log = &log;
        srcs[i].v = values[i];
        srcs[i].mode = modes[i];
        e.bind(i + 1, &srcs[i]);
    }
    e.setResultKind(settings & 1 ? ResultKind::Integer : ResultKind::Real);
    e.setAngleUnit(settings & 2 ? AngleUnit::Degrees : AngleUnit::Radians);
    e.setErrorHandler([](ErrorKind) {});
    ArgumentValue incoming[2] = {ArgumentValue::fromReal(7.25), ArgumentValue::fromInteger(3)};
    e.setFormula(formula);
    const bool ok = e.evaluate(std::span<const ArgumentValue>(incoming, 2));
    out->ok = ok;
    out->result = ok ? e.result() : 0;
    out->integer = ok ? e.integerResult() : 0;
    out->kind = e.errorKind() ? (int)*e.errorKind() : -1;
    out->position = e.errorPosition();
    out->reads = (int)log.size();
    for (int i = 0; i < (int)log.size() && i < 64; ++i)
        out->log[i] = log[i];
    if (ok)
        std::snprintf(out->text, sizeof out->text, "%s", RealToText(e.result()).c_str());
    else
        std::snprintf(out->text, sizeof out->text, "%s error at %lld",
                      out->kind == 0 ? "syntax" : "calculation", out->position);
}
