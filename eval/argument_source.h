#pragma once

// What a formula's numbered arguments (%1, %2, ...) are read from.

#include <cstdint>
#include <string_view>

namespace proletnik {

// One answer of an argument source.
struct ArgumentValue {
    enum class Kind { Nothing, Integer, Real, Text, Pass, Array, Matrix };
    Kind kind = Kind::Nothing;
    std::int32_t integer = 0; // Kind::Integer, and the integer part carried by a Nothing marker
    double real = 0;          // Kind::Real
    std::string_view text;    // Kind::Text (windows-1251 bytes), or the marker text of a Nothing;
                              // not owned

    static ArgumentValue nothing() { return {}; }
    static ArgumentValue fromInteger(std::int32_t v) {
        ArgumentValue a;
        a.kind = Kind::Integer;
        a.integer = v;
        return a;
    }
    static ArgumentValue fromReal(double v) {
        ArgumentValue a;
        a.kind = Kind::Real;
        a.real = v;
        return a;
    }
    static ArgumentValue fromText(std::string_view windows1251) {
        ArgumentValue a;
        a.kind = Kind::Text;
        a.text = windows1251;
        return a;
    }
    // The source declines to answer; a plain reference then takes the next incoming value.
    static ArgumentValue pass() {
        ArgumentValue a;
        a.kind = Kind::Pass;
        return a;
    }
    // A Nothing carrying errorMarkerText: reading it fails the evaluation, as a calculation
    // error when integerPart > 0 and as a syntax error otherwise.
    static ArgumentValue errorMarker(std::int32_t integerPart) {
        ArgumentValue a;
        a.integer = integerPart;
        a.text = errorMarkerText;
        return a;
    }

    static constexpr std::string_view errorMarkerText = "MathParse Exception";
};

// The source bound to one argument slot. Every read happens at the moment the reference is
// evaluated, so a source answers with its current value.
class ArgumentSource {
public:
    virtual ~ArgumentSource() = default;
    virtual ArgumentValue read() = 0;                                 // plain reference %N
    virtual ArgumentValue read(double /*request*/) { return read(); } // request read %N(expr)
    virtual bool isArray() const { return false; }                    // %N[i]
    // false = failed read
    virtual bool readElement(double /*index*/, ArgumentValue& /*element*/) { return false; }
    virtual bool isMatrix() const { return false; } // %N[i,j]
    virtual ArgumentValue readElement(std::int64_t /*first*/, std::int64_t /*second*/) {
        return {};
    }
};

} // namespace proletnik
