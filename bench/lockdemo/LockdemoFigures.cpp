// Figures for the critical-section demonstration:
//  - six writers running WriterPass for a while: changes per second and failed
//    attempts per change;
//  - what lockdemo --experiment's instruments cost: each way unobserved, with the
//    lock's taker signing only, and with the lineage recorded too, interleaved;
//  - the built program, several times: the time from its start to its sixth line.
//
//   lockdemo_figures <path to lockdemo> [runs]

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "lockdemo/demonstration/Writers.h"
#include "lockdemo/experiment/Experiment.h"

// POSIX leaves it to the program to declare environ; passing it to posix_spawn gives the child
// this process's environment.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// ValueLock's stand-in with a count of attempts, for one writer.
class CountingLock {
  public:
    explicit CountingLock(CriticalSection& lock) : lock_(lock) {}
    bool TryEnter() {
        ++attempts;
        return lock_.TryEnter();
    }
    void Leave() { lock_.Leave(); }

    // Successes are counted too. It needs no atomic, as each writer has a CountingLock of its own
    // and only the CriticalSection behind lock_ is shared.
    std::int64_t attempts = 0;

  private:
    CriticalSection& lock_;
};

// Joins the writers before adding up their counts: the joins make the plain per-writer entries
// readable here and keep the locals the threads refer to alive until they end.
void WriterContention(double seconds) {
    CriticalSection lock;
    lock.Initialize();
    std::atomic<double> value{0.0};
    std::atomic<bool> stop{false};
    std::vector<std::int64_t> changes(6), attempts(6);
    std::vector<std::thread> writers;
    for (std::size_t w = 0; w < 6; ++w) {
        writers.emplace_back([&, w] {
            WriterState writer;
            CountingLock counting(lock);
            std::int64_t passes = 0;
            while (!stop.load(std::memory_order_relaxed)) {
                WriterPass(writer, counting, value, SystemCalendarSeconds);
                ++passes;
            }
            changes[w] = passes;
            attempts[w] = counting.attempts;
        });
    }
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    stop = true;
    for (std::thread& writer : writers) {
        writer.join();
    }
    std::int64_t totalChanges = 0, totalAttempts = 0;
    for (std::size_t w = 0; w < 6; ++w) {
        totalChanges += changes[w];
        totalAttempts += attempts[w];
    }
    // A pass counts as one change and one successful attempt, so 1300 attempts in 1000 passes
    // print as 0.300 failed attempts per change.
    std::printf(
        "six writers for %.1f s: %.0f changes per second, %.3f failed attempts per change\n",
        seconds, static_cast<double>(totalChanges) / seconds,
        static_cast<double>(totalAttempts - totalChanges) / static_cast<double>(totalChanges));
}

// Milliseconds from the spawn to the sixth reader line, or -1.
double TimeToSixthLine(const char* program) {
    int out[2];
    int in[2];
    if (::pipe(out) != 0 || ::pipe(in) != 0) {
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in this order. Closing in[1] there matters: a child holding the
    // write end of its own stdin could never read end of file from it.
    posix_spawn_file_actions_adddup2(&actions, in[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, in[1]);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    char* argv[] = {const_cast<char*>(program), nullptr};
    pid_t pid = 0;
    // Read before the spawn, so creating and loading the process is part of the time.
    const auto start = Clock::now();
    const int spawned = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    ::close(in[0]);
    if (spawned != 0) {
        return -1;
    }
    std::string text;
    double ms = -1;
    int lines = 0;
    char buffer[4096];
    while (ms < 0) {
        pollfd fd{out[0], POLLIN, 0};
        // Ten seconds bound each wait for output, not the whole run; a timeout leaves ms at -1.
        if (::poll(&fd, 1, 10000) <= 0) {
            break;
        }
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        // Zero means end of file, which can arrive because the parent has closed its own copy of
        // out[1]; a program that ends early thus gives -1.
        if (n <= 0) {
            break;
        }
        for (ssize_t i = 0; i < n; ++i) {
            text.push_back(buffer[i]);
            // text gathers across reads, as a line may arrive in pieces. At a newline the search
            // starts just after the previous one; for the first line rfind gives npos, and npos +
            // 1 wraps to 0.
            if (text.size() >= 1 && text.back() == '\n' &&
                text.find("Jestem w sekcji krytycznej", text.rfind('\n', text.size() - 2) + 1) !=
                    std::string::npos) {
                if (++lines == 6) {
                    ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
                    break;
                }
            }
        }
    }
    (void)!::write(in[1], "k", 1);
    ::close(in[1]);
    ::close(out[0]);
    ::waitpid(pid, nullptr, 0);
    return ms;
}

}  // namespace

// For an even count this is the upper of the two middle values, index 10 of 20. values must not be
// empty.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Each way under the three sets of instruments in turn, rounds times, 0.3 s a run: the
// median changes a millisecond of each.
void ExperimentInstrumentsCost(int rounds) {
    const std::array<std::pair<const char*, ExperimentInstruments>, 3> sets{
        {{"unobserved", {false, false}},
         {"taker signs", {false, true}},
         {"lineage too", {true, true}}}};
    std::printf(
        "lockdemo --experiment, changes a millisecond, median of %d interleaved runs of 0.3 s:\n",
        rounds);
    for (const Guard way : Guards) {
        std::array<std::vector<double>, 3> rates;
        // Each round runs all three sets back to back, so a slow drift in the machine's speed
        // touches them alike; 7 rounds take 3 * 7 * 0.3 = 6.3 s a way.
        for (int round = 0; round < rounds; ++round) {
            for (std::size_t i = 0; i < sets.size(); ++i) {
                rates[i].push_back(RunWay(way, 0.3, sets[i].second).ChangesPerMillisecond());
            }
        }
        std::printf("  %-9s", GuardName(way));
        for (std::size_t i = 0; i < sets.size(); ++i) {
            std::printf("  %s %.0f", sets[i].first, Median(rates[i]));
        }
        std::printf("\n");
    }
}

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <lockdemo> [runs]\n", argv[0]);
        return 2;
    }
    // atoi gives 0 for text that is not a number, and max lifts that to 1, so times is never empty
    // when front and back are read.
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20;
    WriterContention(2.0);
    ExperimentInstrumentsCost(7);

    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        times.push_back(TimeToSixthLine(argv[1]));
    }
    std::sort(times.begin(), times.end());
    std::printf(
        "lockdemo, start to sixth line over %d runs: min %.1f ms, median %.1f ms, max %.1f ms\n",
        runs, times.front(), times[times.size() / 2], times.back());
    return 0;
}
