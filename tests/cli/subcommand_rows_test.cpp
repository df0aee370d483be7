// The rows of the subcommands against what is made from them: the man page's synopsis, and the
// options each row's synopsis and help name.

#include "cli/help_text.h"
#include "cli/subcommands.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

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

// A synopsis that leaves out an option the subcommand explains, or the reverse, is a help that
// has fallen behind the code.
TEST(SubcommandRows, TheSynopsisAndTheOptionsNameTheSameOptions) {
    for (const Subcommand* subcommand : Subcommands) {
        std::set<std::string> explained;
        for (const auto& option : subcommand->options)
            explained.merge(optionsIn(option.option));
        EXPECT_EQ(optionsIn(subcommand->synopsis), explained) << subcommand->name;
        for (const std::string_view form : subcommand->forms)
            for (const std::string& option : optionsIn(form))
                EXPECT_TRUE(explained.count(option)) << subcommand->name << ": " << option;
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
