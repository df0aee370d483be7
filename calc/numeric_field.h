#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace proletnik {

// A text is a valid number text when, ignoring the case of ASCII letters, it reads
//   [+|-] mantissa {blank|tab} [e {blank|tab} [+|-] {blank|tab} digit {digit}]
// with mantissa = digit {digit} ["." {digit}] | "." digit {digit}, and nothing after it.
bool isValidNumberText(std::string_view text) noexcept;

// An unfinished number: not valid as it stands, but valid with "0" appended ("-", "1e", "1.5e-",
// "."). The empty text is one too; a field replaces it by "0".
bool isUnfinishedNumberText(std::string_view text) noexcept;

// The number a valid text stands for, by TextToReal. Blanks and tabs inside the exponent
// ("1e 5", "1e- 5") are read across, so the text means what the user reads (100000, 0.00001).
// No value when the text is not valid or its value lies beyond the double range ("1e400").
std::optional<double> numberTextValue(std::string_view text);

// What a change of text did to the field.
enum class ChangeOutcome {
    Accepted,      // a valid number: now the last accepted text
    Unfinished,    // kept as typed, without a value for now
    EmptyReplaced, // the empty text was replaced by "0", the caret after it
    Undone,        // could not lead to a number: the last accepted text and its caret are back
    OutOfRange,    // a number text whose value lies beyond the double range: undone likewise
};

// A numeric text field: the model behind one parameter's edit box. A view forwards every change
// of the box's text with the caret position and shows text() and caret() afterwards.
//
// Texts are UTF-8. Every text a field keeps (valid or unfinished) is ASCII, so carets are plain
// indices into text().
class NumericField {
public:
    // The default text must be a valid number text; it is also the first last accepted text.
    explicit NumericField(std::string_view defaultText = "0");

    // The text changed to `text` by the user (typing, pasting), the caret now at `caret`.
    ChangeOutcome change(std::string text, int caret);

    // A text put into the field by the program (the selectors' fills): handled exactly like
    // typing, the caret stays where it was (within the new text). Calls the text-set handler.
    ChangeOutcome setText(std::string text);

    // The caret moved without a change of text; a read records it with the accepted text.
    void setCaret(int caret);

    // Reads the field as a consumer does: validates the current text with the same effects as a
    // change (but publishes nothing) and gives its value, or none for an unfinished number.
    std::optional<double> read();

    // The value of the current text without any effect on the field.
    std::optional<double> value() const { return value_; }

    const std::string& text() const { return text_; }
    int caret() const { return caret_; }
    const std::string& lastAcceptedText() const { return acceptedText_; }
    int lastAcceptedCaret() const { return acceptedCaret_; }

    // Called with the new value after every accepted change (typing or Set text), even when the
    // value stays the same; not at creation, not on a read, an undo or the empty-to-"0" step.
    void setAcceptedHandler(std::function<void(double)> handler) {
        acceptedHandler_ = std::move(handler);
    }

    // Called after Set text has run, so a view can show the new text() and caret().
    void setTextSetHandler(std::function<void()> handler) { textSetHandler_ = std::move(handler); }

private:
    ChangeOutcome apply(std::string&& text, int caret, bool publish);

    std::string text_;
    int caret_ = 0;
    std::string acceptedText_;
    int acceptedCaret_ = 0;
    // Of text_, kept so that a read does no conversion: it has a value exactly when text_ is
    // the accepted text.
    std::optional<double> value_;
    std::optional<double> acceptedValue_; // of acceptedText_, for an undo
    std::function<void(double)> acceptedHandler_;
    std::function<void()> textSetHandler_;
};

} // namespace proletnik
