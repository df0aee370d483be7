#pragma once

namespace proletnik {

// Runs the command line with the desktop module (app/desktop_module.cpp): the desktop program,
// its start notice, or a subcommand that draws. Gives the exit status; 1, with the reason on
// stderr, when the module cannot be loaded.
int runDesktopModule(int argc, char** argv);

} // namespace proletnik
