// proletnik eval [--degrees] [--integer] [--count N] [--file FILE] [--] [FORMULA] [ARG...]
//
// Evaluates one formula with the program's own evaluator. ARG i answers slot %i with the number
// its text stands for, read by the same rule as a parameter field; slots after the last ARG
// read as 0.

#include "calc/numeric_field.h"
#include "calc/real_to_text.h"
#include "cli/cli_output.h"
#include "cli/help_text.h"
#include "cli/input_file.h"
#include "cli/subcommand_parser.h"
#include "cli/subcommands.h"
#include "eval/expression_evaluator.h"
#include "report/windows1251.h"

#include <QCoreApplication>
#include <QStringDecoder>
#include <QStringList>

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace proletnik::cli {

namespace {

constexpr const char* evalUsage = "вызов: proletnik eval [--degrees] [--integer] [--count N] "
                                  "[--] ФОРМУЛА [АРГУМЕНТ...] или --file ФАЙЛ [--] [АРГУМЕНТ...]";

// A refusal of the command line, with the usage in short.
int usageError(const std::string& problem) {
    return cli::usageError("eval", problem + "; " + evalUsage);
}

// A refusal of the input itself, where the usage would not help.
int inputError(const std::string& problem) {
    return cli::usageError("eval", problem);
}

// A slot answering with a fixed value, as a parameter field does.
class FixedArgument : public ArgumentSource {
public:
    explicit FixedArgument(double value) : value_(value) {}
    ArgumentValue read() override { return ArgumentValue::fromReal(value_); }

private:
    double value_;
};

// The evaluator's own message goes to stderr, one line per line of the box.
class StderrSink : public MessageSink {
public:
    void showMessage(const std::string& text, const std::string&, MessageIcon) override {
        // Every line break as LF: the carriage returns before a line feed are dropped.
        std::string lines;
        lines.reserve(text.size());
        for (const char c : text) {
            if (c == '\n')
                while (!lines.empty() && lines.back() == '\r')
                    lines.pop_back();
            lines += c;
        }
        lines += '\n';
        standardOutput().flush();
        writeError(lines);
    }
};

constexpr std::int32_t maximumCount = ExpressionEvaluator::maximumArgumentCount;

constexpr SubcommandOption options[] = {
    {.name = "degrees",
     .text = "sin, cos, tg and ctg take degrees, the inverse functions give them (default: "
             "radians)"},
    {.name = "integer", .text = "print the value rounded to the nearest integer, ties to even"},
    {.name = "count",
     .value = "N",
     .text = "the number of argument slots, %1 to %N (default 32, at most {last})",
     .last = maximumCount},
    {.name = "file",
     .value = "FILE",
     .text = "read the formula from FILE (- for standard input): UTF-8 text, one trailing line "
             "break ignored"},
    {.name = "", .text = "ends the options, so that FORMULA or an ARG may begin with -"},
};

bool parseCount(const QString& text, std::int32_t& count) {
    bool ok = false;
    const qlonglong value = text.toLongLong(&ok);
    if (!ok || value < 0 || value > maximumCount || !text.front().isDigit()) return false;
    count = static_cast<std::int32_t>(value);
    return true;
}

// The formula text of --file: UTF-8 (a leading byte order mark is skipped), with one trailing
// line break, LF or CR LF, taken off.
bool readFormulaFile(const QString& name, QString& formula, std::string& refusal) {
    const std::string shown =
        name == QStringLiteral("-") ? "стандартный ввод" : inQuotes(toUtf8(name));
    QByteArray bytes;
    if (auto failure = readWholeInput(name, bytes)) {
        refusal = std::move(*failure);
        return false;
    }
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    formula = fromUtf8(bytes);
    if (fromUtf8.hasError()) {
        refusal = shown + " — не текст в кодировке UTF-8";
        return false;
    }
    if (formula.endsWith(QLatin1Char('\n'))) formula.chop(1);
    if (formula.endsWith(QLatin1Char('\r'))) formula.chop(1);
    return true;
}

// ARG i by the rules of a parameter field: a number text, or a refusal.
bool readArgument(qsizetype index, const QString& word, std::vector<FixedArgument>& sources,
                  std::string& refusal) {
    const std::string text = toUtf8(word);
    const std::string shown = "АРГУМЕНТ " + std::to_string(index) + " " + inQuotes(text);
    if (!isValidNumberText(text)) {
        refusal = shown + " — не число: цифры с точкой как десятичным разделителем, знак и "
                          "порядок по желанию (0.5, -3, 2e-3)";
        return false;
    }
    // A number beyond the double range is an infinity, whose read the evaluator fails as an
    // overflow at the reference.
    const double beyond = text.front() == '-' ? -HUGE_VAL : HUGE_VAL;
    sources.emplace_back(numberTextValue(text).value_or(beyond));
    return true;
}

int runEval(int, char**) {
    // Qt's own list is the one that is decoded correctly on every platform.
    const QStringList arguments = QCoreApplication::arguments();
    bool degrees = false;
    bool integer = false;
    std::int32_t count = 32;
    std::optional<QString> file;
    std::optional<QString> countGiven;
    qsizetype i = 2; // arguments[1] is "eval"
    for (; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        if (!word.startsWith(QLatin1Char('-')) || word == QLatin1String("-")) break;
        if (word == QLatin1String("--")) {
            ++i;
            break;
        }
        if (word == QLatin1String("--help") || word == QLatin1String("-h"))
            return printHelp(EvalSubcommand);
        // "--count N" and "--count=N": an option of the row, with its value when it takes one.
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        const std::string name = toUtf8(word.mid(2, equals < 0 ? -1 : equals - 2));
        const SubcommandOption* option =
            word.startsWith(QLatin1String("--")) ? findOption(EvalSubcommand, name) : nullptr;
        if (!option || (option->value.empty() && equals >= 0))
            return usageError("неизвестный ключ " + inQuotes(toUtf8(word)) +
                              " (ФОРМУЛА или АРГУМЕНТ, начинающиеся с -, ставятся после --)");
        std::optional<QString> value;
        if (equals >= 0)
            value = word.mid(equals + 1);
        else if (!option->value.empty() && i + 1 < arguments.size())
            value = arguments[++i];
        if (name == "degrees") {
            degrees = true;
        } else if (name == "integer") {
            integer = true;
        } else if (name == "count") {
            if (!value) return usageError("--count: не задано число");
            if (countGiven)
                return usageError(repeatedOptionRefusal(option->name, {*countGiven, *value}));
            countGiven = value;
            if (!parseCount(*value, count))
                return usageError("--count: нужно целое число от 0 до " +
                                  std::to_string(maximumCount) + ", а не " +
                                  inQuotes(toUtf8(*value)));
        } else if (name == "file") {
            if (!value || value->isEmpty())
                return usageError("--file: не задано имя файла (или - для стандартного ввода)");
            if (file) return usageError(repeatedOptionRefusal(option->name, {*file, *value}));
            // Bytes that are not UTF-8 arrive as U+FFFD: the file so named would be another
            // than the user's. Refused as every subcommand refuses such a name.
            if (value->contains(QChar::ReplacementCharacter))
                return inputError("аргумент " + std::to_string(i) +
                                  " не в кодировке UTF-8: " + inQuotes(toUtf8(*value)));
            file = value;
        }
    }

    QString formulaText;
    if (file) {
        std::string refusal;
        if (!readFormulaFile(*file, formulaText, refusal)) return inputError(refusal);
    } else {
        if (i >= arguments.size()) return usageError("не задана ФОРМУЛА");
        formulaText = arguments[i++];
    }

    std::vector<FixedArgument> sources;
    sources.reserve(static_cast<std::size_t>(arguments.size() - i));
    for (qsizetype index = 1; i < arguments.size(); ++i, ++index) {
        std::string refusal;
        if (!readArgument(index, arguments[i], sources, refusal)) return inputError(refusal);
    }

    const std::string formula = toWindows1251(toUtf8(formulaText));

    ExpressionEvaluator evaluator;
    StderrSink sink;
    evaluator.setMessageSink(&sink);
    if (static_cast<std::size_t>(count) < sources.size())
        count = static_cast<std::int32_t>(sources.size());
    if (!evaluator.setArgumentCount(count))
        return usageError("АРГУМЕНТОВ больше, чем мест: " + std::to_string(maximumCount));
    evaluator.setAngleUnit(degrees ? AngleUnit::Degrees : AngleUnit::Radians);
    evaluator.setResultKind(integer ? ResultKind::Integer : ResultKind::Real);
    evaluator.setFormula(formula);
    for (std::size_t slot = 0; slot < sources.size(); ++slot)
        evaluator.bind(static_cast<std::int32_t>(slot + 1), &sources[slot]);

    if (!evaluator.evaluate()) return ExitFailure;
    if (integer)
        writeOut(std::to_string(evaluator.roundedResult()) + "\n");
    else
        writeOut(RealToText(evaluator.result()) + "\n");
    return ExitSuccess;
}

// The two ways of calling, which the synopsis joins.
constexpr std::string_view helpForms[] = {
    "[--degrees] [--integer] [--count N] [--] FORMULA [ARG...]",
    "[--degrees] [--integer] [--count N] --file FILE [--] [ARG...]",
};
constexpr std::string_view helpExamples[] = {
    "proletnik eval \"pi*%1^2/4\" 0.089",
};

} // namespace

const Subcommand EvalSubcommand{
    .name = "eval",
    .operands = "[FORMULA] [ARG...]",
    .forms = helpForms,
    .summary = "Evaluates one formula with the program's evaluator, or the one in FILE\n"
               "(- for stdin); ARG i, a number with the point as decimal separator,\n"
               "answers %i. --degrees: trigonometry in degrees; --integer: the result\n"
               "rounded to an integer; --count: the number of argument slots (32).\n",
    .examples = helpExamples,
    .description = "Evaluates one formula with the program's own evaluator and prints its value\n"
                   "with 15 significant digits. ARG i answers %i and must be a number as typed\n"
                   "into a parameter field (0.5, -3, 2e-3): the decimal separator is the point.\n"
                   "Argument slots after the last ARG read as 0.\n",
    .options = options,
    .epilogue = "The formula language (numbers, operators, functions, errors and limits) is\n"
                "described in docs/formulas.md and in man proletnik.\n"
                "\n"
                "Exit status: 0 with a value, 1 when the evaluation failed (the evaluator's\n"
                "message with the kind of error and its position goes to stderr), 2 when the\n"
                "command line, FILE or an ARG was refused.\n",
    .run = runEval,
};

} // namespace proletnik::cli
