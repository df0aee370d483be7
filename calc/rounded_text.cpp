#include "calc/rounded_text.h"

#include "calc/real_to_text.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

namespace proletnik {

namespace {

constexpr int Significant = 4;
// Written out positionally from 10^-5 up to below 10^7: the loads, stresses and spans of any
// pipeline, and the moduli in MPa; the power of ten apart beyond.
constexpr int SmallestPlainExponent = -5;
constexpr int LargestPlainExponent = 6;

constexpr std::string_view Minus = "\u2212";
constexpr std::string_view Superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
constexpr std::string_view SuperscriptMinus = "⁻";

std::string superscript(int exponent) {
    std::string out;
    if (exponent < 0) out.append(SuperscriptMinus);
    const std::string digits = std::to_string(std::abs(exponent));
    for (const char digit : digits)
        out.append(Superscripts[digit - '0']);
    return out;
}

} // namespace

std::string RoundedText(double value) {
    if (value == 0) return "0";
    if (!std::isfinite(value)) return RealToText(value);
    // The fifteen digits the sheet's other lines show, rounded half up as a person rounds
    // them: what the checker reads in one place agrees with the other.
    const std::string full = RealToText(std::fabs(value));
    const auto point = std::min(full.find('.'), full.size());
    const std::string_view whole = std::string_view(full).substr(0, point);
    const std::string_view fraction =
        point < full.size() ? std::string_view(full).substr(point + 1) : std::string_view();
    std::string digits;
    int exponent = 0; // of the first significant digit
    if (whole != "0") {
        exponent = static_cast<int>(whole.size()) - 1;
        digits.append(whole).append(fraction);
    } else {
        const auto zeros = fraction.find_first_not_of('0');
        exponent = -static_cast<int>(zeros) - 1;
        digits.append(fraction.substr(zeros));
    }
    const bool up = digits.size() > Significant && digits[Significant] >= '5';
    digits.resize(std::min<std::size_t>(digits.size(), Significant));
    if (up) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[static_cast<std::size_t>(i)];
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out;
    if (value < 0) out.append(Minus);
    if (exponent < SmallestPlainExponent || exponent > LargestPlainExponent) {
        out.push_back(digits[0]);
        if (digits.size() > 1) out.append(",").append(digits.substr(1));
        out.append("·10").append(superscript(exponent));
        return out;
    }
    const int integerDigits = exponent + 1;
    if (integerDigits <= 0) {
        out.append("0,").append(static_cast<std::size_t>(-integerDigits), '0').append(digits);
    } else if (static_cast<std::size_t>(integerDigits) >= digits.size()) {
        out.append(digits).append(static_cast<std::size_t>(integerDigits) - digits.size(), '0');
    } else {
        const auto split = static_cast<std::size_t>(integerDigits);
        out.append(digits.substr(0, split)).append(",").append(digits.substr(split));
    }
    return out;
}

std::string SpanLimitText(double span) {
    if (!(span > 0) || !std::isfinite(span)) return {};
    // RealToText never writes an exponent: the digits before the point and the first after it
    // are the length rounded down to 0.1.
    const std::string text = RealToText(span);
    const auto point = text.find('.');
    if (point == std::string::npos) return text + ",0";
    std::string limit = text.substr(0, point) + "," + text.substr(point + 1, 1);
    if (limit == "0,0") return {};
    return limit;
}

} // namespace proletnik
