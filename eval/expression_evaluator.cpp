#include "eval/expression_evaluator.h"

#include "eval/evaluation_state.h"
#include "eval/grammar.h"

#include <cstring>
#include <new>
#include <utility>

// The formula is interpreted straight from its text on every evaluation: a scanner that reads
// one token at a time (scanner.h) and one function per grammar level (grammar.cpp), over the
// operators (operators.h) and the function library (function_library.cpp). Nothing is built or
// allocated while evaluating, so a formula can be replaced before every evaluation at no cost; a
// failure sets the error fields of the state (evaluation_state.h) and every level returns as soon
// as it sees them set.
//
// Arithmetic is done in long double (the x87 extended format on x86) and every result is rounded
// to double before it is used further. Faults are detected on the values themselves, because
// floating-point exception flags do not survive the optimiser.

namespace proletnik {

namespace {

// Copies a text of mostly a few dozen bytes in blocks of 16, 8 or 4 (the last block
// overlapping the one before), which costs less than a call of the library's general copy.
void copyShortText(char* to, const char* from, std::size_t length) {
    if (length >= 16) {
        for (std::size_t i = 0; i + 16 < length; i += 16)
            std::memcpy(to + i, from + i, 16);
        std::memcpy(to + length - 16, from + length - 16, 16);
    } else if (length >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + length - 8, from + length - 8, 8);
    } else if (length >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + length - 4, from + length - 4, 4);
    } else {
        for (std::size_t i = 0; i < length; ++i)
            to[i] = from[i];
    }
}

} // namespace

ExpressionEvaluator::ExpressionEvaluator() : slots_(32) {}

void ExpressionEvaluator::setFormula(std::string_view windows1251) {
    // The buffer only grows: scanning stops at the end marker, so what a longer formula left
    // behind it is never read, and a formula replaced before every evaluation costs one copy.
    const std::size_t length = windows1251.size();
    if (formula_.size() <= length) formula_.resize(length + 1);
    copyShortText(formula_.data(), windows1251.data(), length);
    formula_[length] = evaluation::endMarker;
}

bool ExpressionEvaluator::setArgumentCount(std::int32_t count) {
    if (count > maximumArgumentCount) return false;
    try {
        slots_.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    } catch (const std::bad_alloc&) {
        return false; // the slots are as they were
    }
    return true;
}

std::int32_t ExpressionEvaluator::argumentCount() const {
    return static_cast<std::int32_t>(slots_.size());
}

void ExpressionEvaluator::setResultKind(ResultKind kind) {
    resultKind_ = kind;
}

void ExpressionEvaluator::setAngleUnit(AngleUnit unit) {
    angleUnit_ = unit;
}

void ExpressionEvaluator::setDefaultResult(double value) {
    defaultResult_ = value;
    previousResult_ = value;
    errorKind_.reset();
    errorPosition_ = -1;
}

void ExpressionEvaluator::bind(std::int32_t slot, ArgumentSource* source) {
    if (slot >= 1 && static_cast<std::size_t>(slot) <= slots_.size())
        slots_[static_cast<std::size_t>(slot) - 1].source = source;
}

void ExpressionEvaluator::setErrorHandler(std::function<void(ErrorKind)> handler) {
    errorHandler_ = std::move(handler);
}

void ExpressionEvaluator::setMessageSink(MessageSink* sink) {
    messageSink_ = sink;
}

bool ExpressionEvaluator::evaluate(std::span<const ArgumentValue> incomingValues) {
    if (++evaluationNumber_ == 0) {
        for (Slot& slot : slots_)
            slot.cachedIn = 0;
        evaluationNumber_ = 1;
    }
    if (errorPosition_ >= 0) previousResult_ = defaultResult_;
    errorKind_.reset();
    errorPosition_ = -1;

    evaluation::State s;
    s.text = formula_.data();
    s.slots = slots_.data();
    s.slotCount = slots_.size();
    s.evaluationNumber = evaluationNumber_;
    s.incoming = incomingValues;
    s.angleFactor = angleUnit_ == AngleUnit::Degrees ? evaluation::degreeFactor : 1.0;
    s.previousResult = previousResult_;

    const double value = static_cast<double>(evaluation::formula(s));
    std::int64_t whole = 0;
    if (!s.failed) {
        previousResult_ = value;
        if (resultKind_ == ResultKind::Integer) whole = evaluation::roundedInteger(s, value);
    }
    if (s.failed) {
        report(s.errorKind, static_cast<std::int64_t>(s.errorPosition));
        return false;
    }
    result_ = value;
    roundedResult_ = whole;
    return true;
}

void ExpressionEvaluator::report(ErrorKind kind, std::int64_t position) {
    errorKind_ = kind;
    errorPosition_ = position;
    if (errorHandler_)
        errorHandler_(kind);
    else if (messageSink_)
        messageSink_->showMessage(errorMessage(kind, position), errorCaption, MessageIcon::None);
}

double ExpressionEvaluator::result() const {
    return result_;
}

std::int32_t ExpressionEvaluator::integerResult() const {
    return static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(roundedResult_)));
}

std::int64_t ExpressionEvaluator::roundedResult() const {
    return roundedResult_;
}

std::optional<ErrorKind> ExpressionEvaluator::errorKind() const {
    return errorKind_;
}

std::int64_t ExpressionEvaluator::errorPosition() const {
    return errorPosition_;
}

double ExpressionEvaluator::previousResult() const {
    return previousResult_;
}

std::string ExpressionEvaluator::errorMessage(ErrorKind kind, std::int64_t position) {
    std::string text = kind == ErrorKind::Syntax ? "Ошибка синтаксиса в элементе MathParser"
                                                 : "Ошибка вычисления в элементе MathParser";
    text += "\r\nОбнаружена в позиции ";
    text += std::to_string(position);
    return text;
}

} // namespace proletnik
