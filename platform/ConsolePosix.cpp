#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/Console.h"
#include "platform/ConsoleFailure.h"

namespace {

// The mode to put back if a signal ends the wait; written before the handlers exist.
termios savedMode;

// The rest of a key's bytes (an arrow key sends three, a Polish letter two) arrive
// together with the first or right after it.
constexpr int KeyTailMilliseconds = 50;

void RestoreAndReraise(int signalNumber) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

// False at the end of input or on an error other than an interruption.
bool ReadOneByte() {
    char byte = 0;
    ssize_t got = 0;
    while ((got = ::read(STDIN_FILENO, &byte, 1)) < 0 && errno == EINTR) {
    }
    return got == 1;
}

// Takes whatever else the key sent, until the terminal stays quiet for a moment.
void DrainKeyTail() {
    pollfd input{STDIN_FILENO, POLLIN, 0};
    while (::poll(&input, 1, KeyTailMilliseconds) > 0 && (input.revents & POLLIN) != 0) {
        char bytes[64];
        if (::read(STDIN_FILENO, bytes, sizeof bytes) <= 0) {
            break;
        }
    }
}

void WaitForKeyOnTerminal() {
    if (::tcgetattr(STDIN_FILENO, &savedMode) != 0) {
        ReadOneByte();
        return;
    }
    struct sigaction restore {};
    restore.sa_handler = RestoreAndReraise;
    sigemptyset(&restore.sa_mask);
    const int signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
    struct sigaction previous[4]{};
    for (int i = 0; i < 4; ++i) {
        ::sigaction(signals[i], &restore, &previous[i]);
    }

    termios raw = savedMode;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    if (ReadOneByte()) {
        DrainKeyTail();
    }
    // TCSAFLUSH also drops anything still pending, so the shell reads nothing of the key.
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedMode);

    for (int i = 0; i < 4; ++i) {
        ::sigaction(signals[i], &previous[i], nullptr);
    }
}

}  // namespace

void KeepRunningWhenOutputCloses() {
    ::signal(SIGPIPE, SIG_IGN);
}

void PauseForKeyPress() {
    WriteText(stdout, PausePrompt);
    FlushText(stdout);
    if (::isatty(STDIN_FILENO)) {
        WaitForKeyOnTerminal();
    } else {
        ReadOneByte();
    }
    WriteText(stdout, "\n");
    FlushText(stdout);
}

int TerminalColumns() {
    winsize size{};
    if (::isatty(STDOUT_FILENO) == 0 || ::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) {
        return 0;
    }
    return size.ws_col;
}

bool ErrorOutputIsTerminal() {
    return ::isatty(STDERR_FILENO) != 0;
}

void PrepareConsoleOutput() {}

void WriteText(std::FILE* stream, const std::string& text) {
    if (stream != stdout) {
        std::fputs(text.c_str(), stream);
        return;
    }
    const bool failedBefore = std::ferror(stdout) != 0;
    errno = 0;
    std::fputs(text.c_str(), stdout);
    KeepStandardOutputFailure(failedBefore, errno);
}

bool CloseStandardOutput(std::string& reason) {
    FlushText(stdout);
    bool failed = std::ferror(stdout) != 0;
    // The first write that failed says why: a stream that failed has nothing left to
    // say it with.
    int error = FirstStandardOutputFailure();
    // A pipe whose reader has gone reports an error on its writing end.
    pollfd output{STDOUT_FILENO, 0, 0};
    const bool readerGone =
        ::poll(&output, 1, 0) > 0 && (output.revents & (POLLERR | POLLHUP)) != 0;
    if (std::fclose(stdout) != 0 && !failed) {
        failed = true;
        error = errno;
    }
    if (!failed || error == EPIPE || readerGone) {
        return true;
    }
    reason = std::strerror(error != 0 ? error : EIO);
    return false;
}

bool ConsoleClosesWithProgram() {
    return false;
}

void WaitForKeyBeforeClosing() {
    WriteText(stdout, ClosingPrompt);
    FlushText(stdout);
    WaitForKeyOnTerminal();
    WriteText(stdout, "\n");
}
