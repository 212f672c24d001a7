// A result folder or file that cannot be written costs that task its file and nothing
// else: the run goes on, writes the other files, ends with its time and counts the
// files it could not write.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <tuple>

#include "RunFixture.h"
#include "benchmarks/SequentialRun.h"
#include "benchmarks/ThreadedRun.h"

namespace {

namespace fs = std::filesystem;

struct RunKind {
    const char* name;
    const char* prefix;
    std::function<RunResult(const ChoiceSource&, const RunSettings&)> run;
};

const RunKind Threaded{"threaded", "WieleWat", [](const ChoiceSource& f, const RunSettings& s) {
                           return ThreadedRun(f, s);
                       }};
const RunKind Sequential{"sequential", "Watek1", [](const ChoiceSource& f, const RunSettings& s) {
                             return SequentialRun(f, s);
                         }};

// What was done to the folder before the run, and which result file it costs.
struct Fault {
    const char* name;
    // Prepares the folder; returns what must stay in the way while the run goes.
    std::function<int(const fs::path& folder, const std::string& prefix)> prepare;
    bool noFileWritten;       // the whole folder is unusable
    const char* blockedFile;  // the one file that cannot be written, after the prefix
    std::optional<std::string> blockedContent;  // what that file still holds afterwards
};

// Longer than a new result of the first choices: a file rewritten without being cut
// would keep its tail.
const std::string OldText =
    "an older result that must stay where the run could not write, and be replaced where it "
    "could";

const Fault Faults[] = {
    {"folder_missing_is_made",
     [](const fs::path& folder, const std::string&) {
         fs::remove_all(folder / "Watki");
         return -1;
     },
     false, nullptr, std::nullopt},
    {"folder_missing_where_none_can_be_made",
     [](const fs::path& folder, const std::string&) {
         fs::remove_all(folder / "Watki");
         fs::permissions(folder,
                         fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec,
                         fs::perm_options::replace);
         return -1;
     },
     true, nullptr, std::nullopt},
    {"folder_not_writable",
     [](const fs::path& folder, const std::string&) {
         // No file to rewrite in it either: a folder where no file can be made.
         fs::remove_all(folder / "Watki");
         fs::create_directory(folder / "Watki");
         fs::permissions(folder / "Watki",
                         fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                             fs::perms::group_exec | fs::perms::others_read |
                             fs::perms::others_exec,
                         fs::perm_options::replace);
         return -1;
     },
     true, nullptr, std::nullopt},
    {"file_read_only",
     [](const fs::path& folder, const std::string& prefix) {
         const fs::path file = folder / "Watki" / (prefix + "wynik2.txt");
         fs::permissions(file,
                         fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read,
                         fs::perm_options::replace);
         return -1;
     },
     false, "wynik2.txt", OldText},
    {"file_held_by_another_writer",
     [](const fs::path& folder, const std::string& prefix) {
         const fs::path file = folder / "Watki" / (prefix + "tablica1.txt");
         const int holder = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
         ::flock(holder, LOCK_EX);
         return holder;
     },
     false, "tablica1.txt", OldText},
    {"name_taken_by_a_folder",
     [](const fs::path& folder, const std::string& prefix) {
         fs::remove(folder / "Watki" / (prefix + "wynik3.txt"));
         fs::create_directory(folder / "Watki" / (prefix + "wynik3.txt"));
         return -1;
     },
     false, "wynik3.txt", std::nullopt},
};

const char* const AllFiles[] = {"wynik1.txt", "wynik2.txt", "wynik3.txt", "tablica1.txt",
                                "tablica2.txt"};

void PrintTo(const RunKind& kind, std::ostream* os) {
    *os << kind.name;
}
void PrintTo(const Fault& fault, std::ostream* os) {
    *os << fault.name;
}

// Root may write anywhere, so the run goes in a child process that has given up root
// first; the child's exit code is the number of files the run could not write, or
// NoResult when the run ended without its result.
constexpr int NoResult = 9;

int RunAsUnprivileged(const RunKind& kind, const RunSettings& settings) {
    const pid_t child = ::fork();
    if (child == 0) {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            ::_exit(NoResult + 1);
        }
        try {
            const RunResult result = kind.run(FakeForm(), settings);
            ::_exit(result.Seconds > 0 ? result.FilesNotWritten : NoResult);
        } catch (...) {
            ::_exit(NoResult);
        }
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

class FaultyFolder : public RunFixture,
                     public testing::WithParamInterface<std::tuple<RunKind, Fault>> {};

TEST_P(FaultyFolder, CostsOnlyTheAffectedFilesAndTheRunEndsWithItsMessage) {
    const auto& [kind, fault] = GetParam();
    const fs::path results = folder.Path() / "Watki";
    fs::permissions(folder.Path(), fs::perms::all, fs::perm_options::replace);
    fs::create_directory(results);
    fs::permissions(results, fs::perms::all, fs::perm_options::replace);
    // Every file holds an older result, writable by the run's user, before the fault.
    for (const char* file : AllFiles) {
        const fs::path path = results / (std::string(kind.prefix) + file);
        WriteBytes(path, OldText);
        fs::permissions(path,
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::group_write | fs::perms::others_read |
                            fs::perms::others_write,
                        fs::perm_options::replace);
    }
    const int holder = fault.prepare(folder.Path(), kind.prefix);

    const int outcome = RunAsUnprivileged(kind, {results.string() + "/", '.'});
    fs::permissions(folder.Path(), fs::perms::all, fs::perm_options::replace);
    if (holder >= 0) {
        ::close(holder);
    }

    const int notWritten = fault.noFileWritten ? 5 : fault.blockedFile != nullptr ? 1 : 0;
    EXPECT_EQ(outcome, notWritten) << "files not written; " << NoResult << ": no result, "
                                   << NoResult + 1 << ": no other user";
    for (const char* file : AllFiles) {
        const fs::path path = results / (std::string(kind.prefix) + file);
        const std::optional<std::string> content = ReadBytes(path);
        if (fault.noFileWritten) {
            EXPECT_FALSE(fs::exists(path)) << file;
        } else if (fault.blockedFile != nullptr && std::string(file) == fault.blockedFile) {
            if (fault.blockedContent) {
                EXPECT_EQ(content, fault.blockedContent) << file;
            } else {
                EXPECT_TRUE(fs::is_directory(path)) << file;
            }
        } else {
            // Rewritten whole: the new result alone, nothing of the older one.
            ASSERT_TRUE(content.has_value()) << file << " not written";
            EXPECT_EQ(content->find("an older"), std::string::npos) << file << ": " << *content;
            if (std::string(file).starts_with("wynik")) {
                EXPECT_EQ(*content, "15 wyraz ciagu Fibonacciego to: 610") << file;
            } else {
                EXPECT_TRUE(RunFixture::IsSortedArrayOf(content, 50)) << file;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultyFolder,
                         testing::Combine(testing::Values(Threaded, Sequential),
                                          testing::ValuesIn(Faults)),
                         [](const auto& c) {
                             return std::string(std::get<0>(c.param).name) + "_" +
                                    std::get<1>(c.param).name;
                         });

}  // namespace
