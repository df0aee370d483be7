#include "ui/start_notice.h"

#include "eval/message_sink.h"

namespace proletnik {

void showStartNotice(MessageSink& messages) {
    messages.showMessage("Сделано в HiAsm.", "HiAsm Info", MessageIcon::None);
}

} // namespace proletnik
