#pragma once

// The function library: the named functions a formula may call, as one table of name, number of
// arguments and definition, and the keywords. A name is matched by its first eight lower-cased
// bytes packed into one integer, so every name must fit in eight bytes; the table is checked for
// that when it is compiled.

#include "eval/token.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace proletnik::evaluation {

// x and y are the first and second argument, k the angle factor. A definition sets `fault` for
// the failures it detects itself; a non-finite value from finite arguments is a fault as well.
using Definition = long double (*)(long double x, long double y, long double k, bool& fault);

enum class Arity : unsigned char {
    One,
    Two,       // exactly two
    OneOrTwo,  // the second, the step, defaults to 1
    OneOrMore, // the definition folds each further argument into the value so far
};

struct Function {
    std::string_view name;
    Arity arity;
    Definition definition;
};

constexpr std::size_t functionCount = 30;

// The table, in the order of the function's index in a token.
extern const std::array<Function, functionCount> functions;

constexpr std::size_t packedLength = 8;

constexpr std::uint64_t packName(std::string_view name) {
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < name.size() && i < packedLength; ++i)
        key |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
    return key;
}

// A longer name would be cut to its first eight bytes and never match the identifier it is.
constexpr bool fitsPackedKey(std::string_view name) {
    return !name.empty() && name.size() <= packedLength;
}

struct Keyword {
    std::string_view name;
    Word word;
};

inline constexpr Keyword keywords[] = {
    {"div", Word::Div}, {"mod", Word::Mod}, {"and", Word::And}, {"or", Word::Or},
    {"xor", Word::Xor}, {"pi", Word::Pi},   {"e", Word::E},
};

static_assert(std::ranges::all_of(keywords, [](const Keyword& k) { return fitsPackedKey(k.name); }),
              "a keyword longer than the packed key never matches");

// The packed names of the functions, by the same index as the table.
extern const std::array<std::uint64_t, functionCount> functionKeys;

} // namespace proletnik::evaluation
