#include "platform/Console.h"

#include <windows.h>

#include <conio.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/ConsoleFailure.h"
#include "platform/win32/Utf16.h"

namespace {

HANDLE HandleOf(std::FILE* stream) {
    return ::GetStdHandle(stream == stderr ? STD_ERROR_HANDLE : STD_OUTPUT_HANDLE);
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    return handle != nullptr && handle != INVALID_HANDLE_VALUE && ::GetConsoleMode(handle, &mode);
}

}  // namespace

// The command processor has its own pause: it shows its prompt in the user's language
// and returns after a key press, or at once when there is no console to read from.
// The command is fixed; nothing from outside reaches it.
void PauseForKeyPress() {
    FlushText(stdout);
    std::system("PAUSE");
}

// Writes to a pipe whose reader has gone fail with an error; no signal ends the process.
void KeepRunningWhenOutputCloses() {}

int TerminalColumns() {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    const HANDLE handle = HandleOf(stdout);
    if (!IsConsole(handle) || !::GetConsoleScreenBufferInfo(handle, &info)) {
        return 0;
    }
    return info.srWindow.Right - info.srWindow.Left + 1;
}

bool ErrorOutputIsTerminal() {
    return IsConsole(HandleOf(stderr));
}

void PrepareConsoleOutput() {
    for (std::FILE* stream : {stdout, stderr}) {
        HANDLE handle = HandleOf(stream);
        DWORD mode = 0;
        if (IsConsole(handle) && ::GetConsoleMode(handle, &mode)) {
            ::SetConsoleMode(handle,
                             mode | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING);
        }
    }
}

void WriteText(std::FILE* stream, const std::string& text) {
    HANDLE handle = HandleOf(stream);
    if (!IsConsole(handle)) {
        const bool failedBefore = std::ferror(stdout) != 0;
        errno = 0;
        std::fputs(text.c_str(), stream);
        if (stream == stdout) {
            KeepStandardOutputFailure(failedBefore, errno);
        }
        return;
    }
    // What the C stream holds goes first, to keep the order.
    FlushText(stream);
    const std::wstring wide = ToUtf16(text);
    const wchar_t* next = wide.data();
    std::size_t left = wide.size();
    while (left > 0) {
        DWORD written = 0;
        if (!::WriteConsoleW(handle, next, static_cast<DWORD>(left), &written, nullptr) ||
            written == 0) {
            return;
        }
        next += written;
        left -= written;
    }
}

bool CloseStandardOutput(std::string& reason) {
    // A pipe fails a write only when its reader has gone (the C runtime says EPIPE or
    // EINVAL, depending on the system's error): that is no failure.
    const bool pipe = ::GetFileType(HandleOf(stdout)) == FILE_TYPE_PIPE;
    FlushText(stdout);
    bool failed = std::ferror(stdout) != 0;
    // The first write that failed says why: a stream that failed has nothing left to
    // say it with.
    int error = FirstStandardOutputFailure();
    if (std::fclose(stdout) != 0 && !failed) {
        failed = true;
        error = errno;
    }
    if (!failed || pipe || error == EPIPE) {
        return true;
    }
    reason = std::strerror(error != 0 ? error : EIO);
    return false;
}

bool ConsoleClosesWithProgram() {
    DWORD processes[2] = {};
    return WaitBeforeClosing(::GetConsoleProcessList(processes, 2));
}

void WaitForKeyBeforeClosing() {
    WriteText(stdout, ClosingPrompt);
    ::_getch();
    WriteText(stdout, "\n");
}
