// Text written to a Windows console: read back from a console screen buffer of the test's own,
// whatever code page the console has.
#ifdef _WIN32

#include "cli/cli_output.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace {

// A console screen buffer, wide enough that no line of the text wraps.
class ConsoleBuffer : public ::testing::Test {
protected:
    void SetUp() override {
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        const auto create = [&] {
            return CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE,
                                             FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                             CONSOLE_TEXTMODE_BUFFER, nullptr);
        };
        buffer_ = create();
        if (buffer_ == INVALID_HANDLE_VALUE) { // no console inherited: one of the test's own
            FreeConsole();
            AllocConsole();
            buffer_ = create();
        }
        ASSERT_NE(buffer_, INVALID_HANDLE_VALUE) << "no console screen buffer: " << GetLastError();
        // Wine gives a console a screen only when it runs on a terminal; scripts/windows runs
        // these tests on one.
        DWORD written = 0;
        if (!WriteConsoleW(buffer_, L" ", 1, &written, nullptr))
            GTEST_SKIP() << "this console has no screen to write to (wine without a terminal)";
        SetConsoleScreenBufferSize(buffer_, COORD{400, 100});
        previousCodePage_ = GetConsoleOutputCP();
    }
    void TearDown() override {
        if (previousCodePage_) SetConsoleOutputCP(previousCodePage_);
        if (buffer_ != INVALID_HANDLE_VALUE) CloseHandle(buffer_);
    }

    // The text of row `row`, without the blanks that fill it up.
    std::wstring row(short row) const {
        std::wstring text(400, L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(buffer_, text.data(), static_cast<DWORD>(text.size()),
                                    COORD{0, row}, &read);
        text.resize(read);
        while (!text.empty() && text.back() == L' ')
            text.pop_back();
        return text;
    }

    HANDLE buffer_ = INVALID_HANDLE_VALUE;
    UINT previousCodePage_ = 0;
};

TEST_F(ConsoleBuffer, CyrillicReadsAtEveryCodePageEvenCutInsideALetter) {
    const std::string text = "Пролёт 4,62 м — «Скользящая опора»";
    for (const UINT codePage : {866u, 1251u, 65001u}) {
        SCOPED_TRACE(codePage);
        SetConsoleOutputCP(codePage);
        COORD origin{0, 0};
        SetConsoleCursorPosition(buffer_, origin);
        QStringDecoder decoder(QStringDecoder::Utf8);
        // "П" is two bytes: the first piece ends after the first of them.
        ASSERT_TRUE(proletnik::cli::writeConsole(buffer_, text.substr(0, 1), decoder));
        ASSERT_TRUE(proletnik::cli::writeConsole(buffer_, text.substr(1), decoder));
        EXPECT_EQ(row(0), L"Пролёт 4,62 м — «Скользящая опора»");
    }
}

// The program itself, its standard output and error a console: the text arrives as the
// letters it is, not as one box per byte.
TEST_F(ConsoleBuffer, TheProgramWritesItsAnswerToAConsoleAsText) {
    SetConsoleOutputCP(866);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = INVALID_HANDLE_VALUE;
    startup.hStdOutput = buffer_;
    startup.hStdError = buffer_;
    std::wstring command =
        L"\"" + QString::fromUtf8(PROLETNIK_BINARY).toStdWString() + L"\" supports 0.089";
    PROCESS_INFORMATION process{};
    ASSERT_TRUE(CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                               &startup, &process))
        << GetLastError();
    ASSERT_EQ(WaitForSingleObject(process.hProcess, 60000), WAIT_OBJECT_0);
    DWORD exitCode = 1;
    GetExitCodeProcess(process.hProcess, &exitCode);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    EXPECT_EQ(exitCode, 0u);
    std::wstring all;
    for (short line = 0; line < 100; ++line)
        all += row(line) + L"\n";
    EXPECT_NE(all.find(L"Скользящая опора"), std::wstring::npos)
        << QString::fromStdWString(all).toStdString();
}

} // namespace

#endif
