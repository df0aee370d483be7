#pragma once

// The command-line front end: "proletnik SUBCOMMAND ..." runs without a display.

namespace proletnik::cli {

// True when the command line rather than the desktop program must handle the
// invocation: `word` names a subcommand or a global option (--help, --version),
// or is none of what the desktop takes (an option of its own, "/ih", an existing
// file to open), so that run() refuses it with the usage text.
bool handles(const char* word);

// True when these arguments make their subcommand draw (a PDF sheet, a chart, a layout
// drawing), which needs QtGui: the program then runs them with its drawing part loaded.
bool draws(int argc, char** argv);

// Runs the subcommand named by argv[1]. Returns the process exit code: 1 as well
// when standard output could not take the whole answer. A subcommand draws with the drawing
// in place (report/drawing.h, useDrawing); without one it says that it cannot.
int run(int argc, char** argv);

// The usage text printed by --help and on a usage error.
const char* usage();

} // namespace proletnik::cli
