/*
 * Writes the two pictured repetitions as trace events, so that a trace viewer can show them as two
 * processes side by side. TraceJson walks both runs with one loop; what differs is the thread each
 * task is put on, and Metadata supplies the events that give processes and threads their names.
 */
#include "comparebench/presenting/Trace.h"

#include <nlohmann/json.hpp>

#include "comparebench/measuring/TaskNames.h"

namespace {

using Json = nlohmann::ordered_json;

Json Metadata(const char* what, int process, int thread, const std::string& name) {
    // The doubled braces after "args" matter: a list of pairs becomes an object, while a single
    // pair would become an array of two strings.
    return {
        {"name", what}, {"ph", "M"}, {"pid", process}, {"tid", thread}, {"args", {{"name", name}}}};
}

}  // namespace

std::string TraceJson(const Choices& choices, const MeasuredRuns& comparison) {
    const PicturedRuns pictured = PicturedRunsOf(comparison);
    struct Process {
        int id;
        const char* name;
        const Repetition& repetition;
        bool oneThread;
    };
    const Process processes[] = {
        {1, "jeden wątek (jak solobench)", comparison.Sequential[pictured.Sequential], true},
        {2, "pięć wątków (jak multibench)", comparison.Threaded[pictured.Threaded], false}};
    Json events = Json::array();
    for (const Process& process : processes) {
        events.push_back(Metadata("process_name", process.id, 0, process.name));
        if (process.oneThread) {
            events.push_back(Metadata("thread_name", process.id, 1, "wątek okna"));
        }
        for (int task = 1; task <= 5; ++task) {
            const TaskSpan& span = process.repetition.Tasks[static_cast<std::size_t>(task - 1)];
            // Sequential tasks share thread 1, named once above; threaded ones get threads 1 to 5,
            // each named in this loop.
            const int thread = process.oneThread ? 1 : task;
            const std::string name = TaskNameOf(choices, task);
            if (!process.oneThread) {
                events.push_back(Metadata("thread_name", process.id, thread, name));
            }
            // A span from 0.5 s to 1.25 s gives "ts" 500000 and "dur" 750000.
            events.push_back(
                {{"name", name},
                 {"cat", "zadanie"},
                 {"ph", "X"},
                 {"pid", process.id},
                 {"tid", thread},
                 {"ts", span.Start * 1e6},
                 {"dur", (span.End - span.Start) * 1e6},
                 {"args",
                  {{"startProcessor", span.StartProcessor}, {"endProcessor", span.EndProcessor}}}});
        }
    }
    // The unit here governs how a viewer displays times; the events stay in microseconds.
    const Json trace = {{"displayTimeUnit", "ms"}, {"traceEvents", std::move(events)}};
    return trace.dump(1) + "\n";
}
