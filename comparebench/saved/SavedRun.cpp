/*
 * Reads a saved comparison back from JSON text, giving either a SavedRun or the reason for
 * refusing it. ReadSavedRun parses under limits on size, depth and number of values, then RunOf
 * takes the fields one by one through small helpers that check presence, type and range. A helper
 * that finds something wrong throws a Refusal, which passes through all callers to ReadSavedRun,
 * where it becomes the returned text. The finished run gets one more check before it is handed
 * out.
 */
#include "comparebench/saved/SavedRun.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "benchmarks/Choices.h"
#include "comparebench/saved/FiguresJson.h"
#include "comparebench/saved/SavedRunChecks.h"

namespace {

// Read, not written: plain JSON, apart from the ordered JSON the writers build.
using PlainJson = nlohmann::json;

// A value that is not what the file should hold: the reading stops with its reason.
struct Refusal {
    // Becomes the text half of ReadSavedRun's result.
    std::string Reason;
};

// Marked as not returning, so a check that calls it needs no else branch and no value to return.
[[noreturn]] void Refuse(const std::string& what) {
    throw Refusal{what};
}

// The result refers into the parsed document and is valid only while that lives. Testing for an
// object first gives a list or a number in its place the same reason as a missing field.
const PlainJson& Member(const PlainJson& object, const char* name) {
    if (!object.is_object() || !object.contains(name)) {
        Refuse(std::string("brak pola \"") + name + "\"");
    }
    return object.at(name);
}

// Both bounds are themselves allowed. The name serves just the reason, so list elements, which
// have no key of their own, can be checked here too.
double NumberIn(const PlainJson& value, const char* name, double least, double most) {
    if (!value.is_number()) {
        Refuse(std::string("\"") + name + "\" nie jest liczbą");
    }
    const double number = value.get<double>();
    if (!std::isfinite(number) || number < least || number > most) {
        Refuse(std::string("\"") + name + "\" poza zakresem");
    }
    return number;
}

double Number(const PlainJson& object, const char* name, double least, double most) {
    return NumberIn(Member(object, name), name, least, most);
}

long long Whole(const PlainJson& object, const char* name, long long least, long long most) {
    const PlainJson& value = Member(object, name);
    // Asks for a number written as an integer: 3.0 parses as floating point and is refused.
    if (!value.is_number_integer()) {
        Refuse(std::string("\"") + name + "\" nie jest liczbą całkowitą");
    }
    // Integers without a minus sign parse as unsigned 64-bit, and the largest would turn negative
    // in a long long. Capping them at most + 1 keeps them out of range: with most = 5,
    // 18446744073709551615 becomes 6 and is refused. So `most` must not be negative, nor the
    // largest long long, where adding 1 would leave nothing to cast to.
    const long long number =
        value.is_number_unsigned()
            ? static_cast<long long>(std::min<std::uint64_t>(value.get<std::uint64_t>(),
                                                             static_cast<std::uint64_t>(most) + 1))
            : value.get<long long>();
    if (number < least || number > most) {
        Refuse(std::string("\"") + name + "\" poza zakresem");
    }
    return number;
}

std::string Text(const PlainJson& object, const char* name, std::size_t longest = 4096) {
    const PlainJson& value = Member(object, name);
    // The length is in bytes and is tested through a reference, before the text is copied. Too
    // long a text gets the same reason as a value that is no text.
    if (!value.is_string() || value.get_ref<const std::string&>().size() > longest) {
        Refuse(std::string("\"") + name + "\" nie jest tekstem");
    }
    return value.get<std::string>();
}

const PlainJson& ListOf(const PlainJson& object, const char* name, std::size_t least,
                        std::size_t most) {
    const PlainJson& value = Member(object, name);
    // Equal bounds ask for an exact length, as for the five tasks of a repetition.
    if (!value.is_array() || value.size() < least || value.size() > most) {
        Refuse(std::string("\"") + name + "\" nie jest listą oczekiwanej długości");
    }
    return value;
}

// N is taken from the array to be filled, and the file's list must have exactly that many entries.
template <std::size_t N>
void ChoicesOf(const PlainJson& file, const char* name, const std::array<std::int32_t, 9>& allowed,
               std::array<std::int32_t, N>& choices) {
    const PlainJson& list = ListOf(file, name, N, N);
    for (std::size_t i = 0; i < N; ++i) {
        if (!list[i].is_number_integer()) {
            Refuse(std::string("\"") + name + "\" nie jest listą liczb");
        }
        const long long value = list[i].get<long long>();
        // Compared before it is narrowed: 4294967297 cut to 32 bits is 1, and could then pass for
        // a listed choice.
        if (std::find(allowed.begin(), allowed.end(), value) == allowed.end()) {
            Refuse(std::string("\"") + name + "\" spoza listy wyborów");
        }
        choices[i] = static_cast<std::int32_t>(value);
    }
}

// The longest a comparison may take: what runs of the largest terms take, with room.
constexpr double LongestSeconds = 1e6;

// `runs` is the count the file itself states, so a list shorter or longer than that is refused.
std::vector<Repetition> RepetitionsOf(const PlainJson& file, const char* name, int runs) {
    std::vector<Repetition> repetitions;
    for (const PlainJson& entry :
         ListOf(file, name, static_cast<std::size_t>(runs), static_cast<std::size_t>(runs))) {
        Repetition repetition;
        repetition.Seconds = Number(entry, "seconds", 0, LongestSeconds);
        repetition.FilesNotWritten = static_cast<int>(Whole(entry, "filesNotWritten", 0, 5));
        const PlainJson& tasks = ListOf(entry, "tasks", 5, 5);
        for (std::size_t k = 0; k < 5; ++k) {
            TaskSpan& task = repetition.Tasks[k];
            task.Start = Number(tasks[k], "start", -LongestSeconds, LongestSeconds);
            // The start just read is the least end allowed, so no span has a negative length.
            task.End = Number(tasks[k], "end", task.Start, LongestSeconds);
            // -1 is let through because it marks a processor that is not known.
            task.StartProcessor = static_cast<int>(Whole(tasks[k], "startProcessor", -1, 65535));
            task.EndProcessor = static_cast<int>(Whole(tasks[k], "endProcessor", -1, 65535));
            task.CpuSeconds = Number(tasks[k], "cpuSeconds", 0, LongestSeconds);
            task.ReadySeconds = Number(tasks[k], "readySeconds", 0, LongestSeconds);
        }
        repetitions.push_back(repetition);
    }
    return repetitions;
}

// The file's format, which must be one this reader knows.
int FormatOf(const PlainJson& file) {
    if (!file.is_object() || !file.contains("format") || !file.contains("speedup")) {
        Refuse("to nie jest plik zapisany przez comparebench --json");
    }
    // A format that is not an integer counts as 0, which is below the oldest and so is refused
    // next.
    const long long format =
        file.at("format").is_number_integer() ? file.at("format").get<long long>() : 0;
    if (format < OldestSavedFormat || format > SavedFormat) {
        Refuse("plik w formacie " + std::to_string(format) + ", a ten program czyta formaty " +
               std::to_string(OldestSavedFormat) + " do " + std::to_string(SavedFormat) +
               "; nowszy plik przeczyta nowsza wersja comparebench");
    }
    return static_cast<int>(format);
}

Provenance ProvenanceOf(const PlainJson& file) {
    Provenance made;
    made.Program = Text(file, "program", 64);
    made.Date = Text(file, "date", 64);
    const PlainJson& machine = Member(file, "machine");
    made.Where.ProcessorName = Text(machine, "processorName", 256);
    made.Where.Processors = static_cast<int>(Whole(machine, "processors", 1, 1 << 20));
    made.Where.LogicalProcessors =
        static_cast<int>(Whole(machine, "logicalProcessors", 1, 1 << 20));
    made.Where.System = Text(machine, "system", 256);
    // The bound of 2^62 leaves room for the most + 1 that Whole works out.
    made.Where.MemoryBytes =
        static_cast<std::uint64_t>(Whole(machine, "memoryBytes", 0, 1LL << 62));
    // An empty command is accepted; its words are checked here because Text finds values by key,
    // and list elements have none.
    for (const PlainJson& argument : ListOf(file, "command", 0, 256)) {
        if (!argument.is_string() || argument.get_ref<const std::string&>().size() > 4096) {
            Refuse("\"command\" nie jest listą tekstów");
        }
        made.Command.push_back(argument.get<std::string>());
    }
    return made;
}

// The shell the command was quoted for: the file's "commandShell", or, in files without
// one, PowerShell where the system is Windows.
CommandShell ShellOf(const PlainJson& file, const std::string& system) {
    if (!file.contains("commandShell")) {
        // Goes by the system named in the file, not the one running now, as the file may come from
        // another machine.
        return system.starts_with("Windows") ? CommandShell::PowerShell : CommandShell::Posix;
    }
    const std::string shell = Text(file, "commandShell", 16);
    if (shell != ShellKey(CommandShell::Posix) && shell != ShellKey(CommandShell::PowerShell)) {
        Refuse("\"commandShell\" spoza listy powłok");
    }
    return shell == ShellKey(CommandShell::Posix) ? CommandShell::Posix : CommandShell::PowerShell;
}

Choices ChoicesIn(const PlainJson& file) {
    Choices choices;
    ChoicesOf(file, "terms", TermChoices, choices.Terms);
    ChoicesOf(file, "sizes", SizeChoices, choices.Sizes);
    // Fixes the exact length of "pairRatios" and of both lists of repetitions, so it has to be
    // read before them.
    choices.Runs = static_cast<int>(Whole(file, "runs", 1, 100));
    return choices;
}

// The figures the file gives, up to its warnings: one pair ratio for each of the runs.
Figures ShownFigures(const PlainJson& file, int runs) {
    Figures figures;
    figures.Speedup = Number(file, "speedup", 0, 1e6);
    figures.Bound = Number(file, "bound", 0, 1 << 20);
    figures.Efficiency = Number(file, "efficiency", 0, 1e6);
    figures.Processors = static_cast<int>(Whole(file, "processors", 1, 1 << 20));
    figures.LogicalProcessors = static_cast<int>(Whole(file, "logicalProcessors", 1, 1 << 20));
    figures.PairsFaster = static_cast<int>(Whole(file, "pairsFaster", 0, 100));
    figures.Work = Number(file, "work", 0, LongestSeconds);
    figures.LongestTask = Number(file, "longestTask", 0, LongestSeconds);
    // The key must be present, but a value other than true or false counts as false instead of
    // stopping the reading.
    figures.ReadyTimeKnown =
        Member(file, "readyTimeKnown").is_boolean() && Member(file, "readyTimeKnown").get<bool>();
    // Windows counts processor time in ticks of 15.6 ms; nothing counts coarser.
    figures.CpuResolutionSeconds =
        file.contains("cpuResolutionSeconds") ? Number(file, "cpuResolutionSeconds", 0, 0.1) : 0;
    const PlainJson& ratios =
        ListOf(file, "pairRatios", static_cast<std::size_t>(runs), static_cast<std::size_t>(runs));
    for (const PlainJson& ratio : ratios) {
        figures.PairRatios.push_back(NumberIn(ratio, "pairRatios", 0, 1e6));
    }
    const auto summaryOf = [](const PlainJson& object) {
        // Braces evaluate their entries from left to right, so a refusal names the first bad field
        // in this order.
        return Summary{Number(object, "median", 0, LongestSeconds),
                       Number(object, "min", 0, LongestSeconds),
                       Number(object, "max", 0, LongestSeconds),
                       static_cast<int>(Whole(object, "count", 0, 100))};
    };
    figures.Sequential = summaryOf(Member(file, "sequential"));
    figures.Threaded = summaryOf(Member(file, "threaded"));
    for (const PlainJson& warning : ListOf(file, "warnings", 0, 64)) {
        figures.Warnings.push_back({Text(warning, "kind", 64), Text(warning, "text", 4096)});
    }
    return figures;
}

// The speedup's interval, its verdict and the guess: as formats 2 and 3 keep them,
// checked against each other; format 1 kept no interval, so it comes from the pair
// ratios. Format 2's verdict is where the interval lies, whatever its confidence: it is
// checked as that, and shown by the rule of today.
void IntervalOf(const PlainJson& file, int format, Figures& figures) {
    // Needs the pair ratios already read. For format 1 this result stands; for later formats the
    // saved interval and the verdict drawn from it replace it below.
    DeriveInterval(figures);
    if (format < 2) {
        return;
    }
    const PlainJson& interval = Member(file, "speedupInterval");
    figures.SpeedupInterval.Low = Number(interval, "low", 0, 1e6);
    figures.SpeedupInterval.High = Number(interval, "high", figures.SpeedupInterval.Low, 1e6);
    figures.SpeedupInterval.Confidence = Number(interval, "confidence", 0, 1);
    const std::string verdict = Text(file, "verdict", 16);
    // An interval of 1.05 to 1.30 lies above 1, so a format 2 file must name that side however low
    // the confidence, while in format 3 the confidence counts as well.
    const Verdict saved =
        format < 3 ? SideOf(figures.SpeedupInterval) : VerdictOf(figures.SpeedupInterval);
    if (verdict != VerdictName(saved)) {
        Refuse("\"verdict\" nie zgadza się z przedziałem");
    }
    figures.SpeedupVerdict = VerdictOf(figures.SpeedupInterval);
    // Null leaves the guess unset; a file without the key is refused by Member.
    if (!Member(file, "guess").is_null()) {
        figures.Guess = Number(file, "guess", 0, 1000);
    }
}

// Read in the order of the fields a refusal names first.
SavedRun RunOf(const PlainJson& file) {
    SavedRun run;
    // Later steps lean on earlier ones: ShellOf needs the system from ProvenanceOf, the lists need
    // the count of runs from ChoicesIn, and IntervalOf needs the format and the pair ratios.
    run.Format = FormatOf(file);
    run.Made = ProvenanceOf(file);
    run.Shell = ShellOf(file, run.Made.Where.System);
    run.Choices = ChoicesIn(file);
    run.Shown = ShownFigures(file, run.Choices.Runs);
    run.Runs.Sequential = RepetitionsOf(file, "sequentialRuns", run.Choices.Runs);
    run.Runs.Threaded = RepetitionsOf(file, "threadedRuns", run.Choices.Runs);
    IntervalOf(file, run.Format, run.Shown);
    return run;
}

}  // namespace

std::variant<SavedRun, std::string> ReadSavedRun(std::string_view text) {
    if (text.size() > LargestSavedFile) {
        return std::string("plik jest za duży na zapis comparebench");
    }
    // Limited while it is read: a file nested deeper or holding more values than a saved
    // run ever does is refused before it takes more memory.
    std::size_t values = 0;
    // The parser calls this at each event with the current depth. Returning true keeps the value;
    // a throw ends the parsing at once and reaches the catch below.
    const auto limited = [&values](int depth, PlainJson::parse_event_t event, PlainJson&) {
        if (depth >= DeepestNesting) {
            throw Refusal{"zagnieżdżenie głębsze niż " + std::to_string(DeepestNesting) +
                          " poziomów"};
        }
        // Keys and closing brackets are not counted: [1, [2]] makes 4, two lists and two numbers.
        if (event == PlainJson::parse_event_t::value ||
            event == PlainJson::parse_event_t::array_start ||
            event == PlainJson::parse_event_t::object_start) {
            if (++values > MostValues) {
                throw Refusal{"więcej niż " + std::to_string(MostValues) + " wartości"};
            }
        }
        return true;
    };
    PlainJson file;
    try {
        file = PlainJson::parse(text.begin(), text.end(), limited);
    } catch (const Refusal& refusal) {
        return refusal.Reason;
    } catch (const PlainJson::exception&) {
        return std::string("to nie jest plik JSON");
    }
    // A second block, because the same library exception now means something else: the text was
    // JSON, but a value was not of the kind asked for.
    try {
        SavedRun run = RunOf(file);
        // Comes last because it takes the finished run; an empty optional means it found nothing
        // to refuse.
        if (std::optional<std::string> refusal = FirstFieldThatDoesNotFit(run)) {
            return *refusal;
        }
        return run;
    } catch (const Refusal& refusal) {
        return refusal.Reason;
    } catch (const PlainJson::exception&) {
        return std::string("to nie jest plik zapisany przez comparebench --json");
    }
}
