#include "cli/command_line.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc > 1 && proletnik::cli::handles(argv[1]))
        return proletnik::cli::run(argc, argv);
    // The desktop program is not built yet: show what the command line offers.
    std::fputs(proletnik::cli::usage(), stdout);
    return 0;
}
