#pragma once

#include "eval/message_sink.h"

namespace proletnik::cli {

// On the command line no box may open: the messages are kept and become part
// of the output.
using CollectingMessageSink = MessageLog;

} // namespace proletnik::cli
