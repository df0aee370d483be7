// Memory that cannot be had ends a subcommand with a message and exit status 1, never with an
// abort.

#include "file_bytes.h"
#include "proletnik_process.h"

#include <QTemporaryDir>

namespace proletnik::cli::testing {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool underAddressSanitizer = true;
#else
constexpr bool underAddressSanitizer = false;
#endif
#else
constexpr bool underAddressSanitizer = false;
#endif

TEST(OutOfMemory, AFailedAllocationEndsWithAMessage) {
#ifndef Q_OS_UNIX
    GTEST_SKIP() << "the address space is limited through the shell's ulimit";
#endif
    if (underAddressSanitizer) GTEST_SKIP() << "AddressSanitizer needs an unlimited address space";
    // A formula of 60 MB: reading, converting and evaluating it needs several times that.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QByteArray formula;
    formula.reserve(60'000'001);
    for (int i = 0; i < 30'000'000; ++i)
        formula += "1+";
    formula += '1';
    const QString path = proletnik::testing::writeFileIn(dir, QStringLiteral("big.txt"), formula);
    const auto run = runProletnik({"-c", "ulimit -v 300000 && exec \"$0\" eval --file \"$1\"",
                                   QStringLiteral(PROLETNIK_BINARY), path},
                                  {}, {}, QStringLiteral("/bin/sh"));
    EXPECT_EQ(run.exitCode, 1) << run.errText();
    EXPECT_EQ(
        run.errText(),
        "proletnik eval: не хватило памяти, работа прервана; то, что уже выведено, неполно\n");
}

} // namespace
} // namespace proletnik::cli::testing
