#include "cli/help_text.h"

#include "calc/parameter_set.h"
#include "cli/cli_output.h"
#include "cli/subcommands.h"

#include <cassert>
#include <vector>

namespace proletnik::cli {

namespace {

// The longest line of "proletnik --help", as of its list of parameters, and of a subcommand's
// usage lines.
constexpr std::size_t usageWidth = 78;
constexpr std::size_t helpWidth = 79;

// The words of a synopsis at its top level: a group in brackets is one word.
std::vector<std::string_view> synopsisWords(std::string_view text) {
    std::vector<std::string_view> words;
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] == '[') ++depth;
        if (i < text.size() && text[i] == ']') --depth;
        if (i == text.size() || (text[i] == ' ' && depth == 0)) {
            if (i > start) words.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    return words;
}

void replaceAll(std::string& text, std::string_view what, std::string_view with) {
    for (std::size_t at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
        text.replace(at, what.size(), with);
}

// "a, b and c" of the words of `words`, `decorate` applied to the first.
template <typename Words, typename Decorate>
std::string listed(const Words& words, Decorate decorate) {
    std::string text;
    const std::size_t count = std::size(words);
    std::size_t i = 0;
    for (const auto& word : words) {
        if (i > 0) text.append(i + 1 == count ? " and " : ", ");
        text.append(decorate(i, word));
        ++i;
    }
    return text;
}

} // namespace

std::string optionWords(const SubcommandOption& option) {
    std::string words = "--" + std::string(option.name);
    if (!option.value.empty()) words.append(" ").append(option.value);
    return words;
}

std::string optionRange(const SubcommandOption& option) {
    return "0 to " + std::to_string(option.last);
}

std::string optionText(const SubcommandOption& option) {
    std::string text(option.text);
    replaceAll(text, "{range}", optionRange(option));
    replaceAll(text, "{last}", std::to_string(option.last));
    std::string choices = listed(option.choices, [&](std::size_t i, std::string_view choice) {
        return std::string(choice) + (i == 0 && option.firstChoiceIsDefault ? " (default)" : "");
    });
    // "or" between choices, where a list of fills is joined by "and".
    if (const std::size_t last = choices.rfind(" and "); last != std::string::npos)
        choices.replace(last, 5, " or ");
    replaceAll(text, "{choices}", choices);
    replaceAll(text, "{fills}", listed(option.fills, [](std::size_t, Parameter parameter) {
                   return std::string(parameterInfo(parameter).name);
               }));
    return text;
}

std::string synopsis(const Subcommand& subcommand) {
    std::string options;
    for (const SubcommandOption& option : subcommand.options) {
        if (!options.empty()) options += ' ';
        options.append(option.required ? "--" : "[--").append(option.name);
        if (!option.choices.empty()) {
            for (std::size_t i = 0; i < option.choices.size(); ++i)
                options.append(i ? "|" : " ").append(option.choices[i]);
        } else if (!option.value.empty()) {
            options.append(" ").append(option.value);
        }
        if (!option.required) options.append(option.repeats ? "]..." : "]");
    }
    if (subcommand.operands.empty()) return options;
    if (options.empty()) return std::string(subcommand.operands);
    return subcommand.operandsFirst ? std::string(subcommand.operands) + " " + options
                                    : options + " " + std::string(subcommand.operands);
}

namespace {

// The options of a help, their explanations beginning at the next column of five that leaves
// two spaces after the longest option, wrapped to the width of the help.
std::string optionLines(std::span<const SubcommandOption> options) {
    std::size_t longest = 0;
    for (const auto& option : options)
        longest = std::max(longest, optionWords(option).size());
    const std::size_t column = (2 + longest + 2 + 4) / 5 * 5;
    std::string out;
    for (const auto& option : options) {
        const std::string words = optionWords(option);
        const std::string lead = "  " + words + std::string(column - 2 - words.size(), ' ');
        out += wrapped(lead, optionText(option), column, helpWidth);
    }
    return out;
}

// "{range --NAME}" in `text` as the values of the option NAME of `subcommand`.
std::string withOptionRanges(std::string text, const Subcommand& subcommand) {
    static constexpr std::string_view mark = "{range --";
    for (std::size_t at = 0; (at = text.find(mark, at)) != std::string::npos;) {
        const std::size_t end = text.find('}', at);
        const SubcommandOption* option = findOption(
            subcommand, std::string_view(text).substr(at + mark.size(), end - at - mark.size()));
        assert(option && option->last >= 0);
        const std::string range = optionRange(*option);
        text.replace(at, end + 1 - at, range);
        at += range.size();
    }
    return text;
}

// Lines joined into one paragraph, its words separated by single spaces.
std::string paragraph(std::string_view lines) {
    std::string text;
    for (const char c : lines)
        if (c != '\n' && c != ' ')
            text += c;
        else if (!text.empty() && text.back() != ' ')
            text += ' ';
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

std::vector<std::string> formsOf(const Subcommand& subcommand) {
    if (subcommand.forms.empty()) return {synopsis(subcommand)};
    return {subcommand.forms.begin(), subcommand.forms.end()};
}

// The settable parameters, from the parameter table, wrapped to the width of the rest.
std::string settableParameterNames() {
    std::string lines, line = "  ";
    for (const auto& info : ParameterTable) {
        if (info.kind != ParameterKind::Typed && info.kind != ParameterKind::TypedAndSelectorFilled)
            continue;
        if (line.size() > 2 && line.size() + 1 + info.name.size() > usageWidth) {
            lines.append(line).append("\n");
            line = "  ";
        }
        if (line.size() > 2) line += ' ';
        line.append(info.name);
    }
    return lines.append(line).append("\n");
}

// "a, b and c".
std::string subcommandNames() {
    return listed(Subcommands, [](std::size_t, const Subcommand* subcommand) {
        return std::string(subcommand->name);
    });
}

// One word of a synopsis in roff: its pieces (brackets and separators in roman, options and
// the words of a choice in bold, what the user gives in italics) as one font-alternating macro.
std::string roffWord(std::string_view word) {
    struct Piece {
        char font;
        std::string text;
    };
    std::vector<Piece> pieces;
    const auto add = [&pieces](char font, std::string_view text) {
        std::string escaped;
        for (const char c : text)
            escaped.append(c == '-' ? "\\-" : std::string(1, c));
        if (!pieces.empty() && pieces.back().font == font)
            pieces.back().text += escaped;
        else
            pieces.push_back({font, escaped});
    };
    const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    for (std::size_t i = 0; i < word.size();) {
        std::size_t end = i + 1;
        const char c = word[i];
        if (c == '-' && end < word.size() && (word[end] == '-' || isLower(word[end]))) {
            while (end < word.size() && (word[end] == '-' || isLower(word[end])))
                ++end;
            add('B', word.substr(i, end - i)); // an option
        } else if (c == '-') {
            add('I', "-"); // standard input, in the place of a file's name
        } else if (isUpper(c)) {
            while (end < word.size() && isUpper(word[end]))
                ++end;
            add('I', word.substr(i, end - i));
        } else if (isLower(c)) {
            while (end < word.size() && isLower(word[end]))
                ++end;
            // Between two names the user gives ("WxH") a letter is part of the text.
            const bool between =
                i > 0 && isUpper(word[i - 1]) && end < word.size() && isUpper(word[end]);
            add(between ? 'R' : 'B', word.substr(i, end - i));
        } else {
            add('R', word.substr(i, 1));
        }
        i = end;
    }
    std::string line = ".";
    line += pieces.front().font;
    if (pieces.size() > 1) line += pieces[1].font;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        // A macro alternates two fonts.
        assert(k < 2 || pieces[k].font == pieces[k - 2].font);
        line.append(" ").append(pieces[k].text);
    }
    return line + "\n";
}

} // namespace

std::string wrapped(std::string_view lead, std::string_view text, std::size_t indent,
                    std::size_t width) {
    // The width counts characters: the bytes of UTF-8 that begin one.
    const auto columns = [](std::string_view bytes) {
        std::size_t count = 0;
        for (const char c : bytes)
            count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
        return count;
    };
    std::string out(lead);
    std::size_t column = columns(lead);
    bool first = true;
    for (const std::string_view word : synopsisWords(text)) {
        if (!first && column + 1 + columns(word) > width) {
            out.append("\n").append(indent, ' ');
            column = indent;
        } else if (!first) {
            out += ' ';
            ++column;
        }
        out.append(word);
        column += columns(word);
        first = false;
    }
    return out + "\n";
}

std::string helpText(const Subcommand& subcommand) {
    std::string text;
    const std::string lead = "proletnik " + std::string(subcommand.name) + " ";
    for (const std::string& form : formsOf(subcommand))
        text += wrapped((text.empty() ? "Usage: " : "       ") + lead, form, 7 + lead.size(),
                        helpWidth);
    text.append("\n").append(subcommand.description);
    text.append(optionLines(subcommand.options));
    text.append("\n").append(subcommand.epilogue);
    return text;
}

int printHelp(const Subcommand& subcommand) {
    writeOut(helpText(subcommand));
    return ExitSuccess;
}

std::string usageText() {
    std::string text =
        "Usage: proletnik [SUBCOMMAND [ARGS...]]\n"
        "\n"
        "Пролетник: loads per metre, design resistance and maximum spans between\n"
        "supports of above-ground gas pipelines (SP 42-102-2004). Without arguments\n"
        "it starts the desktop program; a subcommand runs on the command line.\n"
        "\n"
        "Subcommands:\n";
    for (const Subcommand* subcommand : Subcommands) {
        const std::string lead = "  " + std::string(subcommand->name) + " ";
        text += wrapped(lead, synopsis(*subcommand), lead.size(), usageWidth);
        std::string summary = withOptionRanges(paragraph(subcommand->summary), *subcommand);
        replaceAll(summary, "{start diameter}", StartDiameterText);
        text += wrapped("      ", summary, 6, usageWidth);
        for (const std::string_view example : subcommand->examples)
            text.append("        ").append(example).append("\n");
        text += "\n";
    }
    text += "Parameters for --set and batch columns (names ignore case):\n";
    text += settableParameterNames();
    text += "\n"
            "Options:\n"
            "  -h, --help     show this text\n"
            "  --version      show the program's version\n";
    text += wrapped("  ", subcommandNames() + " explain themselves with --help.", 2, usageWidth);
    text += "\n"
            "Exit status: 0 when everything succeeded, 1 when a step, a batch row, the\n"
            "diameter or the report failed, 2 when the command line or the input was\n"
            "refused. See also: man proletnik.\n";
    return text;
}

std::string manPageSynopsis() {
    std::string text = ".B proletnik\n.br\n";
    for (const Subcommand* subcommand : Subcommands) {
        for (const std::string& form : formsOf(*subcommand)) {
            text.append(".B proletnik ").append(subcommand->name).append("\n");
            std::size_t start = 0;
            while (start < form.size()) {
                const std::size_t end = std::min(form.find(' ', start), form.size());
                text += roffWord(std::string_view(form).substr(start, end - start));
                start = end + 1;
            }
            text += ".br\n";
        }
    }
    return text + ".B proletnik\n.BR \\-\\-help \" | \" \\-\\-version\n";
}

} // namespace proletnik::cli
