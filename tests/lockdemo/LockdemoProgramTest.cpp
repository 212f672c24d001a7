#include <gtest/gtest.h>

#include <pty.h>
#include <termios.h>

#include <regex>
#include <set>
#include <thread>

#include "ChildProcess.h"
#include "Console.h"

namespace {

using namespace std::chrono_literals;

// Generous: the program needs tens of milliseconds, more under the sanitizers.
constexpr auto Limit = 60s;

const std::string Program = LOCKDEMO_PATH;

// Six lines, each after an empty line, readers 1..6 once each, each value a whole
// number in the stream's default format, then the prompt and the line end after it.
::testing::AssertionResult IsCompleteOutput(const std::string& out) {
    static const std::regex line(
        "\nJestem w sekcji krytycznej ([1-6]), wartosc liczby to: "
        "(-?[0-9]+|-?[0-9](\\.[0-9]+)?e[+-][0-9]{2,})\n");
    std::set<std::string> readers;
    std::size_t at = 0;
    for (int i = 0; i < 6; ++i) {
        std::smatch match;
        const std::string rest = out.substr(at);
        if (!std::regex_search(rest, match, line, std::regex_constants::match_continuous)) {
            return ::testing::AssertionFailure() << "line " << i + 1 << " malformed in:\n" << out;
        }
        readers.insert(match[1]);
        at += static_cast<std::size_t>(match.length(0));
    }
    if (readers.size() != 6) {
        return ::testing::AssertionFailure() << "a reader printed twice:\n" << out;
    }
    if (out.substr(at) != std::string(PausePrompt) + "\n") {
        return ::testing::AssertionFailure() << "prompt missing after the six lines:\n" << out;
    }
    return ::testing::AssertionSuccess();
}

struct InputCase {
    const char* name;
    ChildProcess::Input input;
};

class LockdemoRun : public testing::TestWithParam<InputCase> {};

TEST_P(LockdemoRun, PrintsSixLinesThenThePromptAndEndsWithZero) {
    ChildProcess child(Program, GetParam().input);
    ASSERT_TRUE(child.Spawned());
    if (GetParam().input == ChildProcess::Input::Pipe) {
        ASSERT_TRUE(child.WaitForOutput(PausePrompt, Limit)) << "no prompt";
        child.Write("k");
    }
    const ChildProcess::Result result = child.Finish(Limit);
    ASSERT_TRUE(result.finished) << "still running after the limit";
    EXPECT_EQ(result.exitCode, 0) << "signal " << result.signal;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(IsCompleteOutput(result.out));
}

INSTANTIATE_TEST_SUITE_P(Inputs, LockdemoRun,
                         testing::Values(InputCase{"dev_null", ChildProcess::Input::DevNull},
                                         InputCase{"pipe", ChildProcess::Input::Pipe}),
                         [](const auto& c) { return c.param.name; });

TEST(LockdemoProgram, EndsAtTheEndOfInputWithoutAKey) {
    ChildProcess child(Program, ChildProcess::Input::Pipe);
    ASSERT_TRUE(child.WaitForOutput(PausePrompt, Limit));
    child.CloseInput();
    const ChildProcess::Result result = child.Finish(Limit);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(IsCompleteOutput(result.out));
}

// Several seconds in the pause with all six writers contending for their lock: the
// process still answers the key at once and ends cleanly (under the thread sanitizer
// any race would be reported on standard error).
TEST(LockdemoProgram, WritersRunOnThroughAPauseOfSeconds) {
    ChildProcess child(Program, ChildProcess::Input::Pipe);
    ASSERT_TRUE(child.WaitForOutput(PausePrompt, Limit));
    std::this_thread::sleep_for(3s);
    child.Write("\n");
    const ChildProcess::Result result = child.Finish(Limit);
    EXPECT_EQ(result.exitCode, 0) << "signal " << result.signal;
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(IsCompleteOutput(result.out));
}

TEST(LockdemoProgram, FiftyRunsWithoutAWrongLine) {
    for (int run = 0; run < 50; ++run) {
        ChildProcess child(Program, ChildProcess::Input::DevNull);
        const ChildProcess::Result result = child.Finish(Limit);
        ASSERT_TRUE(result.finished) << "run " << run << " hung";
        ASSERT_EQ(result.exitCode, 0) << "run " << run << ", signal " << result.signal;
        ASSERT_TRUE(IsCompleteOutput(result.out)) << "run " << run;
    }
}

// On a terminal one key press, without Enter, ends the pause, and the terminal is
// left in the mode it had.
TEST(LockdemoProgram, OneKeyPressOnATerminalEndsIt) {
    int terminal = -1;
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl(Program.c_str(), Program.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string screen;
    const auto deadline = std::chrono::steady_clock::now() + Limit;
    bool keySent = false;
    for (;;) {
        pollfd fd{terminal, POLLIN, 0};
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            break;
        }
        if (::poll(&fd, 1, 100) > 0) {
            char buffer[1024];
            const ssize_t n = ::read(terminal, buffer, sizeof buffer);
            if (n <= 0) {
                break;  // the program ended and closed the terminal
            }
            screen.append(buffer, static_cast<std::size_t>(n));
        }
        if (!keySent && screen.find(PausePrompt) != std::string::npos) {
            termios mode{};
            ::tcgetattr(terminal, &mode);
            if ((mode.c_lflag & ICANON) == 0) {  // the program now waits for a key
                ASSERT_EQ(::write(terminal, "x", 1), 1);
                keySent = true;
            }
        }
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(keySent) << screen;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    termios after{};
    if (::tcgetattr(terminal, &after) == 0) {
        EXPECT_NE(after.c_lflag & ICANON, 0u) << "line mode not restored";
        EXPECT_NE(after.c_lflag & ECHO, 0u) << "echo not restored";
    }
    ::close(terminal);
    EXPECT_NE(screen.find("Jestem w sekcji krytycznej 6"), std::string::npos) << screen;
}

}  // namespace
