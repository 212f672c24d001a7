/*
 * Prints the prompt, then blocks until a byte arrives on standard input. On a terminal, line
 * buffering and echo are off during the wait; the saved mode is put back after the read, or by the
 * signal handler, which then lets the signal take its default course.
 */
#include "ConsolePause.h"

#include <signal.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// The mode to put back if a signal ends the wait; written before the handlers exist.
termios savedMode;

void RestoreAndReraise(int signalNumber) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);
    ::signal(signalNumber, SIG_DFL);
    ::raise(signalNumber);
}

void ReadOneByte() {
    char byte = 0;
    while (::read(STDIN_FILENO, &byte, 1) < 0 && errno == EINTR) {
    }
}

void WaitForKeyOnTerminal() {
    // Without a mode to save there is nothing to put back later, so the terminal is left as it is.
    if (::tcgetattr(STDIN_FILENO, &savedMode) != 0) {
        ReadOneByte();
        return;
    }
    struct sigaction restore {};
    restore.sa_handler = RestoreAndReraise;
    sigemptyset(&restore.sa_mask);
    const int signals[] = {SIGINT, SIGQUIT, SIGTERM, SIGHUP};
    struct sigaction previous[4] {};
    for (int i = 0; i < 4; ++i) {
        ::sigaction(signals[i], &restore, &previous[i]);
    }

    termios raw = savedMode;
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    // With VMIN 1 and VTIME 0 the read blocks, without a time limit, until one byte is there.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &raw);
    ReadOneByte();
    ::tcsetattr(STDIN_FILENO, TCSANOW, &savedMode);

    for (int i = 0; i < 4; ++i) {
        ::sigaction(signals[i], &previous[i], nullptr);
    }
}

}  // namespace

void PauseForKeyPress() {
    std::fputs(PausePrompt, stdout);
    std::fflush(stdout);
    if (::isatty(STDIN_FILENO)) {
        WaitForKeyOnTerminal();
    } else {
        ReadOneByte();
    }
    std::fputs("\n", stdout);
    std::fflush(stdout);
}
