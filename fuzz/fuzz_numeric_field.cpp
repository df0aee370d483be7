// A sequence of edits applied to one numeric field, as a line edit would forward them: typing,
// backspace, deleting a selection, pasting, replacing everything, the program's Set text, caret
// moves and reads. After every step the field must hold a valid number text, an unfinished one
// or "0", with a finite value whenever it has one, and its verdict on every text it was handed
// must agree with the grammar as read independently here.
//
// Input: a stream of edits, each an operation byte followed by its operands. Texts are taken
// as a length byte and that many bytes.

#include "calc/numeric_field.h"
#include "eval/text_to_real.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using proletnik::ChangeOutcome;
using proletnik::NumericField;

[[noreturn]] void fault(const char* what, std::string_view text) {
    std::fprintf(stderr, "numeric field: %s: \"%.*s\"\n", what, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

// The number grammar as a finite automaton over the characters, lower-cased:
//   [+|-] (digits ["." digits*] | "." digits) blanks* ["e" blanks* [+|-] blanks* digits]
enum State {
    Start,
    Signed,
    IntegerPart,
    LonePoint,
    Fraction,
    Blanks,
    Exponent,
    ExponentSign,
    ExponentDigits,
    Dead
};

bool accepting(State s) {
    return s == IntegerPart || s == Fraction || s == Blanks || s == ExponentDigits;
}

State step(State s, char raw) {
    const char c = raw >= 'A' && raw <= 'Z' ? static_cast<char>(raw - 'A' + 'a') : raw;
    const bool digit = c >= '0' && c <= '9';
    const bool sign = c == '+' || c == '-';
    const bool blank = c == ' ' || c == '\t';
    switch (s) {
    case Start:
        return sign ? Signed : digit ? IntegerPart : c == '.' ? LonePoint : Dead;
    case Signed:
        return digit ? IntegerPart : c == '.' ? LonePoint : Dead;
    case IntegerPart:
        return digit      ? IntegerPart
               : c == '.' ? Fraction
               : blank    ? Blanks
               : c == 'e' ? Exponent
                          : Dead;
    case LonePoint:
        return digit ? Fraction : Dead;
    case Fraction:
        return digit ? Fraction : blank ? Blanks : c == 'e' ? Exponent : Dead;
    case Blanks:
        return blank ? Blanks : c == 'e' ? Exponent : Dead;
    case Exponent:
        return blank ? Exponent : sign ? ExponentSign : digit ? ExponentDigits : Dead;
    case ExponentSign:
        return blank ? ExponentSign : digit ? ExponentDigits : Dead;
    case ExponentDigits:
        return digit ? ExponentDigits : Dead;
    case Dead:
        break;
    }
    return Dead;
}

State run(std::string_view text) {
    State s = Start;
    for (const char c : text)
        s = step(s, c);
    return s;
}

bool valid(std::string_view text) {
    return accepting(run(text));
}

// Not valid, but valid with "0" appended.
bool unfinished(std::string_view text) {
    const State s = run(text);
    return !accepting(s) && accepting(step(s, '0'));
}

bool isAscii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

class Input {
public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::string text() {
        std::size_t length = byte();
        if (length > size_ - at_) length = size_ - at_;
        std::string t(reinterpret_cast<const char*>(data_ + at_), length);
        at_ += length;
        return t;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// A valid text whose value lies beyond the double range, read with the blanks inside the
// exponent left out, as the field reads them.
bool beyondRange(std::string_view text) {
    std::string joined;
    bool exponent = false;
    for (const char c : text) {
        if (c == 'e' || c == 'E') exponent = true;
        if (exponent && (c == ' ' || c == '\t')) continue;
        joined += c;
    }
    return proletnik::TextToReal(joined).overflow;
}

// The field's verdict on a text it was handed, against the grammar.
void checkOutcome(const NumericField& field, const std::string& handed, ChangeOutcome outcome,
                  const std::string& acceptedBefore) {
    if (proletnik::isValidNumberText(handed) != valid(handed))
        fault("the field's grammar disagrees on a valid text", handed);
    if (proletnik::isUnfinishedNumberText(handed) != unfinished(handed))
        fault("the field's grammar disagrees on an unfinished text", handed);
    switch (outcome) {
    case ChangeOutcome::Accepted:
        if (!valid(handed)) fault("accepted a text that is not a number", handed);
        if (field.text() != handed || field.lastAcceptedText() != handed)
            fault("an accepted text is not what the field shows", handed);
        break;
    case ChangeOutcome::Unfinished:
        if (!unfinished(handed) || handed.empty())
            fault("kept a text that is not an unfinished number", handed);
        if (field.text() != handed || field.value())
            fault("an unfinished text has a value", handed);
        break;
    case ChangeOutcome::EmptyReplaced:
        if (!handed.empty()) fault("replaced a text that was not empty", handed);
        if (field.text() != "0" || field.value() != 0.0) fault("an emptied field is not 0", handed);
        break;
    case ChangeOutcome::Undone:
        if (valid(handed)) fault("undid a number text", handed);
        if (unfinished(handed) && !handed.empty()) fault("undid an unfinished number", handed);
        if (field.text() != acceptedBefore)
            fault("an undo did not put back the accepted text", handed);
        break;
    case ChangeOutcome::OutOfRange:
        if (!valid(handed) || !beyondRange(handed))
            fault("out of range for a number in range", handed);
        if (field.text() != acceptedBefore)
            fault("an out-of-range text did not put back the accepted text", handed);
        break;
    }
}

void checkField(const NumericField& field) {
    const std::string& text = field.text();
    if (!isAscii(text)) fault("the field holds a non-ASCII text", text);
    if (!valid(text) && !unfinished(text)) fault("the field holds an impossible text", text);
    if (text.empty()) fault("the field is empty", text);
    if (!valid(field.lastAcceptedText())) fault("the last accepted text is not a number", text);
    if (field.caret() < 0 || field.caret() > static_cast<int>(text.size()))
        fault("the caret lies outside the text", text);
    if (valid(text) != field.value().has_value())
        fault("the field's value disagrees with its text", text);
    if (field.value() && !std::isfinite(*field.value())) fault("the value is not finite", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input in(data, size);
    NumericField field("0.089");
    int published = 0;
    field.setAcceptedHandler([&](double value) {
        if (!std::isfinite(value)) fault("published a value that is not finite", field.text());
        ++published;
    });
    for (int steps = 0; !in.done() && steps < 4096; ++steps) {
        const std::string before = field.text();
        const std::string acceptedBefore = field.lastAcceptedText();
        const auto caret = static_cast<std::size_t>(field.caret());
        const int publishedBefore = published;
        std::string handed;
        bool changed = true;
        ChangeOutcome outcome{};
        switch (in.byte() % 8) {
        case 0: { // a keystroke at the caret
            handed = before;
            handed.insert(caret, 1, static_cast<char>(in.byte()));
            outcome = field.change(handed, static_cast<int>(caret) + 1);
            break;
        }
        case 1: { // backspace
            handed = before;
            if (caret > 0) handed.erase(caret - 1, 1);
            outcome = field.change(handed, caret > 0 ? static_cast<int>(caret) - 1 : 0);
            break;
        }
        case 2: { // a selection deleted
            handed = before;
            const std::size_t from = in.byte() % (before.size() + 1);
            const std::size_t count = in.byte();
            handed.erase(from, count);
            outcome = field.change(handed, static_cast<int>(from));
            break;
        }
        case 3: { // pasted at the caret
            const std::string pasted = in.text();
            handed = before;
            handed.insert(caret, pasted);
            outcome = field.change(handed, static_cast<int>(caret + pasted.size()));
            break;
        }
        case 4: { // everything selected and replaced
            handed = in.text();
            outcome = field.change(handed, static_cast<int>(handed.size()));
            break;
        }
        case 5: // the program puts a text in
            handed = in.text();
            outcome = field.setText(handed);
            break;
        case 6: // the caret moves; any int, the view might be wrong about the length
            changed = false;
            field.setCaret(static_cast<int>(static_cast<std::int8_t>(in.byte())) * 3);
            break;
        default: { // a consumer reads the field
            changed = false;
            const auto value = field.read();
            if (field.text() != before) fault("a read changed the text", before);
            if (value != field.value()) fault("a read gave another value", before);
            break;
        }
        }
        if (changed) {
            checkOutcome(field, handed, outcome, acceptedBefore);
            if ((outcome == ChangeOutcome::Accepted) != (published == publishedBefore + 1) ||
                published > publishedBefore + 1)
                fault("published other than once per accepted change", handed);
        } else if (published != publishedBefore) {
            fault("published without a change", before);
        }
        checkField(field);
    }
    return 0;
}
