#include "calc/formula_notation.h"

#include <cctype>
#include <memory>
#include <vector>

namespace proletnik {

namespace {

// A formula read into a tree, with the evaluator's precedence: a sign binds tighter than "^",
// "^" tighter than "*" and "/", these tighter than "+" and "-"; every level is left
// associative.
struct Node {
    enum class Kind {
        Number,
        Argument,
        Pi,
        E,
        Negate,
        Plus,
        Add,
        Subtract,
        Multiply,
        Divide,
        Power,
        Call
    };
    Kind kind = Kind::Number;
    std::string text; // Number: as written; Call: the function's name
    int argument = 0;
    std::vector<Node> children;
};

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<Node> formula() {
        auto node = sum();
        skipBlanks();
        if (!node || at_ != text_.size()) return std::nullopt;
        return node;
    }

private:
    void skipBlanks() {
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t'))
            ++at_;
    }
    char peek() {
        skipBlanks();
        return at_ < text_.size() ? text_[at_] : '\0';
    }

    static Node binary(Node::Kind kind, Node left, Node right) {
        Node node;
        node.kind = kind;
        node.children.push_back(std::move(left));
        node.children.push_back(std::move(right));
        return node;
    }

    std::optional<Node> sum() {
        auto left = product();
        while (left && (peek() == '+' || peek() == '-')) {
            const char op = text_[at_++];
            auto right = product();
            if (!right) return std::nullopt;
            left = binary(op == '+' ? Node::Kind::Add : Node::Kind::Subtract, std::move(*left),
                          std::move(*right));
        }
        return left;
    }

    std::optional<Node> product() {
        auto left = power();
        while (left && (peek() == '*' || peek() == '/')) {
            const char op = text_[at_++];
            auto right = power();
            if (!right) return std::nullopt;
            left = binary(op == '*' ? Node::Kind::Multiply : Node::Kind::Divide, std::move(*left),
                          std::move(*right));
        }
        return left;
    }

    std::optional<Node> power() {
        auto left = signedOperand();
        while (left && peek() == '^') {
            ++at_;
            auto right = signedOperand();
            if (!right) return std::nullopt;
            left = binary(Node::Kind::Power, std::move(*left), std::move(*right));
        }
        return left;
    }

    std::optional<Node> signedOperand() {
        const char c = peek();
        if (c == '-' || c == '+') {
            ++at_;
            auto operand = signedOperand();
            if (!operand) return std::nullopt;
            Node node;
            node.kind = c == '-' ? Node::Kind::Negate : Node::Kind::Plus;
            node.children.push_back(std::move(*operand));
            return node;
        }
        return primary();
    }

    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static bool isLetter(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    }

    std::optional<Node> primary() {
        const char c = peek();
        if (c == '(') {
            ++at_;
            auto inner = sum();
            if (!inner || peek() != ')') return std::nullopt;
            ++at_;
            return inner;
        }
        if (c == '%') {
            ++at_;
            const std::size_t from = at_;
            int number = 0;
            while (at_ < text_.size() && isDigit(text_[at_]) && number < 1000)
                number = number * 10 + (text_[at_++] - '0');
            if (at_ == from) return std::nullopt;
            Node node;
            node.kind = Node::Kind::Argument;
            node.argument = number;
            return node;
        }
        if (isDigit(c) || c == '.') return number();
        if (isLetter(c)) return name();
        return std::nullopt;
    }

    std::optional<Node> number() {
        const std::size_t from = at_;
        bool digits = false;
        while (at_ < text_.size() && isDigit(text_[at_])) {
            ++at_;
            digits = true;
        }
        if (at_ < text_.size() && text_[at_] == '.') {
            ++at_;
            while (at_ < text_.size() && isDigit(text_[at_])) {
                ++at_;
                digits = true;
            }
        }
        if (!digits) return std::nullopt;
        if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E')) {
            std::size_t e = at_ + 1;
            if (e < text_.size() && (text_[e] == '+' || text_[e] == '-')) ++e;
            if (e < text_.size() && isDigit(text_[e])) {
                at_ = e;
                while (at_ < text_.size() && isDigit(text_[at_]))
                    ++at_;
            }
        }
        Node node;
        node.kind = Node::Kind::Number;
        node.text = std::string(text_.substr(from, at_ - from));
        return node;
    }

    std::optional<Node> name() {
        const std::size_t from = at_;
        while (at_ < text_.size() && (isLetter(text_[at_]) || isDigit(text_[at_])))
            ++at_;
        std::string word(text_.substr(from, at_ - from));
        for (char& c : word)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        Node node;
        if (peek() == '(') {
            ++at_;
            node.kind = Node::Kind::Call;
            node.text = word;
            if (peek() != ')') {
                for (;;) {
                    auto argument = sum();
                    if (!argument) return std::nullopt;
                    node.children.push_back(std::move(*argument));
                    if (peek() != ',') break;
                    ++at_;
                }
            }
            if (peek() != ')') return std::nullopt;
            ++at_;
            return node;
        }
        if (word == "pi") {
            node.kind = Node::Kind::Pi;
            return node;
        }
        if (word == "e") {
            node.kind = Node::Kind::E;
            return node;
        }
        return std::nullopt;
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

// How tightly a written piece holds together, to know where brackets are needed.
enum class Binding { Sum, Product, Power, Atom };

struct Piece {
    std::string text;
    Binding binding = Binding::Atom;
    bool signedFirst = false; // begins with a minus sign
};

constexpr std::string_view Minus = "\u2212";
constexpr std::string_view Superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};

std::string bracketed(const Piece& piece) {
    return "(" + piece.text + ")";
}

// A power of ten of four digits or more is written 10ⁿ.
std::optional<int> powerOfTen(std::string_view number) {
    if (number.size() < 5 || number[0] != '1') return std::nullopt;
    for (const char c : number.substr(1))
        if (c != '0') return std::nullopt;
    return static_cast<int>(number.size() - 1);
}

std::string superscript(int value) {
    std::string out;
    for (const char digit : std::to_string(value))
        out.append(Superscripts[digit - '0']);
    return out;
}

class Writer {
public:
    explicit Writer(const ArgumentText& argument) : argument_(argument) {}

    Piece write(const Node& node) const {
        using Kind = Node::Kind;
        switch (node.kind) {
        case Kind::Number:
            return number(node.text);
        case Kind::Argument: {
            std::string text = argument_(node.argument);
            const bool negative = text.rfind(Minus, 0) == 0 || text.rfind("-", 0) == 0;
            return {std::move(text), negative ? Binding::Sum : Binding::Atom, negative};
        }
        case Kind::Pi:
            return {"π", Binding::Atom};
        case Kind::E:
            return {"e", Binding::Atom};
        case Kind::Negate:
        case Kind::Plus: {
            const Piece operand = write(node.children[0]);
            const std::string sign(node.kind == Kind::Negate ? Minus : "+");
            const bool bare = operand.binding >= Binding::Product && !operand.signedFirst;
            return {sign + (bare ? operand.text : bracketed(operand)), Binding::Sum, true};
        }
        case Kind::Add:
        case Kind::Subtract: {
            const Piece left = write(node.children[0]);
            const Piece right = write(node.children[1]);
            // The right operand of a difference keeps its own brackets; a sum or a difference
            // added on needs none, but a bracketed one stays as the formula groups it.
            const bool rightBare = right.binding > Binding::Sum && !right.signedFirst;
            std::string text = left.text;
            text.append(node.kind == Kind::Add ? " + " : " " + std::string(Minus) + " ");
            text.append(rightBare ? right.text : bracketed(right));
            return {std::move(text), Binding::Sum, left.signedFirst};
        }
        case Kind::Multiply:
        case Kind::Divide: {
            const Piece left = write(node.children[0]);
            const Piece right = write(node.children[1]);
            const bool leftBare = left.binding >= Binding::Product && !left.signedFirst;
            // A product to the right of "·" needs no brackets; anything to the right of "/"
            // that is not a power or a single quantity does.
            const bool rightBare = !right.signedFirst &&
                                   (node.kind == Kind::Multiply ? right.binding >= Binding::Product
                                                                : right.binding >= Binding::Power);
            std::string text = leftBare ? left.text : bracketed(left);
            text.append(node.kind == Kind::Multiply ? "·" : "/");
            text.append(rightBare ? right.text : bracketed(right));
            return {std::move(text), Binding::Product};
        }
        case Kind::Power:
            return power(node);
        case Kind::Call: {
            std::string text = node.text + "(";
            for (std::size_t i = 0; i < node.children.size(); ++i) {
                if (i) text.append("; ");
                text.append(write(node.children[i]).text);
            }
            return {text + ")", Binding::Atom};
        }
        }
        return {};
    }

private:
    static Piece number(const std::string& text) {
        if (const auto exponent = powerOfTen(text))
            return {"10" + superscript(*exponent), Binding::Power};
        std::string out;
        for (const char c : text)
            out.push_back(c == '.' ? ',' : c);
        return {out, Binding::Atom};
    }

    Piece power(const Node& node) const {
        const Node& exponent = node.children[1];
        const Piece base = write(node.children[0]);
        if (exponent.kind == Node::Kind::Number) {
            if (exponent.text == "0.5") return {"√(" + base.text + ")", Binding::Atom};
            if (exponent.text == "0.25") return {"⁴√(" + base.text + ")", Binding::Atom};
            const bool small =
                exponent.text.size() == 1 && exponent.text[0] >= '2' && exponent.text[0] <= '9';
            if (small) {
                const bool bare = base.binding == Binding::Atom && !base.signedFirst;
                return {(bare ? base.text : bracketed(base)) + superscript(exponent.text[0] - '0'),
                        Binding::Power};
            }
        }
        const Piece raised = write(exponent);
        const bool baseBare = base.binding == Binding::Atom && !base.signedFirst;
        const bool exponentBare = raised.binding == Binding::Atom && !raised.signedFirst;
        return {(baseBare ? base.text : bracketed(base)) + "^" +
                    (exponentBare ? raised.text : bracketed(raised)),
                Binding::Power};
    }

    const ArgumentText& argument_;
};

std::string_view withoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace

const QuantitySymbol* argumentSymbol(int argument) noexcept {
    if (argument >= 1 && argument <= ParameterCount)
        return &ParameterSymbols[static_cast<std::size_t>(argument - 1)];
    const int slot = argument - FirstResultArgument;
    if (slot < 0 || static_cast<std::size_t>(slot) >= ResultArguments.size()) return nullptr;
    const auto& result = ResultArguments[static_cast<std::size_t>(slot)];
    return result ? &ResultSymbols[static_cast<std::size_t>(*result)] : nullptr;
}

std::string_view argumentMeaning(int argument) noexcept {
    const QuantitySymbol* symbol = argumentSymbol(argument);
    if (!symbol) return {};
    if (!symbol->meaning.empty()) return symbol->meaning;
    if (argument <= ParameterCount)
        return withoutTrailingBlanks(
            ParameterTable[static_cast<std::size_t>(argument - 1)].caption);
    const auto result = ResultArguments[static_cast<std::size_t>(argument - FirstResultArgument)];
    return spanFormula(*result).caption;
}

std::optional<std::string> formulaNotation(std::string_view formula, const ArgumentText& argument) {
    const auto tree = Reader(formula).formula();
    if (!tree) return std::nullopt;
    return Writer(argument).write(*tree).text;
}

std::optional<std::string> formulaNotation(std::string_view formula) {
    return formulaNotation(formula, [](int n) {
        const QuantitySymbol* symbol = argumentSymbol(n);
        return symbol ? std::string(symbol->symbol) : "%" + std::to_string(n);
    });
}

} // namespace proletnik
