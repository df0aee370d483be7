#include "cli/subcommand_parser.h"

#include "cli/cli_output.h"
#include "cli/help_text.h"
#include "cli/subcommand.h"

#include <QCoreApplication>

namespace proletnik::cli {

SubcommandParser::SubcommandParser(const Subcommand& subcommand) : subcommand_(subcommand) {
    parser_.addOption({QStringLiteral("help"), QStringLiteral("Show this text.")});
}

std::string_view SubcommandParser::subcommand() const {
    return subcommand_.name;
}

void SubcommandParser::addFormatOption(std::initializer_list<const char*> choices) {
    for (const char* choice : choices)
        formats_ << QString::fromUtf8(choice);
    parser_.addOption({QStringLiteral("format"), QStringLiteral("Output format."),
                       QStringLiteral("FORMAT"), formats_.value(0)});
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

std::optional<int> SubcommandParser::parse(const QStringList& words) {
    // Bytes that are not UTF-8 arrive as U+FFFD: a file or parameter named by such a word would
    // be another one than the user's, so the word is refused as it stands.
    for (qsizetype i = 1; i < words.size(); ++i)
        if (words[i].contains(QChar::ReplacementCharacter))
            return usageError(subcommand(),
                              "argument " + std::to_string(i + 1) +
                                  " is not valid UTF-8: " + inQuotes(toUtf8(words[i])));
    if (!parser_.parse(words)) return usageError(subcommand(), toUtf8(parser_.errorText()));
    if (parser_.isSet(QStringLiteral("help"))) return printHelp(subcommand_);
    if (!formats_.isEmpty()) {
        const QStringList given = parser_.values(QStringLiteral("format"));
        const QString chosen = given.isEmpty() ? formats_.first() : given.last();
        if (!formats_.contains(chosen))
            return usageError(subcommand(), "--format must be one of " +
                                                toUtf8(formats_.join(QStringLiteral(", "))) +
                                                ", not " + inQuotes(toUtf8(chosen)));
        format_ = toUtf8(chosen);
    }
    return std::nullopt;
}

} // namespace proletnik::cli
