/*
 * Runs the five tasks one after another in a temporary folder and checks what is on disk while
 * they go and after they end. A hook called at the start of each task looks at the folder in the
 * middle of the run, which proves the order of writing and not just the final result. A run of the
 * threaded kind into the same folder shows that the file names do not collide. The text shown to
 * the user is checked apart from any run, from results filled in by hand.
 */
#include <gtest/gtest.h>

#include <vector>

#include "RunFixture.h"
#include "benchmarks/SequentialRun.h"
#include "benchmarks/ThreadedRun.h"

namespace {

namespace fs = std::filesystem;

class SequentialRunTest : public RunFixture {};

// In task order: the file at index i is written by task i + 1, which the check inside the hook
// depends on.
const std::vector<std::string> SoloFiles{"Watek1wynik1.txt", "Watek1wynik2.txt", "Watek1wynik3.txt",
                                         "Watek1tablica1.txt", "Watek1tablica2.txt"};

TEST_F(SequentialRunTest, EachFileExistsBeforeTheNextTaskStarts) {
    std::vector<std::int32_t> order;
    SequentialRunHooks hooks;
    hooks.TaskBegins = [&](std::int32_t task) {
        order.push_back(task);
        for (std::size_t i = 0; i < SoloFiles.size(); ++i) {
            // When task 3 begins, indices 0 and 1 must exist (1 < 3, 2 < 3) and index 2 must not
            // (3 < 3 is false).
            const bool written = static_cast<std::int32_t>(i) + 1 < task;
            EXPECT_EQ(fs::exists(folder.Path() / SoloFiles[i]), written)
                << SoloFiles[i] << " when task " << task << " begins";
        }
    };
    // A different index in each box, so a mix-up of boxes would show: index 3 in the third gives
    // term 40, index 5 in the last gives 150 values.
    SequentialRun(FakeForm({1, 2, 3, 4, 5}), Settings(), hooks);
    EXPECT_EQ(order, (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Read("Watek1wynik3.txt"), "40 wyraz ciagu Fibonacciego to: 102334155");
    EXPECT_TRUE(IsSortedArrayOf(Read("Watek1tablica2.txt"), 150));
}

// Both programs write into one folder; each run touches only its own prefix.
TEST_F(SequentialRunTest, PrefixesOfTheTwoProgramsNeverMix) {
    // The two runs use different terms, so a sequential run writing over the threaded files would
    // leave 75025 where 610 is expected.
    ThreadedRun(FakeForm(), Settings());
    SequentialRun(FakeForm({1, 1, 1, 0, 0}), Settings());

    for (const char* name : {"WieleWatwynik1.txt", "WieleWatwynik2.txt", "WieleWatwynik3.txt"}) {
        EXPECT_EQ(Read(name), Fifteen()) << name;
    }
    for (const char* name : {"Watek1wynik1.txt", "Watek1wynik2.txt", "Watek1wynik3.txt"}) {
        EXPECT_EQ(Read(name), "25 wyraz ciagu Fibonacciego to: 75025") << name;
    }
    // Five files from each run and nothing else; a default-made directory iterator is the end of
    // the range.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 10);
}

// A missing result folder is made on Linux, where it is the user's own; on Windows it
// is left to the user, and the run says what it could not write.
TEST_F(SequentialRunTest, AMissingResultFolderIsMadeWhereTheSystemLetsIt) {
    // Only the last level is absent here; its parent is the test's own folder.
    const fs::path missing = folder.Path() / "Watki";
    const RunResult result = SequentialRun(FakeForm(), {missing.string() + "/", '.'});
#if defined(_WIN32)
    EXPECT_FALSE(fs::exists(missing));
    EXPECT_EQ(result.FilesNotWritten, 5);
#else
    EXPECT_TRUE(fs::is_directory(missing));
    EXPECT_EQ(result.FilesNotWritten, 0);
    EXPECT_EQ(ReadBytes(missing / "Watek1wynik1.txt"), Fifteen());
#endif
}

// The braces in the table fill Seconds and then FilesNotWritten; no other member matters to the
// text.
struct MessageCase {
    RunResult result;
    char separator;
    const char* shown;
};

class ElapsedMessageText : public testing::TestWithParam<MessageCase> {};

// The time as before; a second line only when files were not written.
TEST_P(ElapsedMessageText, IsExact) {
    // The folder is only quoted in the message; nothing is read or written there.
    const RunSettings settings{"/home/ala/Watki/", GetParam().separator};
    EXPECT_EQ(SequentialRunMessage(GetParam().result, settings), GetParam().shown);
}

// No failed file gives one line, one gives "pliku" and five give "plików". Two whole seconds are
// written "2", without a separator.
INSTANTIATE_TEST_SUITE_P(
    Cases, ElapsedMessageText,
    testing::Values(MessageCase{{1.5, 0}, ',', "Czas wykonywania obliczen i zapisu: 1,5 sekund"},
                    MessageCase{{0.25, 1},
                                '.',
                                "Czas wykonywania obliczen i zapisu: 0.25 sekund\n"
                                "Nie zapisano 1 pliku z wynikami w folderze: /home/ala/Watki/"},
                    MessageCase{{2, 5},
                                ',',
                                "Czas wykonywania obliczen i zapisu: 2 sekund\n"
                                "Nie zapisano 5 plików z wynikami w folderze: /home/ala/Watki/"}));

}  // namespace
