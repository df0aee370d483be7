// Placeholder until the evaluator lands.
#include <cstdio>
namespace proletnik::cli {
int runEval(int, char**) {
    std::fputs("proletnik: eval is not available yet\n", stderr);
    return 2;
}
} // namespace proletnik::cli
