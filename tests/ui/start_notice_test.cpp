// "proletnik /ih" shows only how the program was made.

#include "recorders.h"

#include "ui/start_notice.h"

#include <gtest/gtest.h>

using namespace proletnik;

TEST(StartNotice, OnlyTheExactArgumentAsksForIt) {
    struct Case {
        const char* argument;
        bool notice;
    };
    for (const Case c :
         {Case{"/ih", true}, Case{"/IH", false}, Case{"/Ih", false}, Case{"/ih ", false},
          Case{"ih", false}, Case{"-ih", false}, Case{"", false}, Case{nullptr, false}})
        EXPECT_EQ(isNoticeArgument(c.argument), c.notice) << (c.argument ? c.argument : "(none)");
}

TEST(StartNotice, IsOneBoxWithTheMakersNote) {
    MessageLog messages;
    showStartNotice(messages);
    const MessageLog::Message notice{"Сделано в HiAsm.", "HiAsm Info", MessageIcon::None};
    EXPECT_EQ(messages.messages, std::vector<MessageLog::Message>{notice});
}
