// The function list of the documents against the evaluator's table: docs/formulas.md and the
// man page name every function, with the arguments its arity takes, and no other; a function
// added to the table without its documents, or a document that keeps one the table no longer
// has, fails here.

#include "eval/function_library.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace proletnik::evaluation {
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

// The lines of `text` from the line `first` up to the next line that begins with `next`.
std::string section(const std::string& text, const std::string& first, const std::string& next) {
    const std::size_t start = text.find("\n" + first + "\n");
    if (start == std::string::npos) return {};
    const std::size_t end = text.find("\n" + next, start + first.size() + 2);
    return text.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

std::set<std::string> tableNames() {
    std::set<std::string> names;
    for (const Function& function : functions)
        names.emplace(function.name);
    return names;
}

// The ways a call is written in the documents: "(x)" is one argument, "(x, y)" two, "(x, ...)"
// any number from one.
const std::string one = "(x)", two = "(x, y)", many = "(x, ...)";

std::set<std::string> shapesOf(Arity arity) {
    switch (arity) {
    case Arity::One:
        return {one};
    case Arity::Two:
        return {two};
    case Arity::OneOrTwo:
        return {one, two};
    case Arity::OneOrMore:
        return {many};
    }
    return {};
}

TEST(FunctionDocuments, TheFormulaNotesListEveryFunctionWithItsArguments) {
    const std::string functionsSection =
        section(sourceFile("docs/formulas.md"), "## Functions", "## ");
    ASSERT_FALSE(functionsSection.empty()) << "docs/formulas.md has no Functions section";
    // The first cell of each row of the table: "| `round(x)`, `round(x, y)` | ...".
    static const std::regex row(R"(\n\| (`[^|]*`) \|)");
    static const std::regex call(R"(`([a-z]+)\(([^)`]*)\)`)");
    std::map<std::string, std::set<std::string>> documented;
    for (auto r = std::sregex_iterator(functionsSection.begin(), functionsSection.end(), row);
         r != std::sregex_iterator(); ++r) {
        const std::string cell = (*r)[1];
        for (auto c = std::sregex_iterator(cell.begin(), cell.end(), call);
             c != std::sregex_iterator(); ++c) {
            const std::string arguments = (*c)[2];
            documented[(*c)[1]].insert(arguments.find("...") != std::string::npos ? many
                                       : arguments.find(',') != std::string::npos ? two
                                                                                  : one);
        }
    }
    std::set<std::string> names;
    for (const auto& [name, shapes] : documented)
        names.insert(name);
    EXPECT_EQ(names, tableNames()) << "docs/formulas.md, the table of Functions";
    for (const Function& function : functions) {
        const auto found = documented.find(std::string(function.name));
        if (found == documented.end()) continue;
        EXPECT_EQ(found->second, shapesOf(function.arity))
            << "docs/formulas.md writes the calls of " << function.name
            << " with other arguments than it takes";
    }
}

// The bold words of a roff line: every word of ".B", every other one of ".BR" and ".BI",
// from the first; a quoted group is one word.
std::vector<std::string> boldWords(const std::string& line) {
    std::vector<std::string> words;
    std::size_t at = line.find(' ');
    const bool alternating = line.starts_with(".BR ") || line.starts_with(".BI ");
    for (int index = 0; at != std::string::npos && at < line.size(); ++index) {
        at = line.find_first_not_of(' ', at);
        if (at == std::string::npos) break;
        std::size_t end;
        if (line[at] == '"') {
            end = line.find('"', at + 1);
            end = end == std::string::npos ? line.size() : end + 1;
        } else {
            end = std::min(line.find(' ', at), line.size());
        }
        if (!alternating || index % 2 == 0) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

TEST(FunctionDocuments, TheManPageNamesEveryFunction) {
    const std::string page = sourceFile("docs/proletnik.1");
    const std::string item = section(page, ".B Functions", ".TP");
    ASSERT_FALSE(item.empty()) << "docs/proletnik.1 has no Functions item";
    std::set<std::string> named;
    std::istringstream lines(item);
    std::string line;
    std::getline(lines, line); // ".B Functions"
    static const std::regex name(R"(^([a-z]+)\(?[,;.]?$)");
    while (std::getline(lines, line)) {
        if (!line.starts_with(".B")) continue;
        for (const std::string& word : boldWords(line)) {
            std::smatch match;
            if (std::regex_match(word, match, name)) named.insert(match[1]);
        }
    }
    EXPECT_EQ(named, tableNames()) << "docs/proletnik.1, the Functions item of FORMULAS";
}

} // namespace
} // namespace proletnik::evaluation
