// The console services on Windows: what counts as a terminal, the console's mode and
// code page, and when a program waits before its own console closes.

#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/Console.h"

namespace {

// Standard output and standard error lead to the handle while it lives.
class StandardHandles {
  public:
    explicit StandardHandles(HANDLE handle)
        : output_(::GetStdHandle(STD_OUTPUT_HANDLE)), error_(::GetStdHandle(STD_ERROR_HANDLE)) {
        ::SetStdHandle(STD_OUTPUT_HANDLE, handle);
        ::SetStdHandle(STD_ERROR_HANDLE, handle);
    }
    ~StandardHandles() {
        ::SetStdHandle(STD_OUTPUT_HANDLE, output_);
        ::SetStdHandle(STD_ERROR_HANDLE, error_);
    }
    StandardHandles(const StandardHandles&) = delete;
    StandardHandles& operator=(const StandardHandles&) = delete;

  private:
    HANDLE output_;
    HANDLE error_;
};

TEST(ConsoleWin32, WaitsBeforeClosingOnlyWhenAloneOnItsConsole) {
    struct Case {
        unsigned long processesOnConsole;
        bool waits;
    };
    // 0: no console, or the system could not tell; 1: started from the desktop; more:
    // started from a command prompt, which stays.
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, false}, Case{5, false}}) {
        EXPECT_EQ(WaitBeforeClosing(c.processesOnConsole), c.waits) << c.processesOnConsole;
    }
}

// The null device is a character device, which the C runtime takes for a terminal; it
// is no console, and no progress line is drawn on it.
TEST(ConsoleWin32, TheNullDeviceIsNoTerminal) {
    HANDLE nul = ::CreateFileW(L"NUL", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                               OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(nul, INVALID_HANDLE_VALUE);
    {
        const StandardHandles redirected(nul);
        EXPECT_FALSE(ErrorOutputIsTerminal());
        EXPECT_FALSE(ConsoleClosesWithProgram());
    }
    ::CloseHandle(nul);
}

// On a console of its own: the terminal sequences are shown as such, the text arrives
// with every Polish letter, the console's code page stays what it was, and the program
// would wait before its console closes.
// wine makes a console only on a display: the test runs on one (WATKI_DESKTOP_DPI set).
TEST(ConsoleWin32, OnAConsoleOfItsOwnTextArrivesWholeAndTheCodePageStays) {
    if (std::getenv("WATKI_DESKTOP_DPI") == nullptr) {
        GTEST_SKIP() << "run on a desktop";
    }
    ::FreeConsole();
    if (!::AllocConsole()) {
        GTEST_SKIP() << "no console can be made here";
    }
    HANDLE console =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(console, INVALID_HANDLE_VALUE);
    {
        const StandardHandles onTheConsole(console);
        const UINT codePage = ::GetConsoleOutputCP();
        PrepareConsoleOutput();
        DWORD mode = 0;
        ASSERT_TRUE(::GetConsoleMode(console, &mode));
        EXPECT_NE(mode & ENABLE_VIRTUAL_TERMINAL_PROCESSING, 0u);
        EXPECT_TRUE(ErrorOutputIsTerminal());
        EXPECT_TRUE(ConsoleClosesWithProgram());

        const std::wstring polish = L"zażółć gęślą jaźń";
        WriteText(stdout, "zażółć gęślą jaźń");
        std::wstring shown(polish.size(), L'\0');
        DWORD read = 0;
        CONSOLE_SCREEN_BUFFER_INFO buffer{};
        ASSERT_TRUE(::GetConsoleScreenBufferInfo(console, &buffer));
        const COORD lineStart{0, buffer.dwCursorPosition.Y};
        ASSERT_TRUE(::ReadConsoleOutputCharacterW(
            console, shown.data(), static_cast<DWORD>(shown.size()), lineStart, &read));
        shown.resize(read);
        EXPECT_EQ(shown, polish);
        EXPECT_EQ(::GetConsoleOutputCP(), codePage);
    }
    ::CloseHandle(console);
    ::FreeConsole();
}

}  // namespace
