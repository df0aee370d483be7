#pragma once

// Reads a formula as the sheet prints it back into the evaluator's language, so that what a
// checker sees can be evaluated by the program's own evaluator: "·" is "*", "−" is "-", a
// decimal comma a point, π is pi, √(x) and ⁴√(x) are (x)^0.5 and (x)^0.25, a superscript is a
// power, "; " separates the arguments of min. Symbols are replaced by the texts given for them
// (the longest symbol first, so that "q₁" is not read as "q").

#include "eval/expression_evaluator.h"

#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace proletnik::testing_notation {

class NotationReader {
public:
    explicit NotationReader(std::map<std::string, std::string> symbols = {})
        : symbols_(std::move(symbols)) {}

    // The formula in the evaluator's language; throws std::runtime_error on a text it cannot
    // read, naming the place.
    std::string translate(std::string_view printed) {
        text_ = printed;
        at_ = 0;
        std::string out = group(false);
        if (at_ != text_.size()) fail("unexpected \")\"");
        return out;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        throw std::runtime_error(what + " at byte " + std::to_string(at_) + " of \"" +
                                 std::string(text_) + "\"");
    }

    bool take(std::string_view piece) {
        if (text_.substr(at_, piece.size()) != piece) return false;
        at_ += piece.size();
        return true;
    }

    // A superscript digit or minus at the cursor, as ASCII, and its length in bytes.
    std::optional<std::pair<char, std::size_t>> superscript() const {
        static const std::pair<std::string_view, char> marks[] = {
            {"⁰", '0'}, {"¹", '1'}, {"²", '2'}, {"³", '3'}, {"⁴", '4'}, {"⁵", '5'},
            {"⁶", '6'}, {"⁷", '7'}, {"⁸", '8'}, {"⁹", '9'}, {"⁻", '-'}};
        for (const auto& [mark, c] : marks)
            if (text_.substr(at_, mark.size()) == mark) return std::pair{c, mark.size()};
        return std::nullopt;
    }

    std::string bracketedGroup() {
        if (!take("(")) fail("\"(\" expected");
        std::string inner = group(true);
        if (!take(")")) fail("\")\" expected");
        return inner;
    }

    // Up to an unmatched ")" (inside brackets) or the end.
    std::string group(bool inside) {
        std::string out;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == ')') {
                if (!inside) fail("unmatched \")\"");
                return out;
            }
            if (c == ' ') {
                ++at_;
                continue;
            }
            if (c == '(') {
                out += "(" + bracketedGroup() + ")";
                continue;
            }
            if (take("√")) {
                out += "((" + bracketedGroup() + ")^0.5)";
                continue;
            }
            if (take("⁴√")) {
                out += "((" + bracketedGroup() + ")^0.25)";
                continue;
            }
            if (superscript()) {
                std::string exponent;
                while (const auto digit = superscript()) {
                    exponent += digit->first;
                    at_ += digit->second;
                }
                out += "^(" + exponent + ")";
                continue;
            }
            if (take("·")) {
                out += "*";
                continue;
            }
            if (take("−")) {
                out += "-";
                continue;
            }
            if (take("π")) {
                out += "pi";
                continue;
            }
            if (take("min(")) {
                out += "min(" + group(true);
                if (!take(")")) fail("\")\" expected");
                out += ")";
                continue;
            }
            if (take(";")) {
                out += ",";
                continue;
            }
            if (c >= '0' && c <= '9') {
                while (at_ < text_.size()) {
                    const char d = text_[at_];
                    const bool decimalComma = d == ',' && at_ + 1 < text_.size() &&
                                              text_[at_ + 1] >= '0' && text_[at_ + 1] <= '9';
                    if (d >= '0' && d <= '9') {
                        out += d;
                    } else if (decimalComma) {
                        out += '.';
                    } else {
                        break;
                    }
                    ++at_;
                }
                continue;
            }
            if (c == '+' || c == '/') {
                out += c;
                ++at_;
                continue;
            }
            std::string_view longest;
            for (const auto& [symbol, replacement] : symbols_)
                if (symbol.size() > longest.size() && text_.substr(at_, symbol.size()) == symbol)
                    longest = symbol;
            if (longest.empty()) fail("unknown character");
            out += "(" + symbols_.at(std::string(longest)) + ")";
            at_ += longest.size();
        }
        if (inside) fail("\")\" missing");
        return out;
    }

    std::map<std::string, std::string> symbols_;
    std::string_view text_;
    std::size_t at_ = 0;
};

// The value of a formula in the evaluator's language, or none when it fails.
inline std::optional<double> evaluated(const std::string& formula) {
    ExpressionEvaluator evaluator;
    evaluator.setResultKind(ResultKind::Real);
    evaluator.setAngleUnit(AngleUnit::Radians);
    evaluator.setErrorHandler([](ErrorKind) {});
    evaluator.setFormula(formula);
    if (!evaluator.evaluate()) return std::nullopt;
    return evaluator.result();
}

} // namespace proletnik::testing_notation
