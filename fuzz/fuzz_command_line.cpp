// Any words on the command line, through cli::run in-process: every run ends with status 0, 1
// or 2, whatever the subcommand and however its options are mistyped.
//
// Input: the words after the program's name, separated by NUL bytes (at most 16). A word with a
// slash or a backslash is dropped, so that whatever a run writes (a sheet, a calculation file)
// stays in the fuzzer's own working directory; standard input and output are the null device.

#include "cli/command_line.h"

#include <QDir>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

QTemporaryDir* workingDirectory = nullptr;
int quiet = -1; // the null device, open for writing

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    workingDirectory = new QTemporaryDir;
    if (!workingDirectory->isValid()) std::abort();
    if (!std::freopen("/dev/null", "rb", stdin) || !std::freopen("/dev/null", "wb", stdout))
        std::abort();
    quiet = open("/dev/null", O_WRONLY);
    if (quiet < 0) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> words{"proletnik"};
    std::size_t from = 0;
    while (from <= input.size() && words.size() <= 16) {
        const std::size_t nul = std::min(input.find('\0', from), input.size());
        const std::string_view word = input.substr(from, nul - from);
        if (word.find_first_of("/\\") == std::string_view::npos) words.emplace_back(word);
        from = nul + 1;
    }
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(words.size());
    // The run works in a directory of its own (the fuzzer's corpus lies in the one it was
    // started in), and its messages go nowhere; the fuzzer's own report keeps stderr.
    const QString started = QDir::currentPath();
    if (!QDir::setCurrent(workingDirectory->path())) std::abort();
    std::fflush(stderr);
    const int savedError = dup(2);
    dup2(quiet, 2);
    const int exitCode = proletnik::cli::run(argc, argv.data());
    std::fflush(stderr);
    dup2(savedError, 2);
    close(savedError);
    if (exitCode < 0 || exitCode > 2) {
        std::fprintf(stderr, "command line: exit status %d\n", exitCode);
        std::abort();
    }
    // What a run wrote is not kept for the next.
    for (const QString& name :
         QDir::current().entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (!QDir::current().remove(name)) QDir(QDir::current().filePath(name)).removeRecursively();
    QDir::setCurrent(started);
    return 0;
}
