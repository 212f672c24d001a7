/*
 * Turns the choices, the measured runs and the figures drawn from them into one JSON text.
 * FiguresJson builds the whole object, and the smaller functions each turn one type into its part.
 * The ordered JSON type keeps keys in the order they are written. ReadSavedRun takes much of this
 * back by key and refuses a file that lacks a field it needs, so key names, list lengths and the
 * order of tasks belong to the saved format.
 */
#include "comparebench/saved/FiguresJson.h"

#include <nlohmann/json.hpp>

#include "commandline/ShellQuoting.h"
#include "reporting/Utf8Text.h"

namespace {

using Json = nlohmann::ordered_json;

// ReadSavedRun asks for all four keys, in both "sequential" and "threaded".
Json SummaryJson(const Summary& summary) {
    return {{"median", summary.Median},
            {"min", summary.Min},
            {"max", summary.Max},
            {"count", summary.Count}};
}

// Tasks carry no number or name here: a task is known by its place among the five, so their order
// must not change. The same shape serves the compared runs and the points of the scan.
Json RepetitionsJson(const std::vector<Repetition>& repetitions) {
    Json list = Json::array();
    for (const Repetition& repetition : repetitions) {
        Json tasks = Json::array();
        for (const TaskSpan& task : repetition.Tasks) {
            // Blocked time and context switches are there for scripts; RepetitionsOf, which reads
            // the runs back, takes neither.
            tasks.push_back({{"start", task.Start},
                             {"end", task.End},
                             {"startProcessor", task.StartProcessor},
                             {"endProcessor", task.EndProcessor},
                             {"cpuSeconds", task.CpuSeconds},
                             {"readySeconds", task.ReadySeconds},
                             {"blockedSeconds", task.BlockedSeconds()},
                             {"contextSwitches",
                              {{"voluntary", task.VoluntarySwitches},
                               {"involuntary", task.InvoluntarySwitches}}}});
        }
        list.push_back({{"seconds", repetition.Seconds},
                        {"filesNotWritten", repetition.FilesNotWritten},
                        {"tasks", std::move(tasks)}});
    }
    return list;
}

Json TaskTimesJson(const TaskTimes& times, bool readyTimeKnown) {
    // OwnSeconds has to be told whether ready time is known, because only then can waiting for a
    // processor be kept apart from the task's own time.
    return {{"seconds", times.Seconds},
            {"ownSeconds", times.OwnSeconds(readyTimeKnown)},
            {"cpuSeconds", times.CpuSeconds},
            {"readySeconds", times.ReadySeconds},
            {"blockedSeconds", times.BlockedSeconds},
            {"contextSwitches",
             {{"voluntary", times.VoluntarySwitches}, {"involuntary", times.InvoluntarySwitches}}}};
}

// Each task's median and its parts, in each run.
Json TasksJson(const Figures& figures) {
    Json tasks = Json::array();
    for (const TaskFigures& task : figures.Tasks) {
        // As with the spans, the place in the list is all that tells one task from another.
        tasks.push_back({{"sequential", TaskTimesJson(task.Sequential, figures.ReadyTimeKnown)},
                         {"threaded", TaskTimesJson(task.Threaded, figures.ReadyTimeKnown)}});
    }
    return tasks;
}

// The reader takes at most 64 warnings, a kind of up to 64 bytes and a text of up to 4096;
// anything beyond makes it refuse the whole file.
Json WarningsJson(const std::vector<Warning>& warnings) {
    Json list = Json::array();
    for (const Warning& warning : warnings) {
        list.push_back({{"kind", warning.Kind}, {"text", warning.Text}});
    }
    return list;
}

// The reader refuses a "high" below "low" and a confidence outside 0 to 1.
Json IntervalJson(const MedianInterval& interval) {
    return {{"low", interval.Low}, {"high", interval.High}, {"confidence", interval.Confidence}};
}

}  // namespace

Json ScalingJson(const Scaling& scaling) {
    Json points = Json::array();
    for (const ScalingPoint& point : scaling.Points) {
        Json entry = {{"processors", point.Processors},
                      {"bound", point.Predicted.Bound},
                      {"equalShare", point.Predicted.EqualShare},
                      {"listScheduling", point.Predicted.ListScheduling}};
        // A processor count that was predicted but not measured gets no "measured" key at all,
        // rather than a null, so a script has to test for the key.
        if (point.Measured) {
            entry["measured"] = {{"median", point.Measured->Median},
                                 {"min", point.Measured->Min},
                                 {"max", point.Measured->Max}};
        }
        points.push_back(std::move(entry));
    }
    return points;
}

// Gives the raw repetitions of each point, where ScalingJson gives just the median, least and
// greatest.
Json ScanJson(const std::vector<ScanPoint>& scan) {
    Json points = Json::array();
    for (const ScanPoint& point : scan) {
        points.push_back({{"processors", point.Processors},
                          {"limitRefused", point.LimitRefused},
                          {"sequentialRuns", RepetitionsJson(point.Pairs.Sequential)},
                          {"threadedRuns", RepetitionsJson(point.Pairs.Threaded)}});
    }
    return points;
}

std::string FiguresJson(const Choices& choices, const MeasuredRuns& comparison,
                        const Figures& figures, const Scaling& scaling,
                        const std::vector<ScanPoint>& scan, const Provenance& provenance) {
    const PicturedRuns pictured = PicturedRunsOf(comparison);
    const Machine& machine = provenance.Where;
    // Texts from outside are bytes; JSON holds UTF-8 only. What is not is replaced, and
    // the file names the fields where that happened.
    Utf8Repairs repairs;
    // Notes the field's name as a side effect, so every call must come before repairs.Fields() is
    // read near the end.
    const auto valid = [&repairs](const std::string& text, const char* field) {
        return repairs.Valid(text, field);
    };
    Json command = Json::array();
    for (const std::string& word : provenance.Command) {
        command.push_back(valid(word, "command"));
    }
    // Saved beside the quoted command, because the file may be read on a system whose shell quotes
    // differently.
    const CommandShell shell = ThisSystemsShell();
    // The reader checks these fields against each other. "pairRatios", "sequentialRuns" and
    // "threadedRuns" must each hold as many entries as "runs" says, and "verdict" must follow from
    // "speedupInterval". "guess" stays in place as null when there is none, since a missing key is
    // refused. A figure that is not finite would be written as null, and the reader refuses null
    // where it wants a number.
    const Json figuresJson = {
        {"format", SavedFormat},
        {"program", valid(provenance.Program, "program")},
        {"date", valid(provenance.Date, "date")},
        {"machine",
         {{"processorName", valid(machine.ProcessorName, "processorName")},
          {"processors", machine.Processors},
          {"logicalProcessors", machine.LogicalProcessors},
          {"system", valid(machine.System, "system")},
          {"memoryBytes", machine.MemoryBytes}}},
        {"command", std::move(command)},
        // The command as pasted into the shell named, bytes that are
        // not UTF-8 written as its escapes.
        {"commandLine", ShellCommand(provenance.Command, shell)},
        {"commandShell", ShellKey(shell)},
        {"terms", choices.Terms},
        {"sizes", choices.Sizes},
        {"runs", choices.Runs},
        {"processors", figures.Processors},
        {"logicalProcessors", figures.LogicalProcessors},
        {"cpuResolutionSeconds", figures.CpuResolutionSeconds},
        {"readyTimeKnown", figures.ReadyTimeKnown},
        {"sequential", SummaryJson(figures.Sequential)},
        {"threaded", SummaryJson(figures.Threaded)},
        {"speedup", figures.Speedup},
        {"pairRatios", figures.PairRatios},
        {"pairsFaster", figures.PairsFaster},
        {"speedupInterval", IntervalJson(figures.SpeedupInterval)},
        {"verdict", VerdictName(figures.SpeedupVerdict)},
        {"guess", figures.Guess ? Json(*figures.Guess) : Json(nullptr)},
        // The bound's task times: each task's own time (on a
        // processor and blocked), or its wall time where the system
        // does not split the waiting; medians of the sequential runs.
        {"taskTimes", figures.ReadyTimeKnown ? "sequentialOwnMedians" : "sequentialWallMedians"},
        {"work", figures.Work},
        {"longestTask", figures.LongestTask},
        {"longestTaskNumber", figures.LongestTaskNumber},
        {"ceiling", figures.Ceiling},
        {"bound", figures.Bound},
        {"efficiency", figures.Efficiency},
        {"warnings", WarningsJson(figures.Warnings)},
        {"tasks", TasksJson(figures)},
        {"scaling", ScalingJson(scaling)},
        {"plateau", figures.Plateau},
        {"pictured",
         {{"sequentialRun", pictured.Sequential},
          {"threadedRun", pictured.Threaded},
          {"onePair", pictured.OnePair}}},
        {"sequentialRuns", RepetitionsJson(comparison.Sequential)},
        {"threadedRuns", RepetitionsJson(comparison.Threaded)},
        {"scan", ScanJson(scan)}};
    // A copy that can still grow: the keys added below exist only when there is something to tell,
    // and they come last.
    Json output = figuresJson;
    // Leaving both keys out says that nothing is known, which a zero would not.
    if (figures.Others) {
        output["othersProcessorSeconds"] = figures.Others->Seconds;
        output["processorSeconds"] = figures.Others->ProcessorSeconds;
    }
    if (!repairs.Fields().empty()) {
        output["replacedInvalidUtf8"] = repairs.Fields();
    }
    // Every outside text is valid already; the replacing dump is only the last guard
    // against a run ending in an exception after all its work.
    return output.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}
