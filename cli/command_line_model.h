#pragma once

// The program model as the command line uses it: its messages are kept in a log that the
// subcommands print, and going back to the start state empties the log too.

#include "eval/message_sink.h"
#include "support/program_model.h"

namespace proletnik::cli {

namespace detail {
// A base, so that the log exists before the model that writes to it.
struct CommandLineMessages {
    MessageLog log;
};
} // namespace detail

class CommandLineModel : private detail::CommandLineMessages, public ProgramModel {
public:
    // With `collectMessages` false the calculation's error boxes are not even
    // collected (the failures are recorded all the same): a batch needs only those.
    explicit CommandLineModel(bool collectMessages = true) : ProgramModel(log, collectMessages) {}

    MessageLog& messages() { return log; }
    const MessageLog& messages() const { return log; }

    // The program model's start state, and no messages.
    void reset() { reset(ParameterMask{}); }
    void reset(const ParameterMask& rewritten) {
        ProgramModel::reset(rewritten);
        log.messages.clear();
    }
};

} // namespace proletnik::cli
