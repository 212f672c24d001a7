#include <gtest/gtest.h>

#include <pty.h>
#include <termios.h>

#include <regex>
#include <set>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "platform/Console.h"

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

// A program on a pseudo-terminal, as a shell runs it there.
class Terminal {
  public:
    explicit Terminal(std::vector<std::string> argv) {
        pid_ = ::forkpty(&master_, nullptr, nullptr, nullptr);
        if (pid_ == 0) {
            std::vector<char*> args;
            for (std::string& arg : argv) {
                args.push_back(arg.data());
            }
            args.push_back(nullptr);
            ::execv(args[0], args.data());
            ::_exit(127);
        }
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;
    ~Terminal() {
        if (pid_ > 0 && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(master_);
    }

    bool Started() const { return pid_ > 0; }

    // Reads what the program shows until `done` holds or the limit passes.
    template <class Done>
    bool ReadUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + Limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) {
                return false;
            }
            pollfd fd{master_, POLLIN, 0};
            if (::poll(&fd, 1, 100) > 0) {
                char buffer[1024];
                const ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n <= 0) {
                    return done();  // the program ended and closed the terminal
                }
                screen.append(buffer, static_cast<std::size_t>(n));
            }
        }
        return true;
    }

    // True once the prompt is shown and the terminal no longer waits for whole lines.
    bool WaitsForAKey() {
        termios mode{};
        return screen.find(PausePrompt) != std::string::npos && ::tcgetattr(master_, &mode) == 0 &&
               (mode.c_lflag & ICANON) == 0;
    }

    void Type(const std::string& bytes) {
        ASSERT_EQ(::write(master_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // The exit status once the program has ended, -1 when it is still running at the limit.
    int ExitStatus() {
        ReadUntil([] { return false; });
        int status = 0;
        reaped_ = ::waitpid(pid_, &status, 0) == pid_;
        return reaped_ && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    termios Mode() const {
        termios mode{};
        ::tcgetattr(master_, &mode);
        return mode;
    }

    std::string screen;

  private:
    int master_ = -1;
    pid_t pid_ = -1;
    bool reaped_ = false;
};

// On a terminal one key press, without Enter, ends the pause, and the terminal is
// left in the mode it had.
TEST(LockdemoProgram, OneKeyPressOnATerminalEndsIt) {
    Terminal terminal({Program});
    ASSERT_TRUE(terminal.Started());
    ASSERT_TRUE(terminal.ReadUntil([&] { return terminal.WaitsForAKey(); })) << terminal.screen;
    terminal.Type("x");
    EXPECT_EQ(terminal.ExitStatus(), 0);
    const termios after = terminal.Mode();
    EXPECT_NE(after.c_lflag & ICANON, 0u) << "line mode not restored";
    EXPECT_NE(after.c_lflag & ECHO, 0u) << "echo not restored";
    EXPECT_NE(terminal.screen.find("Jestem w sekcji krytycznej 6"), std::string::npos)
        << terminal.screen;
}

struct KeyCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.name;
}

class KeyOfSeveralBytes : public testing::TestWithParam<KeyCase> {};

// A key that sends several bytes ends the pause whole: the shell that reads the
// terminal next finds none of them.
TEST_P(KeyOfSeveralBytes, LeavesNothingForTheShell) {
    Terminal terminal(
        {"/bin/sh", "-c", "\"$0\"; echo READY; IFS= read -r rest; echo \"LEFT[$rest]\"", Program});
    ASSERT_TRUE(terminal.Started());
    ASSERT_TRUE(terminal.ReadUntil([&] { return terminal.WaitsForAKey(); })) << terminal.screen;
    terminal.Type(GetParam().bytes);
    ASSERT_TRUE(terminal.ReadUntil([&] {
        return terminal.screen.find("READY") != std::string::npos;
    })) << terminal.screen;
    terminal.Type("x\n");
    EXPECT_EQ(terminal.ExitStatus(), 0);
    EXPECT_NE(terminal.screen.find("LEFT[x]"), std::string::npos) << terminal.screen;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyOfSeveralBytes,
                         testing::Values(KeyCase{"arrow_up", "\x1b[A"},
                                         KeyCase{"polish_letter", "\xc4\x85"}),
                         [](const auto& c) { return c.param.name; });

}  // namespace
