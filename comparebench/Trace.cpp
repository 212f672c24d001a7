/*
 * Builds two JSON texts by joining strings, without a JSON library. TraceJson takes one repetition
 * of each run, the one MedianRepetition picks, and turns its task spans into trace events;
 * FiguresJson writes the options, the figures and every repetition, nesting the task lists inside
 * the repetitions. Brackets, commas and line breaks are placed by hand, with Joined putting
 * separators between items only, so a new field must bring its own comma and quotes. Nothing is
 * kept between calls.
 */
#include "comparebench/Trace.h"

#include <algorithm>
#include <vector>

#include "comparebench/Json.h"

namespace {

// Maps a task number from 1 to 5 to its own choice, clamping both indexes so that each lookup
// stays in range although TaskName gets a term and a size together. Task 2 reads Terms[1] and
// Sizes[0]; task 5 reads Terms[2] and Sizes[1].
std::string NameOf(const Options& options, int task) {
    return TaskName(task, options.Terms[static_cast<std::size_t>(std::min(task - 1, 2))],
                    options.Sizes[static_cast<std::size_t>(std::max(task - 4, 0))]);
}

// The separator depends on whether text has been gathered yet, so an empty item at the front would
// get none after it. The callers here pass only non-empty items; no items give an empty string.
std::string Joined(const std::vector<std::string>& items, const char* separator) {
    std::string joined;
    for (const std::string& item : items) {
        joined += (joined.empty() ? "" : separator) + item;
    }
    return joined;
}

std::string TasksJson(const Repetition& repetition) {
    std::vector<std::string> tasks;
    for (const TaskSpan& task : repetition.Tasks) {
        tasks.push_back("{\"start\": " + JsonNumber(task.Start) +
                        ", \"end\": " + JsonNumber(task.End) +
                        ", \"startProcessor\": " + std::to_string(task.StartProcessor) +
                        ", \"endProcessor\": " + std::to_string(task.EndProcessor) + "}");
    }
    return "[" + Joined(tasks, ", ") + "]";
}

std::string RepetitionsJson(const std::vector<Repetition>& repetitions) {
    std::vector<std::string> items;
    for (const Repetition& repetition : repetitions) {
        items.push_back("    {\"seconds\": " + JsonNumber(repetition.Seconds) +
                        ", \"filesNotWritten\": " + std::to_string(repetition.FilesNotWritten) +
                        ", \"tasks\": " + TasksJson(repetition) + "}");
    }
    return "[\n" + Joined(items, ",\n") + "\n  ]";
}

std::string SummaryJson(const Summary& summary) {
    return "{\"median\": " + JsonNumber(summary.Median) + ", \"min\": " + JsonNumber(summary.Min) +
           ", \"max\": " + JsonNumber(summary.Max) +
           ", \"count\": " + std::to_string(summary.Count) + "}";
}

}  // namespace

std::string TraceJson(const Options& options, const Comparison& comparison) {
    struct Process {
        int id;
        const char* name;
        // Refers into the comparison instead of copying the repetition, so the comparison must
        // outlive this array, as it does within the call.
        const Repetition& repetition;
    };
    // The median's index is used unchecked, so both runs need at least one repetition here.
    const Process processes[] = {{1, "jeden wątek (jak solobench)",
                                  comparison.Sequential[MedianRepetition(comparison.Sequential)]},
                                 {2, "pięć wątków (jak multibench)",
                                  comparison.Threaded[MedianRepetition(comparison.Threaded)]}};
    std::vector<std::string> events;
    for (const Process& process : processes) {
        const std::string pid = std::to_string(process.id);
        // An "M" event is metadata: it gives the pid a readable name in the viewer and has no time
        // of its own.
        events.push_back("{\"name\": \"process_name\", \"ph\": \"M\", \"pid\": " + pid +
                         ", \"tid\": 0, \"args\": {\"name\": " + JsonString(process.name) + "}}");
        for (int task = 1; task <= 5; ++task) {
            const TaskSpan& span = process.repetition.Tasks[static_cast<std::size_t>(task - 1)];
            const std::string tid = std::to_string(task);
            const std::string name = JsonString(NameOf(options, task));
            // Both processes use the thread numbers 1 to 5, so a name belongs to a pid and tid
            // together and is sent again for each process.
            events.push_back("{\"name\": \"thread_name\", \"ph\": \"M\", \"pid\": " + pid +
                             ", \"tid\": " + tid + ", \"args\": {\"name\": " + name + "}}");
            // Spans are in seconds and the format wants microseconds: a task from 0.0125 to 0.02
            // gets a ts of 12500 and a dur of 7500. The name goes in without added quotes because
            // JsonString has already quoted it.
            events.push_back(
                "{\"name\": " + name + ", \"cat\": \"zadanie\", \"ph\": \"X\", " + "\"pid\": " +
                pid + ", \"tid\": " + tid + ", \"ts\": " + JsonNumber(span.Start * 1e6, 3) +
                ", \"dur\": " + JsonNumber((span.End - span.Start) * 1e6, 3) +
                ", \"args\": {\"startProcessor\": " + std::to_string(span.StartProcessor) +
                ", \"endProcessor\": " + std::to_string(span.EndProcessor) + "}}");
        }
    }
    return "{\"displayTimeUnit\": \"ms\", \"traceEvents\": [\n  " + Joined(events, ",\n  ") +
           "\n]}\n";
}

std::string FiguresJson(const Options& options, const Comparison& comparison,
                        const Figures& figures) {
    return "{\n  \"terms\": [" + std::to_string(options.Terms[0]) + ", " +
           std::to_string(options.Terms[1]) + ", " + std::to_string(options.Terms[2]) +
           "],\n  \"sizes\": [" + std::to_string(options.Sizes[0]) + ", " +
           std::to_string(options.Sizes[1]) + "],\n  \"runs\": " + std::to_string(options.Runs) +
           ",\n  \"logicalProcessors\": " + std::to_string(figures.Processors) +
           ",\n  \"sequential\": " + SummaryJson(figures.Sequential) +
           ",\n  \"threaded\": " + SummaryJson(figures.Threaded) +
           ",\n  \"speedup\": " + JsonNumber(figures.Speedup) +
           ",\n  \"speedupSpread\": " + JsonNumber(figures.SpeedupSpread) +
           ",\n  \"work\": " + JsonNumber(figures.Work) +
           ",\n  \"longestTask\": " + JsonNumber(figures.LongestTask) +
           ",\n  \"bound\": " + JsonNumber(figures.Bound) +
           ",\n  \"efficiency\": " + JsonNumber(figures.Efficiency) +
           ",\n  \"sequentialRuns\": " + RepetitionsJson(comparison.Sequential) +
           ",\n  \"threadedRuns\": " + RepetitionsJson(comparison.Threaded) + "\n}\n";
}
