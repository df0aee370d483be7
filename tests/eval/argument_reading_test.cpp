// Argument references: when and how often sources are asked, what their answers count as, and
// the array, matrix and request reads.

#include "evaluation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace proletnik;
using namespace proletnik::testing;

namespace {

// Answers a fixed value and writes down every question in one shared log.
class RecordingSource : public ArgumentSource {
public:
    RecordingSource(int slot, std::vector<std::string>& log, ArgumentValue answer = {})
        : slot_(slot), log_(log), answer_(answer) {}

    ArgumentValue read() override {
        log_.push_back(std::to_string(slot_));
        return answer_;
    }
    ArgumentValue read(double request) override {
        log_.push_back(std::to_string(slot_) + "(" + exact(request) + ")");
        return requestAnswer_;
    }
    bool isArray() const override { return array_; }
    bool readElement(double index, ArgumentValue& element) override {
        log_.push_back(std::to_string(slot_) + "[" + exact(index) + "]");
        element = answer_;
        return elementReads_;
    }
    bool isMatrix() const override { return matrix_; }
    ArgumentValue readElement(std::int64_t first, std::int64_t second) override {
        log_.push_back(std::to_string(slot_) + "[" + std::to_string(first) + "," +
                       std::to_string(second) + "]");
        return answer_;
    }

    void setAnswer(ArgumentValue v) { answer_ = v; }
    void setRequestAnswer(ArgumentValue v) { requestAnswer_ = v; }
    void makeArray(bool reads) {
        array_ = true;
        elementReads_ = reads;
    }
    void makeMatrix() { matrix_ = true; }

private:
    int slot_;
    std::vector<std::string>& log_;
    ArgumentValue answer_;
    ArgumentValue requestAnswer_ = ArgumentValue::fromReal(0);
    bool array_ = false;
    bool elementReads_ = true;
    bool matrix_ = false;
};

// An evaluator with recording sources on slots 1..32, each answering its own slot number.
class Arguments : public ::testing::Test {
protected:
    Arguments() {
        evaluator.setErrorHandler([this](ErrorKind k) { reported.push_back(k); });
        sources.reserve(32);
        for (int slot = 1; slot <= 32; ++slot) {
            sources.emplace_back(slot, log, ArgumentValue::fromInteger(slot));
            evaluator.bind(slot, &sources.back());
        }
    }

    RecordingSource& source(int slot) { return sources[static_cast<std::size_t>(slot - 1)]; }

    double evaluate(std::string_view formula, std::span<const ArgumentValue> incoming = {}) {
        evaluator.setFormula(formula);
        ok = evaluator.evaluate(incoming);
        return ok ? evaluator.result() : NAN;
    }

    ExpressionEvaluator evaluator;
    std::vector<std::string> log;
    std::vector<RecordingSource> sources;
    std::vector<ErrorKind> reported;
    bool ok = false;
};

using Log = std::vector<std::string>;

TEST_F(Arguments, SourcesAreAskedLeftToRightOnceEachAtTheirFirstUse) {
    EXPECT_DOUBLE_EQ(evaluate("pi*%17*%18*(%1-%2)*%2"), 0x1.921fb54442d18p+1 * 17 * 18 * -1 * 2);
    EXPECT_EQ(log, (Log{"17", "18", "1", "2"}));

    log.clear();
    EXPECT_EQ(evaluate("%1+%1+%1"), 3);
    EXPECT_EQ(log, Log{"1"});

    // Every evaluation starts with an empty cache.
    log.clear();
    evaluate("%1*%2");
    evaluate("%1*%2");
    EXPECT_EQ(log, (Log{"1", "2", "1", "2"}));
}

TEST_F(Arguments, AFailureStopsTheAsking) {
    EXPECT_TRUE(std::isnan(evaluate("%3 + %1*(1/0)*%2 + %4")));
    EXPECT_EQ(log, (Log{"3", "1"}));
    EXPECT_EQ(reported, std::vector<ErrorKind>{ErrorKind::Calculation});
}

TEST_F(Arguments, ReferenceSyntax) {
    EXPECT_EQ(evaluate("% 1 + %02"), 3);
    evaluator.setArgumentCount(2);
    const struct {
        std::string_view formula;
        ErrorKind kind;
        std::int64_t position;
    } cases[] = {
        {"%3", ErrorKind::Syntax, 2},
        {"%99999999999999999999999", ErrorKind::Syntax, 24},
        {"%1.5", ErrorKind::Syntax, 4},
        {"%", ErrorKind::Syntax, 1},
        {"%x", ErrorKind::Syntax, 2},
        {"%$1", ErrorKind::Syntax, 3},
        {"%1(2", ErrorKind::Syntax, 4},
        {"%1[2", ErrorKind::Calculation, 4}, // slot 1 holds no array, checked before "]"
    };
    for (const auto& c : cases) {
        evaluate(c.formula);
        EXPECT_FALSE(ok) << c.formula;
        EXPECT_EQ(evaluator.errorKind(), c.kind) << c.formula;
        EXPECT_EQ(evaluator.errorPosition(), c.position) << c.formula;
    }
}

TEST_F(Arguments, ValuesConvertToReals) {
    const struct {
        ArgumentValue answer;
        double expected;
    } cases[] = {
        {ArgumentValue::fromInteger(-7), -7},
        {ArgumentValue::fromReal(2.25), 2.25},
        {ArgumentValue::fromText("0,5"), 5},
        {ArgumentValue::fromText("1e3"), 1000},
        {ArgumentValue::fromText("0.75"), 0.7500000000000001},
        {ArgumentValue::fromText("-2.5"), -2.5},
        {ArgumentValue::fromText(""), 0},
        {ArgumentValue::fromText("abc"), 0},
        {ArgumentValue::nothing(), 0},
        {ArgumentValue::fromText("MathParse Exception"), 0}, // a text, not the marker
    };
    for (const auto& c : cases) {
        source(1).setAnswer(c.answer);
        EXPECT_EQ(bits(evaluate("%1")), bits(c.expected)) << exact(c.expected);
    }

    // An answer that is no finite number fails the read, so that nothing is computed from it.
    const ArgumentValue unusable[] = {
        ArgumentValue::fromText("1e999"),
        ArgumentValue::fromReal(INFINITY),
        ArgumentValue::fromReal(-INFINITY),
        ArgumentValue::fromReal(NAN),
    };
    for (const ArgumentValue& answer : unusable) {
        SCOPED_TRACE(answer.kind == ArgumentValue::Kind::Text ? "1e999" : exact(answer.real));
        source(1).setAnswer(answer);
        source(1).setRequestAnswer(answer);
        for (const std::string_view formula : {"%1-%1", "%1(0)-1"}) {
            evaluate(formula);
            EXPECT_FALSE(ok) << formula;
            EXPECT_EQ(evaluator.errorKind(), ErrorKind::Calculation) << formula;
            EXPECT_EQ(evaluator.errorPosition(), formula.find('-') + 1) << formula;
        }
        source(2).makeArray(true);
        source(2).setAnswer(answer);
        evaluate("%2[0]");
        EXPECT_EQ(evaluator.errorKind(), ErrorKind::Calculation);
        source(3).makeMatrix();
        source(3).setAnswer(answer);
        evaluate("%3[0, 0]");
        EXPECT_EQ(evaluator.errorKind(), ErrorKind::Calculation);
        // As an incoming value for an unbound slot.
        evaluator.bind(4, nullptr);
        evaluate("%4", std::span(&answer, 1));
        EXPECT_EQ(evaluator.errorKind(), ErrorKind::Calculation);
        evaluator.bind(4, &source(4));
    }
}

TEST_F(Arguments, TheErrorMarkerFailsTheRead) {
    const struct {
        std::int32_t integerPart;
        ErrorKind kind;
    } cases[] = {
        {1, ErrorKind::Calculation},
        {5, ErrorKind::Calculation},
        {0, ErrorKind::Syntax},
        {-1, ErrorKind::Syntax},
    };
    for (const auto& c : cases) {
        source(1).setAnswer(ArgumentValue::errorMarker(c.integerPart));
        evaluate("2 + %1 + %2");
        EXPECT_FALSE(ok) << c.integerPart;
        EXPECT_EQ(evaluator.errorKind(), c.kind) << c.integerPart;
        EXPECT_EQ(evaluator.errorPosition(), 9) << c.integerPart; // the "+" after it was read
    }
    EXPECT_EQ(log, (Log{"1", "1", "1", "1"})); // slot 2 is never asked

    // The marker arriving as an incoming value fails just the same.
    evaluator.bind(3, nullptr);
    const ArgumentValue incoming[] = {ArgumentValue::errorMarker(2)};
    evaluate("%3", incoming);
    EXPECT_EQ(evaluator.errorKind(), ErrorKind::Calculation);
}

TEST_F(Arguments, UnboundSlotsAndPassingSourcesTakeTheIncomingValues) {
    evaluator.bind(1, nullptr);
    evaluator.bind(3, nullptr);
    source(2).setAnswer(ArgumentValue::pass());
    const ArgumentValue incoming[] = {ArgumentValue::fromInteger(4), ArgumentValue::fromText("0.5"),
                                      ArgumentValue::fromReal(100)};
    // Read in order of first use; a repeated plain reference uses the cache.
    EXPECT_EQ(evaluate("%3*1000 + %1*10 + %2 + %3", incoming), 4000 + 5 + 100 + 4);
    EXPECT_EQ(log, Log{"2"});
    // With the list used up, or empty, an unbound argument counts as 0.
    EXPECT_EQ(evaluate("%1 + %3 + %2", std::span(incoming, 1)), 4);
    EXPECT_EQ(evaluate("%1 + %3"), 0);
}

TEST_F(Arguments, RequestReadsAskWithTheValueAndBypassTheCache) {
    source(1).setRequestAnswer(ArgumentValue::fromReal(10));
    EXPECT_EQ(evaluate("%1 + %1(2) + %1(1+2) + %1"), 1 + 10 + 10 + 1);
    EXPECT_EQ(log, (Log{"1", "1(2)", "1(3)"}));

    source(1).setRequestAnswer(ArgumentValue::fromText("1,5"));
    EXPECT_EQ(evaluate("%1(0)"), 15);
    source(1).setRequestAnswer(ArgumentValue::pass()); // converts to 0, takes nothing incoming
    const ArgumentValue incoming[] = {ArgumentValue::fromInteger(9)};
    EXPECT_EQ(evaluate("%1(0)", incoming), 0);

    source(1).setRequestAnswer(ArgumentValue::nothing());
    evaluate("%1(0) + 1");
    EXPECT_EQ(evaluator.errorKind(), ErrorKind::Calculation);
    EXPECT_EQ(evaluator.errorPosition(), 5);

    // An unbound slot answers a request with the pass marker: 0.
    evaluator.bind(1, nullptr);
    EXPECT_EQ(evaluate("%1(5) + 1", incoming), 1);
}

TEST_F(Arguments, ArrayReads) {
    source(1).makeArray(true);
    source(1).setAnswer(ArgumentValue::fromText("2.5"));
    EXPECT_EQ(evaluate("%1[0.5] + %1[1+1]"), 5);
    EXPECT_EQ(log, (Log{"1[0.5]", "1[2]"})); // the index as a real, never cached

    const struct {
        std::string_view formula;
        ErrorKind kind;
        std::int64_t position;
    } cases[] = {
        {"%1[1", ErrorKind::Syntax, 4},
        {"%2[1]", ErrorKind::Calculation, 5},    // no array behind slot 2
        {"%1[1, 2]", ErrorKind::Calculation, 5}, // an array is no matrix
    };
    for (const auto& c : cases) {
        evaluate(c.formula);
        EXPECT_EQ(evaluator.errorKind(), c.kind) << c.formula;
        EXPECT_EQ(evaluator.errorPosition(), c.position) << c.formula;
    }
    source(1).makeArray(false); // every element read fails
    evaluate("%1[3]");
    EXPECT_EQ(evaluator.errorKind(), ErrorKind::Calculation);
    evaluator.bind(1, nullptr);
    evaluate("%1[3]");
    EXPECT_EQ(evaluator.errorKind(), ErrorKind::Calculation);
}

TEST_F(Arguments, MatrixReads) {
    source(1).makeMatrix();
    source(1).setAnswer(ArgumentValue::fromInteger(6));
    EXPECT_EQ(evaluate("%1[1.5, 2.5] * %1[-0.5, 3]"), 36);
    EXPECT_EQ(log, (Log{"1[2,2]", "1[0,3]"})); // indices rounded, ties to even

    evaluate("%1[1, 2");
    EXPECT_EQ(evaluator.errorKind(), ErrorKind::Syntax);
    evaluate("%2[1, 2]"); // no matrix behind slot 2
    EXPECT_EQ(evaluator.errorKind(), ErrorKind::Calculation);
    EXPECT_EQ(evaluator.errorPosition(), 5);
    source(1).setAnswer(ArgumentValue::nothing()); // an empty element
    evaluate("%1[1, 2]");
    EXPECT_EQ(evaluator.errorKind(), ErrorKind::Calculation);
    evaluate("%1[1e19, 2]");
    EXPECT_EQ(evaluator.errorKind(), ErrorKind::Calculation);
}

TEST_F(Arguments, ArgumentCountResizesTheSlotsKeepingTheirSources) {
    EXPECT_EQ(evaluator.argumentCount(), 32);
    evaluator.setArgumentCount(2);
    evaluate("%3");
    EXPECT_EQ(evaluator.errorKind(), ErrorKind::Syntax);
    evaluator.setArgumentCount(40);
    EXPECT_EQ(evaluate("%2 + %40"), 2); // slot 2 kept its source, slot 40 is new and unbound
    evaluator.bind(41, &source(1));     // outside the slots: ignored
    evaluator.bind(0, &source(1));
    EXPECT_EQ(evaluate("%1"), 1);

    // Every slot is held at once, so the count has a limit; beyond it the setter refuses and
    // the slots stay as they were.
    EXPECT_TRUE(evaluator.setArgumentCount(ExpressionEvaluator::maximumArgumentCount));
    EXPECT_EQ(evaluate("%2 + %1000000"), 2);
    EXPECT_TRUE(evaluator.setArgumentCount(40));
    for (const std::int32_t count : {ExpressionEvaluator::maximumArgumentCount + 1, INT32_MAX}) {
        EXPECT_FALSE(evaluator.setArgumentCount(count)) << count;
        EXPECT_EQ(evaluator.argumentCount(), 40) << count;
        EXPECT_EQ(evaluate("%2 + %40"), 2) << count;
    }

    EXPECT_TRUE(evaluator.setArgumentCount(0));
    EXPECT_EQ(evaluator.argumentCount(), 0);
    evaluate("%1");
    EXPECT_EQ(evaluator.errorKind(), ErrorKind::Syntax);
    EXPECT_TRUE(std::isfinite(evaluate("%0")));
}

} // namespace
