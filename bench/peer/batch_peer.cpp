// A batch calculation as a user might write it instead of calling `proletnik batch`: the same
// CSV (a header of parameter names, then one pipe a line), the ten span formulas parsed once
// with muparser, each value written with std::to_chars at 15 significant digits. It serves as
// the yardstick of the whole-process batch throughput only; it keeps a compiled form of every
// formula, which the program never does, and checks nothing the program checks.
//
//   batch_peer FILE > OUT

#include "calc/parameter_set.h"
#include "calc/span_formula.h"
#include "eval/text_to_real.h"

#include <muParser.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

using namespace proletnik;

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: batch_peer FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string line;
    if (!in || !std::getline(in, line)) {
        std::fprintf(stderr, "batch_peer: cannot read %s\n", argv[1]);
        return 1;
    }
    const char separator = line.find(';') != std::string::npos ? ';' : ',';
    // The columns, as parameter indices.
    std::vector<std::size_t> columns;
    for (std::size_t begin = 0; begin <= line.size();) {
        std::size_t end = line.find(separator, begin);
        if (end == std::string::npos) end = line.size();
        std::string name = line.substr(begin, end - begin);
        if (!name.empty() && name.back() == '\r') name.pop_back();
        const auto parameter = findParameter(name);
        if (!parameter) {
            std::fprintf(stderr, "batch_peer: unknown column %s\n", name.c_str());
            return 2;
        }
        columns.push_back(static_cast<std::size_t>(*parameter));
        begin = end + 1;
    }

    std::array<double, CalculationArgumentCount + 1> arguments{};
    std::array<double, ParameterCount> defaults{};
    for (std::size_t i = 0; i < ParameterCount; ++i)
        defaults[i] = TextToReal(ParameterTable[i].defaultText).value;
    std::array<mu::Parser, ResultCount> parsers;
    for (std::size_t step = 0; step < ResultCount; ++step) {
        std::string formula;
        for (const char c : SpanFormulaTable[step].formula)
            formula += c == '%' ? 'a' : c;
        for (int a = 1; a <= CalculationArgumentCount; ++a)
            parsers[step].DefineVar("a" + std::to_string(a),
                                    &arguments[static_cast<std::size_t>(a)]);
        parsers[step].DefineConst("pi", 0x1.921fb54442d18p+1);
        parsers[step].SetExpr(formula);
    }

    std::string out = line;
    for (const auto& step : SpanFormulaTable)
        out.append(1, separator).append(step.name);
    out += '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::array<double, ResultCount> results{};
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        for (std::size_t i = 0; i < ParameterCount; ++i)
            arguments[i + 1] = defaults[i];
        std::size_t column = 0;
        for (std::size_t begin = 0; begin <= line.size() && column < columns.size(); ++column) {
            std::size_t end = line.find(separator, begin);
            if (end == std::string::npos) end = line.size();
            arguments[columns[column] + 1] =
                TextToReal(std::string_view(line).substr(begin, end - begin)).value;
            begin = end + 1;
        }
        out = line;
        for (std::size_t step = 0; step < ResultCount; ++step) {
            for (std::size_t r = 0; r < ResultArguments.size(); ++r)
                if (const auto result = ResultArguments[r])
                    arguments[static_cast<std::size_t>(FirstResultArgument) + r] =
                        results[static_cast<std::size_t>(*result)];
            const double value = parsers[step].Eval();
            results[static_cast<std::size_t>(SpanFormulaTable[step].id)] = value;
            char text[32];
            const auto written =
                std::to_chars(text, text + sizeof text, value, std::chars_format::general, 15);
            out.append(1, separator).append(text, written.ptr);
        }
        out += '\n';
        std::fwrite(out.data(), 1, out.size(), stdout);
    }
    return 0;
}
