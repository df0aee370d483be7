// Any formula with any settings and up to four arguments: the evaluator never crashes or hangs,
// reports an error position between 0 and the formula's length, reads a plain argument at most
// once per evaluation, never delivers a number that is not finite, and gives the same outcome
// every time it is asked (bit for bit, or the same error kind at the same position).
//
// Input, lines separated by LF (the formula cannot hold an LF, which scans like any other
// invalid character, CR for one):
//   [#settings]  optional first line: "i" integer result, "d" degrees, digits the argument count
//   formula
//   up to four argument lines for slots 1 to 4; slots from 5 on are unbound and take the same
//   four values as incoming values. An argument line is a text, unless it starts with "@":
//     @i<int>   integer      @r<real>  real (strtod)   @n  nothing     @p  pass
//     @m<int>   error marker @a<v,v..> array of reals  @x<n> matrix n by n (element i*n+j)

#include "eval/expression_evaluator.h"

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace proletnik;

[[noreturn]] void fault(const char* what, std::string_view formula) {
    std::fprintf(stderr, "evaluator: %s: \"%.*s\"\n", what, static_cast<int>(formula.size()),
                 formula.data());
    std::abort();
}

long parseInteger(std::string_view text) {
    const std::string s(text);
    return std::strtol(s.c_str(), nullptr, 10);
}

// Infinities and NaN included ("inf", "nan"): a source may answer them, and the evaluator must
// refuse them rather than compute with them.
double parseReal(std::string_view text) {
    const std::string s(text);
    return std::strtod(s.c_str(), nullptr);
}

std::int32_t clampToInt32(long v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return static_cast<std::int32_t>(v);
}

// One argument slot's source, described by its argument line. It counts its plain reads.
class FuzzSource : public ArgumentSource {
public:
    explicit FuzzSource(std::string_view line) : text_(line) {
        if (line.size() < 2 || line[0] != '@') {
            value_ = ArgumentValue::fromText(text_);
            return;
        }
        const std::string_view rest = line.substr(2);
        switch (line[1]) {
        case 'i':
            value_ = ArgumentValue::fromInteger(clampToInt32(parseInteger(rest)));
            break;
        case 'r':
            value_ = ArgumentValue::fromReal(parseReal(rest));
            break;
        case 'n':
            value_ = ArgumentValue::nothing();
            break;
        case 'p':
            value_ = ArgumentValue::pass();
            break;
        case 'm':
            value_ = ArgumentValue::errorMarker(clampToInt32(parseInteger(rest)));
            break;
        case 'a': {
            std::size_t from = 0;
            while (from <= rest.size() && elements_.size() < 64) {
                std::size_t comma = rest.find(',', from);
                if (comma == std::string_view::npos) comma = rest.size();
                elements_.push_back(parseReal(rest.substr(from, comma - from)));
                from = comma + 1;
            }
            array_ = true;
            value_ = ArgumentValue::fromReal(elements_.front());
            break;
        }
        case 'x': {
            const long n = parseInteger(rest);
            side_ = n < 0 ? 0 : n > 16 ? 16 : n;
            matrix_ = true;
            value_ = ArgumentValue::fromInteger(static_cast<std::int32_t>(side_));
            break;
        }
        default:
            value_ = ArgumentValue::fromText(text_);
            break;
        }
    }

    ArgumentValue read() override {
        ++plainReads;
        return value_;
    }
    ArgumentValue read(double request) override {
        // Answers the request itself for a real source, so requests are seen to arrive.
        if (value_.kind == ArgumentValue::Kind::Real) return ArgumentValue::fromReal(request);
        return value_;
    }
    bool isArray() const override { return array_; }
    bool readElement(double index, ArgumentValue& element) override {
        if (!(index >= 0 && index < static_cast<double>(elements_.size()))) return false;
        const auto i = static_cast<std::size_t>(index);
        if (static_cast<double>(i) != index) return false;
        element = ArgumentValue::fromReal(elements_[i]);
        return true;
    }
    bool isMatrix() const override { return matrix_; }
    ArgumentValue readElement(std::int64_t first, std::int64_t second) override {
        if (first < 0 || second < 0 || first >= side_ || second >= side_) return {};
        return ArgumentValue::fromInteger(static_cast<std::int32_t>(first * side_ + second));
    }

    const ArgumentValue& value() const { return value_; }
    int plainReads = 0;

private:
    std::string text_; // owns the bytes a text value views
    ArgumentValue value_;
    std::vector<double> elements_;
    bool array_ = false;
    bool matrix_ = false;
    std::int64_t side_ = 0;
};

struct Case {
    std::string formula;
    ResultKind resultKind = ResultKind::Real;
    AngleUnit angleUnit = AngleUnit::Radians;
    std::int32_t argumentCount = 32;
    std::vector<std::string> arguments;
};

Case parse(std::string_view input) {
    std::vector<std::string_view> lines;
    std::size_t from = 0;
    while (lines.size() < 6) {
        const std::size_t lf = input.find('\n', from);
        if (lf == std::string_view::npos) {
            lines.push_back(input.substr(from));
            break;
        }
        lines.push_back(input.substr(from, lf - from));
        from = lf + 1;
    }
    Case c;
    std::size_t line = 0;
    if (!lines.empty() && !lines[0].empty() && lines[0][0] == '#') {
        std::int64_t count = -1;
        for (const char ch : lines[0].substr(1)) {
            if (ch == 'i') c.resultKind = ResultKind::Integer;
            if (ch == 'd') c.angleUnit = AngleUnit::Degrees;
            if (ch >= '0' && ch <= '9') count = (count < 0 ? 0 : count) * 10 + (ch - '0');
            if (count > 100000) count = 100000;
        }
        if (count >= 0) c.argumentCount = static_cast<std::int32_t>(count);
        line = 1;
    }
    if (line < lines.size()) c.formula = lines[line++];
    for (; line < lines.size() && c.arguments.size() < 4; ++line)
        c.arguments.emplace_back(lines[line]);
    return c;
}

struct Outcome {
    bool ok = false;
    std::uint64_t resultBits = 0;
    std::int32_t integerResult = 0;
    std::optional<ErrorKind> kind;
    std::int64_t position = -1;
    bool operator==(const Outcome&) const = default;
};

class Recorder : public MessageSink {
public:
    void showMessage(const std::string&, const std::string&, MessageIcon) override { ++shown; }
    int shown = 0;
};

// One evaluation on `evaluator`, with the checks that hold for any single evaluation.
Outcome evaluateOnce(ExpressionEvaluator& evaluator, std::vector<FuzzSource>& sources,
                     const std::vector<ArgumentValue>& incoming, const Case& c, int& errorReports) {
    for (FuzzSource& source : sources)
        source.plainReads = 0;
    const int reportsBefore = errorReports;
    Outcome o;
    o.ok = evaluator.evaluate(incoming);
    o.resultBits = std::bit_cast<std::uint64_t>(evaluator.result());
    o.integerResult = evaluator.integerResult();
    o.kind = evaluator.errorKind();
    o.position = evaluator.errorPosition();

    if (o.ok) {
        if (o.kind || o.position != -1) fault("a success with an error state", c.formula);
        if (errorReports != reportsBefore) fault("a success reported an error", c.formula);
        if (!std::isfinite(evaluator.result())) fault("a result that is not finite", c.formula);
        if (c.resultKind == ResultKind::Integer) {
            const long double r = std::nearbyint(static_cast<long double>(evaluator.result()));
            const auto low = static_cast<std::int32_t>(static_cast<std::uint32_t>(
                static_cast<std::uint64_t>(static_cast<std::int64_t>(r))));
            if (low != o.integerResult || static_cast<std::int64_t>(r) != evaluator.roundedResult())
                fault("the integer result is not the rounded one", c.formula);
        }
    } else {
        if (!o.kind) fault("a failure without an error kind", c.formula);
        if (errorReports != reportsBefore + 1) fault("not exactly one error report", c.formula);
        // The scan stops at the end marker, which may come early if the text holds a code 1.
        if (o.position < 0 || o.position > static_cast<std::int64_t>(c.formula.size()))
            fault("an error position outside the formula", c.formula);
    }
    for (const FuzzSource& source : sources)
        if (source.plainReads > 1) fault("a plain argument read more than once", c.formula);
    return o;
}

void check(std::string_view input) {
    const Case c = parse(input);
    std::vector<FuzzSource> sources;
    sources.reserve(c.arguments.size());
    for (const std::string& a : c.arguments)
        sources.emplace_back(a);
    std::vector<ArgumentValue> incoming;
    for (const FuzzSource& source : sources)
        incoming.push_back(source.value());

    int errorReports = 0;
    const auto configure = [&](ExpressionEvaluator& evaluator) {
        evaluator.setErrorHandler([&](ErrorKind) { ++errorReports; });
        evaluator.setArgumentCount(c.argumentCount);
        evaluator.setResultKind(c.resultKind);
        evaluator.setAngleUnit(c.angleUnit);
        evaluator.setDefaultResult(0.5);
        for (std::size_t i = 0; i < sources.size(); ++i)
            evaluator.bind(static_cast<std::int32_t>(i + 1), &sources[i]);
        evaluator.setFormula(c.formula);
    };

    ExpressionEvaluator first;
    configure(first);
    const Outcome a = evaluateOnce(first, sources, incoming, c, errorReports);

    // The same evaluator again, %0 put back where it started: nothing of the first evaluation
    // (caches, error state, position in the incoming values) may leak into the second.
    first.setDefaultResult(0.5);
    const Outcome b = evaluateOnce(first, sources, incoming, c, errorReports);
    if (!(a == b)) fault("the same evaluator gave two outcomes", c.formula);

    ExpressionEvaluator second;
    configure(second);
    const Outcome fresh = evaluateOnce(second, sources, incoming, c, errorReports);
    if (!(a == fresh)) fault("a fresh evaluator gave another outcome", c.formula);

    // Without a handler, the one report goes to the message sink.
    Recorder recorder;
    second.setErrorHandler({});
    second.setMessageSink(&recorder);
    second.setDefaultResult(0.5);
    const bool ok = second.evaluate(incoming);
    if (ok != a.ok || recorder.shown != (a.ok ? 0 : 1))
        fault("the message box was not shown exactly once for a failure", c.formula);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    check(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
