// The proletnik command. A subcommand that draws nothing runs here on QtCore alone; the desktop
// and the subcommands that draw run in the desktop module, opened only for them.

#include "app/desktop_loader.h"
#include "cli/command_line.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <initializer_list>

namespace {

// The command line's streams behave as on every other platform: the bytes written are the
// bytes meant (LF line ends, CSV and sheets unchanged, binary input read as it is) and a
// message on stderr appears at once even when stderr is a pipe. A console is written to as
// UTF-16 (cli_output), so its code page is left as the user set it.
void prepareStandardStreams() {
    for (FILE* stream : {stdin, stdout, stderr})
        _setmode(_fileno(stream), _O_BINARY);
    std::setvbuf(stderr, nullptr, _IONBF, 0);
}

} // namespace
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    prepareStandardStreams();
#endif
    if (argc > 1 && proletnik::cli::handles(argv[1]) && !proletnik::cli::draws(argc, argv))
        return proletnik::cli::run(argc, argv);
    return proletnik::runDesktopModule(argc, argv);
}
