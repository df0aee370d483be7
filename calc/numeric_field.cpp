#include "calc/numeric_field.h"

#include "eval/text_to_real.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace proletnik {

namespace {

bool isDigit(char c) noexcept {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) noexcept {
    return c == ' ' || c == '\t';
}

// Walks a text, optionally followed by one "0" that is not there: the unfinished-number test is
// the validity test of the text with "0" appended, and this spares building that text.
class NumberTextCursor {
public:
    NumberTextCursor(std::string_view text, bool appendZero) noexcept
        : text_(text), size_(text.size() + (appendZero ? 1 : 0)) {}

    bool atEnd() const noexcept { return index_ >= size_; }
    char peek() const noexcept {
        if (index_ < text_.size()) return text_[index_];
        return atEnd() ? '\0' : '0';
    }
    void next() noexcept { ++index_; }
    bool take(bool (*accepts)(char) noexcept) noexcept {
        if (atEnd() || !accepts(peek())) return false;
        next();
        return true;
    }

private:
    std::string_view text_;
    std::size_t size_;
    std::size_t index_ = 0;
};

bool isSign(char c) noexcept {
    return c == '+' || c == '-';
}
bool isPoint(char c) noexcept {
    return c == '.';
}
bool isExponentLetter(char c) noexcept {
    return c == 'e' || c == 'E';
}

bool matchesNumberText(std::string_view text, bool appendZero) noexcept {
    NumberTextCursor cursor(text, appendZero);
    cursor.take(isSign);
    int mantissaDigits = 0;
    while (cursor.take(isDigit))
        ++mantissaDigits;
    if (cursor.take(isPoint)) {
        while (cursor.take(isDigit))
            ++mantissaDigits;
    }
    if (mantissaDigits == 0) return false;
    while (cursor.take(isBlank)) {
    }
    if (cursor.atEnd()) return true;
    if (!cursor.take(isExponentLetter)) return false;
    while (cursor.take(isBlank)) {
    }
    cursor.take(isSign);
    while (cursor.take(isBlank)) {
    }
    if (!cursor.take(isDigit)) return false;
    while (cursor.take(isDigit)) {
    }
    return cursor.atEnd();
}

} // namespace

bool isValidNumberText(std::string_view text) noexcept {
    return matchesNumberText(text, false);
}

bool isUnfinishedNumberText(std::string_view text) noexcept {
    return !matchesNumberText(text, false) && matchesNumberText(text, true);
}

namespace {

// The value of a text already found valid: a field validates once and converts once.
std::optional<double> validNumberTextValue(std::string_view text) {
    std::size_t exponent = 0;
    while (exponent < text.size() && !isExponentLetter(text[exponent]))
        ++exponent;
    bool blankInExponent = false;
    for (std::size_t i = exponent; i < text.size(); ++i)
        blankInExponent |= isBlank(text[i]);
    RealConversion conversion;
    if (blankInExponent) {
        // TextToReal ends the exponent at a blank; the user reads "1e 5" as 1e5.
        std::string joined(text.substr(0, exponent + 1));
        for (char c : text.substr(exponent + 1)) {
            if (!isBlank(c)) joined.push_back(c);
        }
        conversion = TextToReal(joined);
    } else {
        conversion = TextToReal(text);
    }
    if (conversion.overflow || !std::isfinite(conversion.value)) return std::nullopt;
    return conversion.value;
}

} // namespace

std::optional<double> numberTextValue(std::string_view text) {
    if (!isValidNumberText(text)) return std::nullopt;
    return validNumberTextValue(text);
}

NumericField::NumericField(std::string_view defaultText)
    : text_(defaultText), acceptedText_(defaultText), value_(numberTextValue(defaultText)),
      acceptedValue_(value_) {
    assert(value_ && "a field's default text must be a valid number");
}

ChangeOutcome NumericField::apply(std::string&& text, int caret, bool publish) {
    const auto clamped = [](int position, const std::string& within) {
        return std::clamp(position, 0, static_cast<int>(within.size()));
    };
    if (text.empty()) {
        // An emptied field shows "0" at once, the caret after it; this is no change to publish.
        text_.assign(1, '0');
        caret_ = 1;
        acceptedText_ = text_;
        acceptedCaret_ = caret_;
        value_ = acceptedValue_ = 0.0;
        return ChangeOutcome::EmptyReplaced;
    }
    if (value_ && text == text_) {
        // The accepted text once more (a selector filling what it filled before, a batch
        // column that repeats): its value is known, and it is accepted again all the same.
        caret_ = clamped(caret, text_);
        acceptedCaret_ = caret_;
        if (publish && acceptedHandler_) acceptedHandler_(*value_);
        return ChangeOutcome::Accepted;
    }
    if (isValidNumberText(text)) {
        // A valid text beyond the double range is treated like a keystroke that cannot lead to
        // a number, so that no field ever yields an infinite value.
        if (const auto number = validNumberTextValue(text)) {
            text_ = std::move(text);
            caret_ = clamped(caret, text_);
            acceptedText_ = text_;
            acceptedCaret_ = caret_;
            value_ = acceptedValue_ = number;
            if (publish && acceptedHandler_) acceptedHandler_(*number);
            return ChangeOutcome::Accepted;
        }
        text_ = acceptedText_;
        caret_ = acceptedCaret_;
        value_ = acceptedValue_;
        return ChangeOutcome::OutOfRange;
    } else if (isUnfinishedNumberText(text)) {
        text_ = std::move(text);
        caret_ = clamped(caret, text_);
        value_.reset();
        return ChangeOutcome::Unfinished;
    }
    text_ = acceptedText_;
    caret_ = acceptedCaret_;
    value_ = acceptedValue_;
    return ChangeOutcome::Undone;
}

ChangeOutcome NumericField::change(std::string text, int caret) {
    return apply(std::move(text), caret, true);
}

ChangeOutcome NumericField::setText(std::string text) {
    const auto outcome = apply(std::move(text), caret_, true);
    if (textSetHandler_) textSetHandler_();
    return outcome;
}

void NumericField::setCaret(int caret) {
    caret_ = std::clamp(caret, 0, static_cast<int>(text_.size()));
}

std::optional<double> NumericField::read() {
    // Every text the field keeps went through apply(), so it is either the accepted text (with
    // its value) or an unfinished number: validating it again can only take the caret along.
    if (value_) acceptedCaret_ = caret_;
    return value_;
}

} // namespace proletnik
