#pragma once

// The command-line front end: "proletnik SUBCOMMAND ..." runs without a display.

namespace proletnik::cli {

// True when `word` names a subcommand or one of the global options
// (--help, --version), i.e. when the command line rather than the desktop
// program must handle the invocation.
bool handles(const char* word);

// Runs the subcommand named by argv[1]. Returns the process exit code.
int run(int argc, char** argv);

// The usage text printed by --help and on a usage error.
const char* usage();

} // namespace proletnik::cli
