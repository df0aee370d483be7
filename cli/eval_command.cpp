// proletnik eval [--degrees] [--integer] [--count N] [--] FORMULA [ARG...]
//
// Evaluates one formula with the program's own evaluator. ARG i answers slot %i with its text,
// read by the same rule as a parameter field; slots after the last ARG read as 0.

#include "calc/real_to_text.h"
#include "eval/expression_evaluator.h"
#include "report/windows1251.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace proletnik::cli {

namespace {

constexpr const char* evalUsage =
    "usage: proletnik eval [--degrees] [--integer] [--count N] [--] FORMULA [ARG...]";

int usageError(const std::string& problem) {
    std::fprintf(stderr, "proletnik eval: %s; %s\n", problem.c_str(), evalUsage);
    return 2;
}

// A slot answering with a fixed text, as a parameter field does.
class TextArgument : public ArgumentSource {
public:
    explicit TextArgument(std::string windows1251) : text_(std::move(windows1251)) {}
    ArgumentValue read() override { return ArgumentValue::fromText(text_); }

private:
    std::string text_;
};

// The evaluator's own message goes to stderr, one line per line of the box.
class StderrSink : public MessageSink {
public:
    void showMessage(const std::string& text, const std::string&, MessageIcon) override {
        std::string lines = text;
        for (std::size_t at; (at = lines.find("\r\n")) != std::string::npos;)
            lines.replace(at, 2, "\n");
        std::fprintf(stderr, "%s\n", lines.c_str());
    }
};

// Every slot costs memory up front, and slots past the last ARG only read 0, so a count far
// beyond any formula's needs is refused rather than allowed to exhaust memory.
constexpr std::int32_t maximumCount = 1000000;

bool parseCount(const QString& text, std::int32_t& count) {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < 0 || value > maximumCount || !text.front().isDigit()) return false;
    count = static_cast<std::int32_t>(value);
    return true;
}

} // namespace

int runEval(int, char**) {
    // Qt's own list is the one that is decoded correctly on every platform.
    const QStringList arguments = QCoreApplication::arguments();
    bool degrees = false;
    bool integer = false;
    std::int32_t count = 32;
    qsizetype i = 2; // arguments[1] is "eval"
    for (; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (!word.startsWith(QLatin1Char('-'))) break;
        if (word == QLatin1String("--")) {
            ++i;
            break;
        }
        if (word == QLatin1String("--degrees")) {
            degrees = true;
        } else if (word == QLatin1String("--integer")) {
            integer = true;
        } else if (word == QLatin1String("--count") || word.startsWith(QLatin1String("--count="))) {
            QString value;
            if (word == QLatin1String("--count")) {
                if (++i == arguments.size()) return usageError("--count needs a number");
                value = arguments[i];
            } else {
                value = word.mid(8);
            }
            if (!parseCount(value, count))
                return usageError("--count needs a whole number from 0 to " +
                                  std::to_string(maximumCount) + ", not '" + value.toStdString() +
                                  "'");
        } else {
            return usageError("unknown option '" + word.toStdString() + "'");
        }
    }
    if (i >= arguments.size()) return usageError("no FORMULA given");

    const std::string formula = toWindows1251(arguments[i].toStdString());
    std::vector<TextArgument> sources;
    sources.reserve(static_cast<std::size_t>(arguments.size() - i));
    for (++i; i < arguments.size(); ++i)
        sources.emplace_back(toWindows1251(arguments[i].toStdString()));

    ExpressionEvaluator evaluator;
    StderrSink sink;
    evaluator.setMessageSink(&sink);
    if (static_cast<std::size_t>(count) < sources.size())
        count = static_cast<std::int32_t>(sources.size());
    evaluator.setArgumentCount(count);
    evaluator.setAngleUnit(degrees ? AngleUnit::Degrees : AngleUnit::Radians);
    evaluator.setResultKind(integer ? ResultKind::Integer : ResultKind::Real);
    evaluator.setFormula(formula);
    for (std::size_t slot = 0; slot < sources.size(); ++slot)
        evaluator.bind(static_cast<std::int32_t>(slot + 1), &sources[slot]);

    if (!evaluator.evaluate()) return 1;
    if (integer)
        std::printf("%d\n", static_cast<int>(evaluator.integerResult()));
    else
        std::printf("%s\n", RealToText(evaluator.result()).c_str());
    return 0;
}

} // namespace proletnik::cli
