#pragma once

// The formula evaluator: scans, parses and evaluates a formula text with numbered arguments in
// one pass, answering with a real number or an error with its position in the text.

#include "eval/argument_source.h"
#include "eval/message_sink.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace proletnik {

enum class ResultKind { Real, Integer };
enum class AngleUnit { Radians, Degrees };
enum class ErrorKind { Syntax = 0, Calculation = 1 };

// The kind's name, as the command line reports it.
constexpr const char* toString(ErrorKind kind) {
    return kind == ErrorKind::Syntax ? "Syntax" : "Calculation";
}

class ExpressionEvaluator {
public:
    ExpressionEvaluator();

    void setFormula(std::string_view windows1251); // copies; the end marker is appended internally
    // Slots keep their sources up to the new count; a negative count is 0. Every slot is held
    // from the moment it is set, so a count above maximumArgumentCount, or one whose slots cannot
    // be allocated, is refused: false, and the slots stay as they were.
    bool setArgumentCount(std::int32_t count);
    std::int32_t argumentCount() const;
    void setResultKind(ResultKind kind);
    void setAngleUnit(AngleUnit unit);
    void setDefaultResult(double value); // also sets PreviousResult, clears the error state
    void bind(std::int32_t slot, ArgumentSource* source); // 1..ArgumentCount; nullptr = unbound;
                                                          // not owned
    void setErrorHandler(std::function<void(ErrorKind)> handler); // empty function = detached
    void setMessageSink(MessageSink* sink); // where the own "String-Debug" box goes without a
                                            // handler

    // Evaluates the formula once. Unbound slots (and sources answering the pass marker) take
    // the incoming values in order. true = ResultReady.
    bool evaluate(std::span<const ArgumentValue> incomingValues = {});

    double result() const;              // the real result of the last success
    std::int32_t integerResult() const; // the delivered 32-bit integer when ResultKind is Integer
    std::int64_t roundedResult() const; // all 64 bits of the rounded result, of which
                                        // integerResult() is the low half
    std::optional<ErrorKind> errorKind() const; // of the last evaluation; nullopt after success
    std::int64_t errorPosition() const;         // -1 after a success
    double previousResult() const;

    // The two-line UTF-8 text of the own message box, CR LF between the lines.
    static std::string errorMessage(ErrorKind kind, std::int64_t position);

    static constexpr const char* errorCaption = "String-Debug";
    // Parentheses, calls and element or request references nested deeper than this are a
    // syntax error, so that no formula can exhaust the stack.
    static constexpr int maximumNesting = 1000;
    // A million slots take some 24 MB, far beyond any formula's needs.
    static constexpr std::int32_t maximumArgumentCount = 1000000;

    // One argument slot: its source and the value of its first plain read in this evaluation.
    struct Slot {
        ArgumentSource* source = nullptr;
        double cachedValue = 0;
        std::uint32_t cachedIn = 0; // the number of the evaluation that cached the value
    };

private:
    void report(ErrorKind kind, std::int64_t position);

    std::string formula_{'\x01'}; // the formula and its end marker, then what a longer one left
    std::vector<Slot> slots_;
    std::uint32_t evaluationNumber_ = 0; // clears every cache at once by moving on
    ResultKind resultKind_ = ResultKind::Real;
    AngleUnit angleUnit_ = AngleUnit::Radians;
    double defaultResult_ = 0;
    double previousResult_ = 0;
    double result_ = 0;
    std::int64_t roundedResult_ = 0;
    std::optional<ErrorKind> errorKind_;
    std::int64_t errorPosition_ = -1;
    std::function<void(ErrorKind)> errorHandler_;
    MessageSink* messageSink_ = nullptr;
};

} // namespace proletnik
