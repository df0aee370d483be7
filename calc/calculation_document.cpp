#include "calc/calculation_document.h"

#include "calc/calculation_model.h"
#include "calc/numeric_field.h"

#include <charconv>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace proletnik {

namespace {

struct JsonMember;

// A JSON value as the reader needs it: numbers are kept as their text, so that an index can be
// told from "1.0" and nothing is rounded on the way.
struct JsonValue {
    enum class Kind { Null, Boolean, Number, String, Array, Object };
    Kind kind = Kind::Null;
    std::string text; // String: the decoded UTF-8; Number: as written; Boolean: "true"/"false"
    std::vector<JsonMember> members; // in the order written
    std::size_t offset = 0;          // where the value begins
};

struct JsonMember {
    std::string key;
    JsonValue value;
};

// Thrown inside the reader only; readCalculationDocument() turns it into a DocumentError.
struct JsonFailure {
    std::size_t offset;
    std::string problem;
};

// Deep enough for any calculation file, shallow enough that a hostile file cannot exhaust the
// stack.
constexpr int MaxDepth = 32;

class JsonReader {
public:
    explicit JsonReader(std::string_view text) : text_(text) {}

    JsonValue document() {
        skipBlanks();
        JsonValue value = parseValue(0);
        skipBlanks();
        if (at_ < text_.size()) fail("после документа лишний текст");
        return value;
    }

private:
    [[noreturn]] void fail(std::string problem) const {
        throw JsonFailure{at_, std::move(problem)};
    }

    bool atEnd() const { return at_ >= text_.size(); }
    char peek() const { return atEnd() ? '\0' : text_[at_]; }

    void skipBlanks() {
        while (!atEnd() && (peek() == ' ' || peek() == '\t' || peek() == '\n' || peek() == '\r'))
            ++at_;
    }

    void expect(char c, const char* what) {
        if (peek() != c) fail(std::string("ожидается ") + what);
        ++at_;
    }

    JsonValue parseValue(int depth) {
        if (depth > MaxDepth) fail("слишком глубокая вложенность");
        JsonValue value;
        value.offset = at_;
        switch (peek()) {
        case '{':
            parseObject(value, depth);
            break;
        case '[':
            parseArray(value, depth);
            break;
        case '"':
            value.kind = JsonValue::Kind::String;
            value.text = parseString();
            break;
        case 't':
            parseWord(value, "true", JsonValue::Kind::Boolean);
            break;
        case 'f':
            parseWord(value, "false", JsonValue::Kind::Boolean);
            break;
        case 'n':
            parseWord(value, "null", JsonValue::Kind::Null);
            break;
        default:
            if (peek() == '-' || (peek() >= '0' && peek() <= '9')) {
                value.kind = JsonValue::Kind::Number;
                value.text = parseNumber();
                break;
            }
            fail(atEnd() ? "документ оборван" : "ожидается значение");
        }
        return value;
    }

    void parseWord(JsonValue& value, std::string_view word, JsonValue::Kind kind) {
        if (text_.substr(at_, word.size()) != word) fail("ожидается значение");
        at_ += word.size();
        value.kind = kind;
        value.text = std::string(word);
    }

    void parseObject(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::Object;
        ++at_;
        skipBlanks();
        if (peek() == '}') {
            ++at_;
            return;
        }
        // The keys seen, for the check of a repeated key in one step whatever their number.
        std::unordered_set<std::string> keys;
        for (;;) {
            skipBlanks();
            if (peek() != '"') fail("ожидается ключ в кавычках");
            const std::size_t keyOffset = at_;
            std::string key = parseString();
            if (!keys.insert(key).second) {
                at_ = keyOffset;
                fail("ключ «" + key + "» повторён");
            }
            skipBlanks();
            expect(':', "«:»");
            skipBlanks();
            JsonValue member = parseValue(depth + 1);
            value.members.push_back({std::move(key), std::move(member)});
            skipBlanks();
            if (peek() == ',') {
                ++at_;
                continue;
            }
            expect('}', "«,» или «}»");
            return;
        }
    }

    void parseArray(JsonValue& value, int depth) {
        value.kind = JsonValue::Kind::Array;
        ++at_;
        skipBlanks();
        if (peek() == ']') {
            ++at_;
            return;
        }
        for (;;) {
            skipBlanks();
            // No key of a calculation file holds an array: its items are checked, not kept.
            parseValue(depth + 1);
            skipBlanks();
            if (peek() == ',') {
                ++at_;
                continue;
            }
            expect(']', "«,» или «]»");
            return;
        }
    }

    std::string parseNumber() {
        const std::size_t start = at_;
        const auto digits = [this] {
            const std::size_t from = at_;
            while (peek() >= '0' && peek() <= '9')
                ++at_;
            return at_ - from;
        };
        if (peek() == '-') ++at_;
        if (peek() == '0') {
            ++at_;
        } else if (digits() == 0) {
            fail("неверное число");
        }
        if (peek() == '.') {
            ++at_;
            if (digits() == 0) fail("неверное число");
        }
        if (peek() == 'e' || peek() == 'E') {
            ++at_;
            if (peek() == '+' || peek() == '-') ++at_;
            if (digits() == 0) fail("неверное число");
        }
        return std::string(text_.substr(start, at_ - start));
    }

    unsigned hexQuad() {
        unsigned code = 0;
        for (int i = 0; i < 4; ++i, ++at_) {
            const char c = peek();
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f')
                code |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                code |= static_cast<unsigned>(c - 'A' + 10);
            else
                fail("неверная последовательность \\u");
        }
        return code;
    }

    static void appendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }

    std::string parseString() {
        ++at_; // the opening quote
        std::string out;
        for (;;) {
            if (atEnd()) fail("строка не закрыта кавычкой");
            const char c = text_[at_];
            if (c == '"') {
                ++at_;
                return out;
            }
            if (static_cast<unsigned char>(c) < 0x20) fail("управляющий символ внутри строки");
            if (c != '\\') {
                out.push_back(c); // the whole text was checked to be UTF-8 beforehand
                ++at_;
                continue;
            }
            const std::size_t escapeAt = at_++;
            const char escape = peek();
            ++at_;
            switch (escape) {
            case '"':
            case '\\':
            case '/':
                out.push_back(escape);
                break;
            case 'b':
                out.push_back('\b');
                break;
            case 'f':
                out.push_back('\f');
                break;
            case 'n':
                out.push_back('\n');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'u': {
                const auto loneSurrogate = [&] {
                    at_ = escapeAt;
                    fail("одиночный суррогат в \\u");
                };
                unsigned code = hexQuad();
                if (code >= 0xDC00 && code <= 0xDFFF) loneSurrogate();
                if (code >= 0xD800 && code <= 0xDBFF) {
                    if (text_.substr(at_, 2) != "\\u") loneSurrogate();
                    at_ += 2;
                    const unsigned low = hexQuad();
                    if (low < 0xDC00 || low > 0xDFFF) loneSurrogate();
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                appendUtf8(out, code);
                break;
            }
            default:
                at_ = escapeAt;
                fail("неверная последовательность после «\\»");
            }
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// The offset of the first byte that breaks UTF-8 (overlong forms and surrogates included), or
// npos.
std::size_t invalidUtf8At(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        unsigned code = 0;
        if (byte < 0x80) {
            ++i;
            continue;
        } else if ((byte & 0xE0) == 0xC0) {
            length = 2;
            code = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            code = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            code = byte & 0x07;
        } else {
            return i;
        }
        if (i + length > text.size()) return i;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) return i;
            code = (code << 6) | (next & 0x3F);
        }
        const unsigned least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return i;
        i += length;
    }
    return std::string_view::npos;
}

// Line and column (in characters) of a byte offset, both from 1. CR, LF and CR LF each end a
// line, as the editors that wrote the file show it.
std::pair<int, int> placeOf(std::string_view text, std::size_t offset) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n' && i > 0 && text[i - 1] == '\r') continue; // the CR ended the line
        if (byte == '\n' || byte == '\r') {
            ++line;
            column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++column;
        }
    }
    return {line, column};
}

const char* kindName(JsonValue::Kind kind) {
    switch (kind) {
    case JsonValue::Kind::Null:
        return "null";
    case JsonValue::Kind::Boolean:
        return "логическое значение";
    case JsonValue::Kind::Number:
        return "число";
    case JsonValue::Kind::String:
        return "строка";
    case JsonValue::Kind::Array:
        return "массив";
    case JsonValue::Kind::Object:
        return "объект";
    }
    return "";
}

// Checks one object's keys against the expected ones: each present once, no other.
struct KeyProblem {
    std::string key;
    std::string problem;
};

class ObjectReader {
public:
    ObjectReader(const JsonValue& object, std::string path)
        : object_(object), path_(std::move(path)) {}

    std::string keyPath(std::string_view key) const {
        return path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    }

    // The member named `key` of the wanted kind, if the object has it.
    const JsonValue* optionalMember(std::string_view key, JsonValue::Kind kind) {
        expected_.emplace_back(key);
        for (const auto& [name, value] : object_.members) {
            if (name != key) continue;
            if (value.kind != kind)
                throw KeyProblem{keyPath(key), std::string("ожидается ") + kindName(kind) +
                                                   ", а записано: " + kindName(value.kind)};
            return &value;
        }
        return nullptr;
    }

    // The member named `key` of the wanted kind.
    const JsonValue& member(std::string_view key, JsonValue::Kind kind) {
        expected_.emplace_back(key);
        for (const auto& [name, value] : object_.members) {
            if (name != key) continue;
            if (value.kind != kind)
                throw KeyProblem{keyPath(key), std::string("ожидается ") + kindName(kind) +
                                                   ", а записано: " + kindName(value.kind)};
            return value;
        }
        throw KeyProblem{keyPath(key), "ключа нет"};
    }

    // After every member() call: refuses a key that was not asked for.
    void noOtherKeys(const std::string& hint = {}) const {
        for (const auto& member : object_.members) {
            bool known = false;
            for (const auto& key : expected_)
                if (key == member.key) known = true;
            if (!known)
                throw KeyProblem{keyPath(member.key), hint.empty() ? "неизвестный ключ" : hint};
        }
    }

private:
    const JsonValue& object_;
    std::string path_;
    std::vector<std::string> expected_;
};

// An integer written as digits only (an optional minus); none for "1.0", "1e0" or too many
// digits.
std::optional<long long> integerOf(const JsonValue& value) {
    const std::string& text = value.text;
    if (text.find_first_of(".eE") != std::string::npos) return std::nullopt;
    long long number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

int entryIndex(const JsonValue& value, const std::string& key, std::size_t count) {
    const auto index = integerOf(value);
    const std::string range = "от 0 до " + std::to_string(count - 1);
    if (!index) throw KeyProblem{key, "номер строки списка должен быть целым числом " + range};
    if (*index < 0 || static_cast<unsigned long long>(*index) >= count)
        throw KeyProblem{key, "строки " + value.text + " в списке нет (строки " + range + ")"};
    return static_cast<int>(*index);
}

CalculationDocument documentOf(const JsonValue& root) {
    if (root.kind != JsonValue::Kind::Object)
        throw KeyProblem{{}, "это не файл расчёта: документ не объект JSON"};
    ObjectReader top(root, {});

    // The format and version first: in a file of another kind or a newer version, the other
    // keys say nothing useful.
    const JsonValue& format = top.member("format", JsonValue::Kind::String);
    if (format.text != CalculationFormatName)
        throw KeyProblem{"format", "это не файл расчёта Пролетника: формат «" + format.text +
                                       "», а ожидается «" + std::string(CalculationFormatName) +
                                       "»"};
    const JsonValue& version = top.member("version", JsonValue::Kind::Number);
    const auto versionNumber = integerOf(version);
    if (!versionNumber || *versionNumber < 1)
        throw KeyProblem{"version", "версия формата должна быть целым числом от 1"};
    if (*versionNumber > CalculationFormatVersion)
        throw KeyProblem{"version", "файл записан более новой версией программы (версия формата " +
                                        version.text + "); эта версия читает версию " +
                                        std::to_string(CalculationFormatVersion)};

    CalculationDocument document;

    ObjectReader description(top.member("description", JsonValue::Kind::Object), "description");
    for (const auto& field : DescriptionFields)
        document.description.*field.member =
            description.member(field.key, JsonValue::Kind::String).text;
    description.noOtherKeys();

    ObjectReader parameters(top.member("parameters", JsonValue::Kind::Object), "parameters");
    for (const auto& info : ParameterTable) {
        if (!isUserEditable(info.kind)) continue;
        const JsonValue& value = parameters.member(info.name, JsonValue::Kind::String);
        if (!fieldKeepsText(value.text)) {
            const std::string quoted = "«" + value.text + "»";
            std::string why;
            if (value.text.empty())
                why = "пустой текст поле не примет";
            else if (isValidNumberText(value.text))
                why = "число " + quoted + " слишком велико";
            else
                why = "текст " + quoted + " поле не примет: это не число";
            throw KeyProblem{parameters.keyPath(info.name), why};
        }
        document.texts[static_cast<std::size_t>(info.id)] = value.text;
    }
    parameters.noOtherKeys("такого вводимого параметра нет");

    document.terrain =
        entryIndex(top.member("terrain", JsonValue::Kind::Number), "terrain", TerrainTable.size());
    document.slope =
        entryIndex(top.member("slope", JsonValue::Kind::Number), "slope", SlopeTable.size());
    if (const JsonValue* route = top.optionalMember("route", JsonValue::Kind::String)) {
        const auto found = findRoute(route->text);
        if (!found)
            throw KeyProblem{"route", "трасса «" + route->text +
                                          "» неизвестна: допустимо «open» (открытый участок) "
                                          "или «walls» (вдоль стен зданий)"};
        document.route = *found;
    }
    top.noOtherKeys();
    return document;
}

void appendQuoted(std::string& out, std::string_view text) {
    static constexpr char hex[] = "0123456789abcdef";
    out.push_back('"');
    for (const char c : text) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                out += "\\u00";
                out.push_back(hex[(c >> 4) & 0xF]);
                out.push_back(hex[c & 0xF]);
            } else {
                out.push_back(c);
            }
        }
    }
    out.push_back('"');
}

} // namespace

std::string DocumentError::message() const {
    if (!key.empty()) return "ключ «" + key + "»: " + problem;
    if (line > 0)
        return "строка " + std::to_string(line) + ", знак " + std::to_string(column) + ": " +
               problem;
    return problem;
}

bool fieldKeepsText(std::string_view text) {
    if (text.empty()) return false;
    NumericField field;
    const auto outcome = field.change(std::string(text), static_cast<int>(text.size()));
    return outcome == ChangeOutcome::Accepted || outcome == ChangeOutcome::Unfinished;
}

DocumentReading readCalculationDocument(std::string_view bytes) {
    DocumentReading reading;
    std::string_view text = bytes;
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    const auto failAt = [&](std::size_t offset, std::string problem) {
        const auto [line, column] = placeOf(text, offset);
        reading.error.line = line;
        reading.error.column = column;
        reading.error.problem = std::move(problem);
        return std::move(reading);
    };
    if (const auto bad = invalidUtf8At(text); bad != std::string_view::npos)
        return failAt(bad, "текст не в кодировке UTF-8");
    try {
        JsonReader reader(text);
        const JsonValue root = reader.document();
        reading.document = documentOf(root);
    } catch (const JsonFailure& failure) {
        return failAt(failure.offset, "это не документ JSON: " + failure.problem);
    } catch (const KeyProblem& problem) {
        reading.error.key = problem.key;
        reading.error.problem = problem.problem;
    }
    return reading;
}

std::string writeCalculationDocument(const CalculationDocument& document) {
    std::string out = "{\n  \"format\": ";
    appendQuoted(out, CalculationFormatName);
    out += ",\n  \"version\": " + std::to_string(CalculationFormatVersion) + ",\n";
    out += "  \"description\": {\n";
    for (std::size_t i = 0; i < DescriptionFields.size(); ++i) {
        out += "    ";
        appendQuoted(out, DescriptionFields[i].key);
        out += ": ";
        appendQuoted(out, document.description.*DescriptionFields[i].member);
        out += i + 1 < DescriptionFields.size() ? ",\n" : "\n";
    }
    out += "  },\n  \"parameters\": {\n";
    bool first = true;
    for (const auto& info : ParameterTable) {
        if (!isUserEditable(info.kind)) continue;
        if (!first) out += ",\n";
        first = false;
        out += "    ";
        appendQuoted(out, info.name);
        out += ": ";
        appendQuoted(out, document.texts[static_cast<std::size_t>(info.id)]);
    }
    out += "\n  },\n";
    out += "  \"terrain\": " + std::to_string(document.terrain) + ",\n";
    out += "  \"slope\": " + std::to_string(document.slope);
    if (document.route != Route::Open) {
        out += ",\n  \"route\": ";
        appendQuoted(out, routeInfo(document.route).name);
    }
    out += "\n}\n";
    return out;
}

CalculationDocument captureCalculation(const CalculationModel& model,
                                       const CalculationDescription& description) {
    CalculationDocument document;
    for (const auto& info : ParameterTable)
        if (isUserEditable(info.kind))
            document.texts[static_cast<std::size_t>(info.id)] =
                model.parameters().field(info.id).text();
    document.terrain = model.selectors().terrainIndex();
    document.slope = model.selectors().slopeIndex();
    document.route = model.selectors().route();
    document.description = description;
    return document;
}

void applyCalculation(CalculationModel& model, const CalculationDocument& document) {
    // The fills first, so that a factor typed over its fill after the choice is kept.
    model.selectors().chooseTerrain(document.terrain);
    model.selectors().chooseSlope(document.slope);
    model.selectors().setRoute(document.route);
    for (const auto& info : ParameterTable)
        if (isUserEditable(info.kind))
            model.parameters().field(info.id).setText(
                document.texts[static_cast<std::size_t>(info.id)]);
}

} // namespace proletnik
