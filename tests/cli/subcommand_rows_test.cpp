// The rows of the subcommands against what is made from them and what is written beside them:
// the man page's synopsis and its description of every option, the helps and the parsers.

#include "cli/help_text.h"
#include "cli/subcommands.h"
#include "file_bytes.h"
#include "proletnik_process.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace proletnik::cli {
namespace {

// The lines between ".SH SYNOPSIS" and the next section of docs/proletnik.1.
std::string manPageSynopsisSection() {
    QFile file(QStringLiteral(PROLETNIK_SOURCE_DIR "/docs/proletnik.1"));
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read docs/proletnik.1";
        return {};
    }
    std::string section;
    bool inside = false;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(".SH ")) {
            if (inside) break;
            inside = line == ".SH SYNOPSIS";
            continue;
        }
        if (inside) section += line.toStdString() + "\n";
    }
    return section;
}

TEST(SubcommandRows, TheManPageSynopsisIsTheRows) {
    EXPECT_EQ(manPageSynopsisSection(), manPageSynopsis())
        << "docs/proletnik.1: the SYNOPSIS section is to read, after \".SH SYNOPSIS\":\n"
        << manPageSynopsis();
}

std::set<std::string> optionsIn(std::string_view text) {
    static const QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z-]*"));
    std::set<std::string> found;
    auto matches = option.globalMatch(QString::fromUtf8(text.data(), qsizetype(text.size())));
    while (matches.hasNext())
        found.insert(matches.next().captured().toStdString());
    return found;
}

// Where the synopsis joins several ways of calling, each way names options of the row only, and
// every option of the row is in one of them.
TEST(SubcommandRows, TheFormsNameTheOptionsOfTheRow) {
    for (const Subcommand* subcommand : Subcommands) {
        if (subcommand->forms.empty()) continue;
        std::set<std::string> explained, formed;
        for (const auto& option : subcommand->options)
            explained.insert(optionWords(option).substr(0, 2 + option.name.size()));
        for (const std::string_view form : subcommand->forms)
            formed.merge(optionsIn(form));
        if (findOption(*subcommand, "")) formed.insert("--");
        EXPECT_EQ(formed, explained) << subcommand->name;
    }
}

// The man page's description of one subcommand: the lines of its ".SS" section, "\-" read as
// "-". Its options are the ".TP" items that begin with one, and those it sends to another
// subcommand's section ("--input, --set ... as for calc").
struct ManPageSection {
    std::string heading;
    // Each option's item, by the option ("--input"): its lines up to the next item.
    std::map<std::string, std::string> items;
    // The options described as for another subcommand, with its name.
    std::map<std::string, std::string> asFor;
};

std::map<std::string, ManPageSection> manPageSubcommands() {
    QString page = QString::fromUtf8(
        proletnik::testing::readBytes(QStringLiteral(PROLETNIK_SOURCE_DIR "/docs/proletnik.1")));
    page.replace(QStringLiteral("\\-"), QStringLiteral("-"));
    const QStringList lines = page.split(QLatin1Char('\n'));
    static const QRegularExpression heading(QStringLiteral("^\\.SS \"(\\w+)(.*)\"$"));
    static const QRegularExpression itemOption(QStringLiteral("^\\.BI? (--[a-z-]*)"));
    static const QRegularExpression asFor(QStringLiteral("^as for$"));
    std::map<std::string, ManPageSection> sections;
    ManPageSection* section = nullptr;
    std::string* item = nullptr;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.startsWith(QStringLiteral(".SH "))) {
            section = nullptr;
            item = nullptr;
        }
        if (const auto match = heading.match(line); match.hasMatch()) {
            section = &sections[match.captured(1).toStdString()];
            section->heading = match.captured(2).toStdString();
            item = nullptr;
            continue;
        }
        if (!section) continue;
        if (line == QStringLiteral(".TP") && i + 1 < lines.size()) {
            const auto match = itemOption.match(lines[i + 1]);
            item = match.hasMatch() ? &section->items[match.captured(1).toStdString()] : nullptr;
            continue;
        }
        // ".PP", a line of options, "as for", the subcommand that describes them.
        if (line == QStringLiteral(".PP") && i + 3 < lines.size() &&
            asFor.match(lines[i + 2]).hasMatch()) {
            const std::string other = lines[i + 3].section(QLatin1Char(' '), 1).toStdString();
            for (const std::string& option : optionsIn(lines[i + 1].toStdString()))
                section->asFor[option] = other.substr(0, other.find_first_of(" ."));
            item = nullptr;
            continue;
        }
        if (item) item->append(line.toStdString()).append("\n");
    }
    return sections;
}

std::set<std::string> rowOptions(const Subcommand& subcommand) {
    std::set<std::string> options;
    for (const SubcommandOption& option : subcommand.options)
        options.insert("--" + std::string(option.name));
    return options;
}

// Every option a subcommand takes is described in the man page, under its subcommand or as for
// another that takes it too, and the man page describes no option the subcommand does not take:
// an option added to a row without its man page, or left in the man page when it goes, fails.
// What an option takes (the entries of a table, the largest count, its choices) is in its item.
TEST(SubcommandRows, TheManPageDescribesEveryOptionOfEveryRowAndNoOther) {
    const auto sections = manPageSubcommands();
    for (const Subcommand* subcommand : Subcommands) {
        const std::string name(subcommand->name);
        const auto found = sections.find(name);
        ASSERT_NE(found, sections.end()) << "docs/proletnik.1 has no section for " << name;
        const ManPageSection& section = found->second;
        std::set<std::string> described;
        for (const auto& [option, text] : section.items)
            if (option != "--help") described.insert(option);
        for (const auto& [option, other] : section.asFor)
            described.insert(option);
        EXPECT_EQ(described, rowOptions(*subcommand)) << "docs/proletnik.1, " << name;
        EXPECT_EQ(optionsIn(section.heading), optionsIn(synopsis(*subcommand)))
            << "docs/proletnik.1, the heading of " << name;

        for (const SubcommandOption& option : subcommand->options) {
            const std::string words = "--" + std::string(option.name);
            const ManPageSection* describing = &section;
            if (const auto other = section.asFor.find(words); other != section.asFor.end()) {
                const Subcommand* by = findSubcommand(other->second);
                ASSERT_NE(by, nullptr) << name << ": " << words << " as for " << other->second;
                EXPECT_NE(findOption(*by, option.name), nullptr)
                    << name << ": " << words << " as for " << other->second;
                describing = &sections.at(other->second);
            }
            const auto item = describing->items.find(words);
            if (item == describing->items.end()) continue; // counted above
            const QString text = QString::fromStdString(item->second);
            const auto says = [&](const std::string& word) {
                return QRegularExpression(QStringLiteral("(?<![\\w.])") +
                                          QRegularExpression::escape(QString::fromStdString(word)) +
                                          QStringLiteral("(?![\\w.])"))
                    .match(text)
                    .hasMatch();
            };
            if (option.last >= 0) {
                EXPECT_TRUE(says(std::to_string(option.last)))
                    << name << " " << words << ": the man page does not say " << option.last
                    << ", the last value it takes:\n"
                    << item->second;
            }
            for (const std::string_view choice : option.choices)
                EXPECT_TRUE(says(std::string(choice)))
                    << name << " " << words << ": the man page does not name " << choice;
        }
    }
}

// docs/command-line.md names every option of every row, and the entries of the tables an option
// chooses from as the rows have them ("(0–10)").
TEST(SubcommandRows, TheCommandLineReferenceNamesEveryOption) {
    const std::string reference =
        proletnik::testing::readBytes(QStringLiteral(PROLETNIK_SOURCE_DIR "/docs/command-line.md"))
            .toStdString();
    const std::set<std::string> named = optionsIn(reference);
    for (const Subcommand* subcommand : Subcommands)
        for (const SubcommandOption& option : subcommand->options) {
            EXPECT_TRUE(named.count("--" + std::string(option.name)))
                << "docs/command-line.md does not name " << subcommand->name << " --"
                << option.name;
            if (!option.fills.empty()) {
                EXPECT_NE(reference.find("(0–" + std::to_string(option.last) + ")"),
                          std::string::npos)
                    << "docs/command-line.md does not give the entries of --" << option.name
                    << " as (0–" << option.last << ")";
            }
        }
}

// The help of a subcommand explains each of its options, and every option a help explains is
// one the subcommand takes: given before --help, it is not refused.
TEST(SubcommandRows, EveryHelpExplainsTheOptionsTheParserTakes) {
    static const QRegularExpression explained(QStringLiteral("^  (--[a-z-]*)"),
                                              QRegularExpression::MultilineOption);
    for (const Subcommand* subcommand : Subcommands) {
        const std::string help = helpText(*subcommand);
        EXPECT_EQ(help.find('{'), std::string::npos) << help;
        std::set<std::string> inHelp;
        auto matches = explained.globalMatch(QString::fromStdString(help));
        while (matches.hasNext())
            inHelp.insert(matches.next().captured(1).toStdString());
        std::set<std::string> rows = rowOptions(*subcommand);
        EXPECT_EQ(inHelp, rows) << subcommand->name;

        for (const SubcommandOption& option : subcommand->options) {
            if (option.name.empty()) continue; // "--" would make --help an operand
            QStringList words{QString::fromUtf8(subcommand->name),
                              QStringLiteral("--") + QString::fromUtf8(option.name)};
            if (!option.value.empty())
                words << (option.choices.empty() ? QStringLiteral("1")
                                                 : QString::fromUtf8(option.choices.back()));
            const auto known = testing::runProletnik(words + QStringList{QStringLiteral("--help")});
            EXPECT_EQ(known.exitCode, 0)
                << words.join(QLatin1Char(' ')).toStdString() << ": " << known.errText();
            EXPECT_EQ(known.outText(), help) << words.join(QLatin1Char(' ')).toStdString();
        }
        // And an option that is not in the row is refused, not passed over.
        const auto unknown =
            testing::runProletnik({QString::fromUtf8(subcommand->name),
                                   QStringLiteral("--no-such-option"), QStringLiteral("--help")});
        EXPECT_EQ(unknown.exitCode, 2) << subcommand->name;
    }
}

TEST(SubcommandRows, EveryNameIsFoundAndOnlyOnce) {
    std::set<std::string_view> names;
    for (const Subcommand* subcommand : Subcommands) {
        EXPECT_TRUE(names.insert(subcommand->name).second) << subcommand->name;
        EXPECT_EQ(findSubcommand(subcommand->name), subcommand) << subcommand->name;
        EXPECT_NE(subcommand->run, nullptr) << subcommand->name;
    }
    EXPECT_EQ(findSubcommand("help"), nullptr);
    EXPECT_EQ(findSubcommand(""), nullptr);
}

TEST(SubcommandRows, ASynopsisWrapsBetweenItsGroups) {
    const struct {
        std::string_view lead;
        std::string text;
        std::size_t indent;
        std::size_t width;
        std::string expected;
    } cases[] = {
        {"  x ", "[-a A] B", 4, 79, "  x [-a A] B\n"},
        // A group in brackets is never split, however many words it holds.
        {"Usage: proletnik calc ",
         "[--input FILE] [--set NAME=TEXT]... [--terrain I] [--slope I] [--format "
         "text|json|csv]",
         22, 79,
         "Usage: proletnik calc [--input FILE] [--set NAME=TEXT]... [--terrain I]\n"
         "                      [--slope I] [--format text|json|csv]\n"},
        // `width` characters fit, one more does not.
        {"", std::string(75, 'a') + " bbb", 2, 79, std::string(75, 'a') + " bbb\n"},
        {"", std::string(75, 'a') + " bbbb", 2, 79, std::string(75, 'a') + "\n  bbbb\n"},
        {"", std::string(75, 'a') + " bbb", 2, 78, std::string(75, 'a') + "\n  bbb\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(wrapped(c.lead, c.text, c.indent, c.width), c.expected) << c.text;
}

} // namespace
} // namespace proletnik::cli
