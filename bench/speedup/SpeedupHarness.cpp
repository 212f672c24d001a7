// Runs the threaded and the sequential run on the same choices through the code the
// windows call, several times, and prints what the threads bought against what they
// could have bought at best.
//
//   speedup_harness [runs] [term index x3] [size index x2]
//
// Defaults: 5 runs of each, indices 3 3 3 8 8 (terms 40, 40, 40; sizes 450, 450).

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "benchmarks/SequentialRun.h"
#include "benchmarks/ThreadedRun.h"
#include "core/Kernels.h"

namespace {

// Box numbers start at 1 and indices_ at 0. One object serves both kinds of run, so they work on
// the same choices; an index outside 0..8 ends as a term or size of 0.
class FixedChoices : public ChoiceSource {
  public:
    explicit FixedChoices(std::array<int, 5> indices) : indices_(indices) {}
    int ComboBoxItemIndex(int comboBox) const override {
        return indices_[static_cast<std::size_t>(comboBox - 1)];
    }

  private:
    std::array<int, 5> indices_;
};

struct Spread {
    double min, median, max;
};

// Takes a copy, so the sort leaves the caller's order alone. values must hold at least one entry;
// an even count averages the two middle ones, 1 2 4 9 giving 3.
Spread Summarise(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    const double median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {values.front(), median, values.back()};
}

double Now() {
    return static_cast<double>(SecondsNow());
}

}  // namespace

int main(int argc, char** argv) {
    int runs = argc > 1 ? std::atoi(argv[1]) : 5;
    std::array<int, 5> indices{3, 3, 3, 8, 8};
    for (int i = 0; i < 5 && i + 2 < argc; ++i) {
        indices[static_cast<std::size_t>(i)] = std::atoi(argv[i + 2]);
    }
    // Every vector below gets one entry a run, so at least one run keeps Summarise from an empty
    // list.
    runs = std::max(runs, 1);
    const FixedChoices form(indices);

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("watki-speedup-" + std::to_string(std::random_device{}()));
    std::error_code error;
    // create_directory also returns false for a folder that already exists, so the harness never
    // takes over, or later removes, one it did not make.
    if (!std::filesystem::create_directory(folder, error)) {
        std::fprintf(stderr, "cannot make %s\n", folder.string().c_str());
        return 1;
    }
    // Joining an empty name adds the closing separator RunSettings asks for.
    const RunSettings settings{(folder / "").string(), '.'};

    std::vector<double> sequential, threaded, spreads, totals, longests;
    for (int run = 0; run < runs; ++run) {
        // marks[0] to marks[4] are the starts of tasks 1 to 5 and marks[5] the end of the run, so
        // each task lasted from its own mark to the next.
        std::array<double, 6> marks{};
        SequentialRunHooks sequentialHooks;
        sequentialHooks.TaskBegins = [&marks](std::int32_t task) {
            marks[static_cast<std::size_t>(task - 1)] = Now();
        };
        const RunResult solo = SequentialRun(form, settings, sequentialHooks);
        marks[5] = Now();
        sequential.push_back(solo.Seconds);
        double total = 0;
        double longest = 0;
        for (std::size_t k = 0; k < 5; ++k) {
            const double task = marks[k + 1] - marks[k];
            total += task;
            longest = std::max(longest, task);
        }
        totals.push_back(total);
        longests.push_back(longest);

        double created = 0;
        std::array<double, 5> released{};
        ThreadedRunHooks threadedHooks;
        threadedHooks.AllCreated = [&created] { created = Now(); };
        threadedHooks.TaskReleased = [&released](std::int32_t task) {
            released[static_cast<std::size_t>(task - 1)] = Now();
        };
        threaded.push_back(ThreadedRun(form, settings, threadedHooks).Seconds);
        // From the AllCreated reading to the latest of the five TaskReleased readings.
        spreads.push_back(*std::max_element(released.begin(), released.end()) - created);
    }
    std::filesystem::remove_all(folder);

    // hardware_concurrency returns 0 when the count is unknown; 1 then stands in, which makes the
    // bound 1 as well.
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const Spread solo = Summarise(sequential);
    const Spread multi = Summarise(threaded);
    const Spread release = Summarise(spreads);
    const double total = Summarise(totals).median;
    const double longest = Summarise(longests).median;
    // No run can be shorter than its longest task, nor than the total work spread evenly over the
    // cores. With 10 s of work, a longest task of 4 s and 8 cores the bound is min(8, 2.5) = 2.5,
    // and a speedup of 2.0 reaches 80 %.
    const double bound = std::min(static_cast<double>(cores), total / longest);
    const double speedup = solo.median / multi.median;

    std::printf("choices: terms %d %d %d, sizes %d %d; %d runs of each; %u cores\n",
                TermFromChoice(form, 1), TermFromChoice(form, 2), TermFromChoice(form, 3),
                SizeFromChoice(form, 1), SizeFromChoice(form, 2), runs, cores);
    std::printf("%-28s %12s %12s %12s\n", "", "min", "median", "max");
    std::printf("%-28s %12.6f %12.6f %12.6f\n", "sequential run [s]", solo.min, solo.median,
                solo.max);
    std::printf("%-28s %12.6f %12.6f %12.6f\n", "threaded run [s]", multi.min, multi.median,
                multi.max);
    std::printf("%-28s %12.1f %12.1f %12.1f\n", "release spread [us]", release.min * 1e6,
                release.median * 1e6, release.max * 1e6);
    std::printf("speedup (median/median)      %.3f\n", speedup);
    std::printf("speedup (min/min)            %.3f\n", solo.min / multi.min);
    std::printf("bound min(cores, work/longest) %.3f  (work %.6f s, longest task %.6f s)\n", bound,
                total, longest);
    std::printf("efficiency against the bound %.1f %%\n", 100.0 * speedup / bound);
    return 0;
}
