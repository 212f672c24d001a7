// The programs' command lines: the bytes split at NUL into arguments, read by
// comparebench's and lockdemo's option parsers, which either run, answer or refuse with
// exit code 2 and one line.

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "comparebench/Options.h"
#include "lockdemo/Options.h"

// Gives both parsers the same arguments and asserts what their verdicts must keep to: a run, or
// exit code 0 or 2, and in a run the counts, processors and seconds within their ranges.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments;
    std::string current;
    for (std::size_t i = 0; i < size && arguments.size() < 64; ++i) {
        if (data[i] == 0) {
            arguments.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    // The last argument needs no NUL after it: "a", NUL, "b" gives two arguments, and empty input
    // gives one empty argument.
    arguments.push_back(current);

    // argv only points into the strings of arguments, so that vector must stay unchanged while
    // argv is in use.
    std::vector<const char*> argv{"comparebench"};
    for (const std::string& argument : arguments) {
        argv.push_back(argument.c_str());
    }
    // The 4 is the machine's processor count, hence the upper limit asserted below.
    const OptionsVerdict comparebench = ReadOptions(static_cast<int>(argv.size()), argv.data(), 4);
    assert(comparebench.Run.has_value() || comparebench.ExitCode == 0 ||
           comparebench.ExitCode == 2);
    if (comparebench.Run) {
        assert(comparebench.Run->Runs >= 1 && comparebench.Run->Runs <= 100);
        for (const int processors : comparebench.Run->Processors) {
            assert(processors >= 1 && processors <= 4);
        }
    }

    const LockdemoVerdict lockdemo = ReadLockdemoOptions(arguments);
    assert(lockdemo.Run.has_value() || lockdemo.ExitCode == 0 || lockdemo.ExitCode == 2);
    if (lockdemo.Run && lockdemo.Run->Experiment) {
        assert(lockdemo.Run->SecondsPerWay > 0 && lockdemo.Run->SecondsPerWay <= 60);
    }
    return 0;
}
