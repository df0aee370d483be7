#include "cli/subcommand_parser.h"

#include "cli/cli_output.h"
#include "cli/help_text.h"
#include "cli/subcommand.h"

#include <QCoreApplication>

namespace proletnik::cli {

namespace {

QString optionName(const SubcommandOption& option) {
    return fromUtf8(option.name);
}

} // namespace

std::string repeatedOptionRefusal(std::string_view name, const QStringList& values) {
    std::string given;
    for (const QString& value : values)
        given.append(given.empty() ? "" : ", ").append(inQuotes(toUtf8(value)));
    return "ключ --" + std::string(name) + " задан больше одного раза (" + given +
           "): он принимает одно значение";
}

SubcommandParser::SubcommandParser(const Subcommand& subcommand) : subcommand_(subcommand) {
    parser_.addOption({QStringLiteral("help"), QString()});
    for (const SubcommandOption& option : subcommand.options) {
        // "--" ends the options for QCommandLineParser by itself.
        if (option.name.empty()) continue;
        if (option.value.empty())
            parser_.addOption({optionName(option), QString()});
        else
            parser_.addOption({optionName(option), QString(), fromUtf8(option.value)});
    }
}

std::string_view SubcommandParser::subcommand() const {
    return subcommand_.name;
}

std::string SubcommandParser::choice(std::string_view name) const {
    const auto found = choices_.find(name);
    return found == choices_.end() ? std::string() : found->second;
}

QStringList subcommandWords(int argc, char** argv) {
    QStringList words;
    if (QCoreApplication::instance()) {
        words = QCoreApplication::arguments();
        if (words.size() > 1) words.removeAt(1);
        return words;
    }
    for (int i = 0; i < argc; ++i)
        if (i != 1) words << QString::fromLocal8Bit(argv[i]);
    return words;
}

namespace {

// The parser's own complaint in Russian: Qt words it in English ("Unknown option 'x'.",
// "Missing value after '--set'.", "Unexpected value after '--help'.").
std::string parseErrorText(const QCommandLineParser& parser) {
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty()) {
        const QString& name = unknown.first();
        return "неизвестный ключ " + inQuotes(toUtf8((name.size() == 1 ? "-" : "--") + name));
    }
    const QString text = parser.errorText();
    const qsizetype open = text.indexOf(QLatin1Char('\''));
    const qsizetype close = text.lastIndexOf(QLatin1Char('\''));
    const std::string option =
        open >= 0 && close > open ? inQuotes(toUtf8(text.mid(open + 1, close - open - 1))) : "";
    if (text.startsWith(QLatin1String("Missing value"))) return "после " + option + " нет значения";
    if (text.startsWith(QLatin1String("Unexpected value")))
        return "у ключа " + option + " не бывает значения";
    return "командная строка не разобрана: " + toUtf8(text);
}

} // namespace

std::optional<int> SubcommandParser::parse(const QStringList& words) {
    // Bytes that are not UTF-8 arrive as U+FFFD: a file or parameter named by such a word would
    // be another one than the user's, so the word is refused as it stands.
    for (qsizetype i = 1; i < words.size(); ++i)
        if (words[i].contains(QChar::ReplacementCharacter))
            return usageError(subcommand(),
                              "аргумент " + std::to_string(i + 1) +
                                  " не в кодировке UTF-8: " + inQuotes(toUtf8(words[i])));
    if (!parser_.parse(words)) return usageError(subcommand(), parseErrorText(parser_));
    if (parser_.isSet(QStringLiteral("help"))) return printHelp(subcommand_);
    // An option that takes one value takes it once: of two, one would be lost without a word.
    for (const SubcommandOption& option : subcommand_.options) {
        if (option.name.empty() || option.value.empty() || option.repeats) continue;
        if (const QStringList given = parser_.values(optionName(option)); given.size() > 1)
            return usageError(subcommand(), repeatedOptionRefusal(option.name, given));
    }
    choices_.clear();
    for (const SubcommandOption& option : subcommand_.options) {
        if (option.choices.empty()) continue;
        const QStringList given = parser_.values(optionName(option));
        const std::string chosen =
            given.isEmpty() ? std::string(option.choices.front()) : toUtf8(given.last());
        bool known = false;
        std::string all;
        for (const std::string_view choice : option.choices) {
            known = known || choice == chosen;
            all.append(all.empty() ? "" : ", ").append(choice);
        }
        if (!known)
            return usageError(subcommand(), "--" + std::string(option.name) + ": допустимо " + all +
                                                ", а не " + inQuotes(chosen));
        choices_.emplace(std::string(option.name), chosen);
    }
    return std::nullopt;
}

} // namespace proletnik::cli
