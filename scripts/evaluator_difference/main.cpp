// Random formulas through both evaluators; prints the first differences and the count, and
// exits non-zero on any. Arguments: the number of formulas and the seed. With a third argument
// --classes[=NAME,...] it counts instead the formulas whose printed text changed, by class: the
// names (functions, "^") of the list that the formula holds, the angle unit, and whether the
// value changed or only its text, or an error came or went.
#include "eval/function_library.h"
#include "outcome.h"
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>
extern "C" void sideOld(const char*, const double*, const int*, int, int, Outcome*);
extern "C" void sideNew(const char*, const double*, const int*, int, int, Outcome*);
static std::mt19937_64 rng;
static int r(int n) {
    return (int)(rng() % (unsigned)n);
}
// The function names of the working tree's table: a function it adds is called too.
static const auto& funcs = proletnik::evaluation::functions;
static const char* binops[] = {"+",     "-", "*", "/", "^",  " div ", " mod ", " and ", " or ",
                               " xor ", "<", ">", "=", "<=", ">=",    " + ",   " * ",   "^"};
std::string expr(int depth);
// A number text of any shape the scanner takes or refuses: long digit runs, fractions longer
// than the tabulated weights, blanks before an exponent, signs after it.
std::string number() {
    std::string s;
    for (int i = r(3) == 0 ? r(20) : 1 + r(3); i > 0; --i)
        s += static_cast<char>('0' + r(10));
    if (r(2)) {
        s += '.';
        for (int i = r(4) == 0 ? r(30) : r(4); i > 0; --i)
            s += static_cast<char>('0' + r(10));
    }
    if (r(4) == 0) {
        if (r(3) == 0) s += ' ';
        s += r(2) ? 'e' : 'E';
        if (r(3) == 0) s += ' ';
        if (r(2)) s += r(2) ? '+' : '-';
        for (int i = r(3); i > 0; --i)
            s += static_cast<char>('0' + r(10));
    }
    if (r(4) == 0) s += ' ';
    return s;
}
// Names and references written in the ways a short-cut reading could mistake.
std::string oddAtom() {
    static const char* atoms[] = {"pi",
                                  "Pi",
                                  "PI",
                                  "pI",
                                  "pix",
                                  "pi1",
                                  "pi_",
                                  "e",
                                  "E",
                                  "e1",
                                  "% 1",
                                  "%01",
                                  "%1 ",
                                  "%0",
                                  "%00",
                                  "%1.5",
                                  "%1e1",
                                  "%1x",
                                  "%99999999999999999999",
                                  "%",
                                  "%a",
                                  "0x1f",
                                  "0X1",
                                  "$",
                                  "$ff"};
    return atoms[r(sizeof atoms / sizeof *atoms)];
}
std::string atom(int depth) {
    switch (r(depth > 4 ? 4 : 12)) {
    case 10:
        return number();
    case 11:
        return oddAtom();
    case 0:
        return std::to_string(r(100));
    case 1: {
        char b[32];
        std::snprintf(b, 32, "%.3g", (r(2000) - 1000) / 37.0);
        return b[0] == '-' ? std::string("(") + b + ")" : b;
    }
    case 2:
        return "%" + std::to_string(r(7));
    case 3:
        return r(2) ? "pi" : "e";
    case 4:
    case 5:
        return "(" + expr(depth + 1) + ")";
    case 6: {
        std::string f(funcs[static_cast<std::size_t>(r(static_cast<int>(funcs.size())))].name);
        std::string a = "(" + expr(depth + 1);
        int extra = r(3);
        for (int i = 0; i < extra; ++i)
            a += "," + expr(depth + 1);
        return f + a + ")";
    }
    case 7:
        return "%" + std::to_string(1 + r(5)) + "(" + expr(depth + 1) + ")";
    case 8:
        return "$" + std::to_string(r(255));
    default:
        return std::to_string(r(10)) + "." + std::to_string(r(1000)) +
               (r(4) ? "" : "e" + std::to_string(r(5)));
    }
}
std::string expr(int depth) {
    std::string s = r(6) == 0 ? (r(2) ? "-" : "+") : "";
    s += atom(depth);
    int n = r(depth > 3 ? 2 : 6);
    for (int i = 0; i < n; ++i) {
        s += binops[r(18)];
        if (r(12) == 0) s += r(2) ? "-" : "+";
        s += atom(depth);
    }
    return s;
}
// The names of `wanted` that stand in the formula as a call (name and "(") or, for "^", at all.
static std::string namesIn(const std::string& f, const std::set<std::string>& wanted) {
    std::string found;
    for (const std::string& name : wanted) {
        bool present = false;
        if (name == "^") {
            present = f.find('^') != std::string::npos;
        } else {
            for (size_t p = f.find(name); p != std::string::npos && !present;
                 p = f.find(name, p + 1)) {
                const bool starts =
                    p == 0 || !(std::isalnum((unsigned char)f[p - 1]) || f[p - 1] == '_');
                present = starts && p + name.size() < f.size() && f[p + name.size()] == '(';
            }
        }
        if (present) found += (found.empty() ? "" : " ") + name;
    }
    return found.empty() ? "(none of them)" : found;
}
struct ClassCount {
    long count = 0;
    std::string example;
};
int main(int argc, char** argv) {
    long n = argc > 1 ? atol(argv[1]) : 100000;
    rng.seed(argc > 2 ? atol(argv[2]) : 1);
    const bool byClass = argc > 3 && std::strncmp(argv[3], "--classes", 9) == 0;
    std::set<std::string> wanted;
    if (byClass && argv[3][9] == '=') {
        std::stringstream list(argv[3] + 10);
        for (std::string name; std::getline(list, name, ',');)
            wanted.insert(name);
    } else {
        for (const auto& f : funcs)
            wanted.insert(std::string(f.name));
        wanted.insert("^");
    }
    std::map<std::string, ClassCount> classes;
    long textChanges = 0;
    long diffs = 0, oks = 0;
    const char alphabet[] = "0123456789.+-*/^()%,$eEpix <>=abcdfghlmnorstuvw[]_\t;";
    for (long i = 0; i < n; ++i) {
        std::string f = expr(0);
        int m = r(4);
        if (m == 0) {
            int k = 1 + r(3);
            for (int j = 0; j < k && !f.empty(); ++j) {
                size_t p = rng() % f.size();
                switch (r(3)) {
                case 0:
                    f.erase(p, 1);
                    break;
                case 1:
                    f.insert(p, 1, alphabet[r(sizeof alphabet - 1)]);
                    break;
                default:
                    f[p] = alphabet[r(sizeof alphabet - 1)];
                }
            }
        }
        double vals[8];
        int modes[8];
        for (int j = 0; j < 8; ++j) {
            vals[j] = (r(2000) - 1000) / 64.0;
            modes[j] = r(10) < 7 ? 0 : r(5);
        }
        int count = r(8);
        int settings = r(4);
        Outcome a, b;
        std::memset(&a, 0, sizeof a);
        std::memset(&b, 0, sizeof b);
        sideOld(f.c_str(), vals, modes, count, settings, &a);
        sideNew(f.c_str(), vals, modes, count, settings, &b);
        bool same = a.ok == b.ok && a.kind == b.kind && a.position == b.position &&
                    a.reads == b.reads && a.integer == b.integer &&
                    std::memcmp(&a.result, &b.result, 8) == 0 &&
                    std::memcmp(a.log, b.log, sizeof(int) * (a.reads < 64 ? a.reads : 64)) == 0;
        if (a.ok) ++oks;
        if (byClass) {
            if (std::strcmp(a.text, b.text) == 0) continue;
            ++textChanges;
            const char* change = "value";
            if (!a.ok)
                change = b.ok ? "error -> value" : "error -> another error";
            else if (!b.ok)
                change = "value -> error";
            else if (std::memcmp(&a.result, &b.result, 8) == 0)
                change = "same value, text";
            const std::string key = std::string(settings & 2 ? "degrees" : "radians") + " | " +
                                    namesIn(f, wanted) + " | " + change;
            ClassCount& c = classes[key];
            if (c.count++ == 0) c.example = f + "  : " + a.text + " -> " + b.text;
            continue;
        }
        if (!same) {
            if (++diffs < 10)
                std::printf("DIFF %s\n old ok=%d r=%a k=%d p=%lld reads=%d\n new ok=%d r=%a k=%d "
                            "p=%lld reads=%d\n",
                            f.c_str(), a.ok, a.result, a.kind, a.position, a.reads, b.ok, b.result,
                            b.kind, b.position, b.reads);
        }
    }
    if (byClass) {
        std::vector<std::pair<long, std::string>> sorted;
        for (const auto& [key, c] : classes)
            sorted.push_back({-c.count, key});
        std::sort(sorted.begin(), sorted.end());
        for (const auto& [negative, key] : sorted)
            std::printf("%8ld  %s\n          e.g. %s\n", -negative, key.c_str(),
                        classes[key].example.substr(0, 300).c_str());
        std::printf("%ld formulas, %ld evaluated without error by the earlier revision, %ld print "
                    "another text\n",
                    n, oks, textChanges);
        return 0;
    }
    std::printf("%ld formulas, %ld evaluated without error, %ld differences\n", n, oks, diffs);
    return diffs != 0;
}
