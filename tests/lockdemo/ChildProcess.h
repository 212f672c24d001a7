/*
 * Starts a program with posix_spawn and gathers its output through pipes. WaitForOutput and Finish
 * both loop over Drain, which polls the two output pipes once per call until a deadline. The text
 * builds up in result_, so what was read while waiting is still part of what Finish returns.
 * Finish reaps the child; if it was not called, the destructor kills and reaps it.
 */
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <system_error>
#include <vector>

extern char** environ;

// Runs a program with its standard input from /dev/null or from a pipe the test
// writes to, collecting standard output and standard error; a child still running
// after the time limit is killed.
class ChildProcess {
  public:
    enum class Input { DevNull, Pipe };

    struct Result {
        bool finished = false;  // ended by itself within the limit
        // Stays -1 unless the child exited normally, just as signal stays 0 unless a signal ended
        // it.
        int exitCode = -1;
        int signal = 0;
        std::string out;
        std::string err;
    };

    ChildProcess(const std::string& program, Input input) {
        int outPipe[2];
        int errPipe[2];
        int inPipe[2] = {-1, -1};
        // Close-on-exec keeps the original pipe ends out of the child, which gets only the dup2
        // copies, where the flag is cleared. Otherwise the child would hold the write end of its
        // own input pipe and never see end of file there.
        if (::pipe2(outPipe, O_CLOEXEC) != 0 || ::pipe2(errPipe, O_CLOEXEC) != 0) {
            throw std::system_error(errno, std::generic_category(), "pipe2");
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (input == Input::Pipe) {
            if (::pipe2(inPipe, O_CLOEXEC) != 0) {
                throw std::system_error(errno, std::generic_category(), "pipe2");
            }
            posix_spawn_file_actions_adddup2(&actions, inPipe[0], STDIN_FILENO);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        }
        posix_spawn_file_actions_adddup2(&actions, outPipe[1], STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, errPipe[1], STDERR_FILENO);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        spawned_ = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) == 0;
        // The parent's copies of the write ends are closed next; while they stayed open, the
        // output pipes would not report end of file after the child's exit.
        posix_spawn_file_actions_destroy(&actions);
        ::close(outPipe[1]);
        ::close(errPipe[1]);
        out_ = outPipe[0];
        err_ = errPipe[0];
        if (input == Input::Pipe) {
            ::close(inPipe[0]);
            in_ = inPipe[1];
        }
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess() {
        CloseInput();
        // A reaped pid may already belong to another process, so it must not be signalled.
        if (spawned_ && !reaped_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(out_);
        ::close(err_);
    }

    bool Spawned() const { return spawned_; }

    // Reads standard output until it contains `text` or the limit passes.
    bool WaitForOutput(const std::string& text, std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        // Searches all output so far, so text that arrived earlier or was split across two reads
        // is found.
        while (result_.out.find(text) == std::string::npos) {
            if (!Drain(deadline)) {
                return false;
            }
        }
        return true;
    }

    // The negation uses the result, because a cast to void alone does not silence GCC's
    // unused-result warning.
    void Write(const std::string& bytes) { (void)!::write(in_, bytes.data(), bytes.size()); }

    void CloseInput() {
        if (in_ >= 0) {
            ::close(in_);
            // Makes a second call, such as the destructor's, do nothing instead of closing a
            // descriptor number that may have been reused.
            in_ = -1;
        }
    }

    // Collects everything until both output pipes close, then reaps the child.
    Result Finish(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (outOpen_ || errOpen_) {
            if (!Drain(deadline)) {
                ::kill(pid_, SIGKILL);
                break;
            }
        }
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        // After a kill at the limit at least one flag is still true, so finished is false.
        result_.finished = outOpen_ == false && errOpen_ == false;
        if (WIFEXITED(status)) {
            result_.exitCode = WEXITSTATUS(status);
        } else if (WIFSIGNALED(status)) {
            result_.signal = WTERMSIG(status);
        }
        return result_;
    }

  private:
    // One poll round; false when the deadline passed.
    bool Drain(std::chrono::steady_clock::time_point deadline) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The cast drops fractions, so 0.6 ms left counts as passed.
        if (left.count() <= 0) {
            return false;
        }
        pollfd fds[2] = {{out_, POLLIN, 0}, {err_, POLLIN, 0}};
        ::poll(fds, 2, static_cast<int>(left.count()));
        ReadFrom(fds[0], out_, result_.out, outOpen_);
        ReadFrom(fds[1], err_, result_.err, errOpen_);
        return true;
    }

    static void ReadFrom(const pollfd& fd, int descriptor, std::string& into, bool& open) {
        // POLLHUP matters because a closed, empty pipe may report it without POLLIN; the read then
        // returns 0 and marks the stream closed. Each round reads at most 4096 bytes, and the rest
        // waits for the next one.
        if (!open || (fd.revents & (POLLIN | POLLHUP)) == 0) {
            return;
        }
        char buffer[4096];
        const ssize_t n = ::read(descriptor, buffer, sizeof buffer);
        if (n <= 0) {
            open = false;
        } else {
            into.append(buffer, static_cast<std::size_t>(n));
        }
    }

    pid_t pid_ = -1;
    bool spawned_ = false;
    bool reaped_ = false;
    int out_ = -1;
    int err_ = -1;
    int in_ = -1;
    bool outOpen_ = true;
    bool errOpen_ = true;
    Result result_;
};
