// The formula texts the documents show against the formula table: README.md and docs/guide.md
// give every formula letter for letter, and every formula they show is one of the table's.

#include "calc/span_formula.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace proletnik {
namespace {

std::string sourceFile(const std::string& path) {
    std::string full = PROLETNIK_SOURCE_DIR;
    full.append("/").append(path);
    std::ifstream in(full, std::ios::binary);
    EXPECT_TRUE(in) << "cannot read " << path;
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What a document shows as a formula of the calculation: a text in backquotes, or a line of
// code indented by four spaces, that refers to an argument and applies an operator to it, with
// no blank in it (a command line, such as an eval example, has one).
std::set<std::string> shownFormulas(const std::string& text) {
    static const std::regex quoted(R"(`([^`\s]+)`)");
    static const std::regex indented(R"((?:^|\n)    (\S+)(?=\n))");
    static const std::regex formula(R"(.*%[0-9]+.*)");
    static const std::regex applied(R"(.*[-+*/^(].*)");
    std::set<std::string> found;
    for (const std::regex* pattern : {&quoted, &indented})
        for (auto m = std::sregex_iterator(text.begin(), text.end(), *pattern);
             m != std::sregex_iterator(); ++m) {
            const std::string shown = (*m)[1];
            if (std::regex_match(shown, formula) && std::regex_match(shown, applied))
                found.insert(shown);
        }
    return found;
}

TEST(FormulaDocuments, TheDocumentsShowTheFormulasOfTheTableLetterForLetter) {
    std::set<std::string> table;
    for (const SpanFormula& step : SpanFormulaTable)
        table.emplace(step.formula);
    for (const char* document : {"README.md", "docs/guide.md"}) {
        const std::set<std::string> shown = shownFormulas(sourceFile(document));
        for (const std::string& formula : shown)
            EXPECT_TRUE(table.count(formula))
                << document << " shows the formula " << formula << ", which is none of the table's";
        for (const SpanFormula& step : SpanFormulaTable)
            EXPECT_TRUE(shown.count(std::string(step.formula)))
                << document << " does not show the formula of " << step.name << ", "
                << step.formula;
    }
}

} // namespace
} // namespace proletnik
