/*
 * Compares two saved runs task by task and words the outcome in Polish, as sentences and as a
 * console table. DifferenceOf reduces both files to median task times, subtracts the first file's
 * from the second's, and picks for each run the part of the time that changed the most. The text
 * functions only read that result, so a positive number means throughout that the second file took
 * longer. WaitingSplit travels with the result and decides both the wording and the columns. Files
 * with different choices get no result, and OtherChoicesSentence words the reason.
 */
#include "comparebench/compare/Differences.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "comparebench/figures/Figures.h"
#include "comparebench/measuring/TaskNames.h"
#include "reporting/NumberText.h"
#include "reporting/TextColumns.h"

namespace {

// What a table shows as "0 ms" (SignedDuration): less than half a microsecond.
constexpr double ShownAsZero = 0.5e-6;

// Each task's median times and their parts, from the file's repetitions.
std::array<TaskFigures, 5> TasksOf(const SavedRun& run) {
    // The processor counts of 1 are only fillers: they feed the bound and the models, while Tasks
    // comes from the repetitions alone.
    return FiguresOf(run.Runs, 1, 1, run.Shown.ReadyTimeKnown).Tasks;
}

// Subtracts `from` from `to`, so a positive value means `to` took longer. Without the split
// ReadySeconds stays 0 and all waiting falls into the blocked part: a wall difference of +10 ms
// with +4 ms on the processor leaves +6 ms blocked.
TaskDifference Between(const TaskTimes& from, const TaskTimes& to, bool waitingSplit) {
    TaskDifference difference;
    difference.WallSeconds = to.Seconds - from.Seconds;
    difference.CpuSeconds = to.CpuSeconds - from.CpuSeconds;
    if (waitingSplit) {
        difference.ReadySeconds = to.ReadySeconds - from.ReadySeconds;
        difference.BlockedSeconds = to.BlockedSeconds - from.BlockedSeconds;
    }
    // The blocked part is a remainder by design, not a measurement: whatever the other
    // parts do not hold (a processor time a clock tick off, a wait not split) lands in
    // it, so the wall difference is their sum by construction. What can be wrong is
    // the measured parts, the wall, processor and ready differences.
    difference.BlockedSeconds =
        difference.WallSeconds - difference.CpuSeconds - difference.ReadySeconds;
    return difference;
}

// Takes the differences of one run for the five tasks and names its main cause. Each part is added
// up twice: without signs, to rank the parts, and with signs, to say which way the total went.
// Ready differences of +100, +100 and -50 ms give 250 ms for the ranking and +150 ms for the
// sentence, so tasks that moved in opposite directions still count as a change.
RunDifference RunBetween(RunKind kind, const std::array<TaskFigures, 5>& from,
                         const std::array<TaskFigures, 5>& to, bool waitingSplit) {
    RunDifference run;
    run.Run = kind;
    std::array<double, 3> absolute{};
    std::array<double, 3> signedSum{};
    for (std::size_t k = 0; k < 5; ++k) {
        const bool sequential = kind == RunKind::Sequential;
        run.Tasks[k] = Between(sequential ? from[k].Sequential : from[k].Threaded,
                               sequential ? to[k].Sequential : to[k].Threaded, waitingSplit);
        // The order here must stay that of the enumerators of Cause, because the index of the
        // largest sum is cast to a Cause below.
        const double parts[] = {run.Tasks[k].CpuSeconds, run.Tasks[k].ReadySeconds,
                                run.Tasks[k].BlockedSeconds};
        for (std::size_t part = 0; part < 3; ++part) {
            absolute[part] += std::abs(parts[part]);
            signedSum[part] += parts[part];
        }
    }
    std::size_t largest = 0;
    for (std::size_t part = 1; part < 3; ++part) {
        // The strict comparison keeps the earlier part on a tie, so processor time wins over
        // ready, and ready over blocked. With all sums at zero the cause stays Cpu, which is why
        // readers of MainCause have to ask None() first.
        if (absolute[part] > absolute[largest]) {
            largest = part;
        }
    }
    run.MainCause = static_cast<Cause>(largest);
    run.CauseSeconds = signedSum[largest];
    run.CauseAbsoluteSeconds = absolute[largest];
    return run;
}

// "czekało na procesor o 410 ms dłużej": the verb agrees with "pięć wątków" (many) or
// "jeden wątek". "Tyle samo" exactly where the tables mark no cause.
std::string CauseClause(const RunDifference& run, bool many, bool waitingSplit, char separator) {
    std::string verb;
    switch (run.MainCause) {
        case Cause::Cpu:
            verb = many ? "liczyło na procesorze" : "liczył na procesorze";
            break;
        case Cause::Ready:
            verb = many ? "czekało na procesor" : "czekał na procesor";
            break;
        case Cause::Blocked:
            // Without the split the blocked part also holds the waiting for a processor, so the
            // verb says only that the threads waited, not that they were blocked.
            verb = !waitingSplit ? (many ? "czekało" : "czekał")
                                 : (many ? "było zablokowanych" : "był zablokowany");
            break;
    }
    // This test comes before the one on the signed sum: a run without a difference may have a
    // signed sum near zero too, and would otherwise be said to differ in single tasks.
    if (run.None()) {
        return verb + " tyle samo";
    }
    // The tasks differ, but their differences cancel out to less than a table shows.
    if (std::abs(run.CauseSeconds) < ShownAsZero) {
        // Reached when, for example, one task is 3 ms longer and another 3 ms shorter: 6 ms
        // without signs is a difference, but the signed sum is zero. The text ends in the same two
        // words as the clause above, which DifferenceSentence relies on.
        return verb + " w jednych zadaniach dłużej, w innych krócej, w sumie tyle samo";
    }
    // The direction is carried by the last word, so the duration is given without its sign.
    return verb + " o " + Duration(std::abs(run.CauseSeconds), separator) +
           (run.CauseSeconds >= 0 ? " dłużej" : " krócej");
}

}  // namespace

std::string CauseName(Cause cause) {
    switch (cause) {
        case Cause::Cpu:
            return "cpu";
        case Cause::Ready:
            return "ready";
        case Cause::Blocked:
            // Blocked leaves the switch for the return at the end, so the function returns a value
            // on every path. A cause added to the enum would also come out as "blocked" until it
            // has a case of its own.
            break;
    }
    return "blocked";
}

std::optional<FileDifference> DifferenceOf(const SavedRun& from, const SavedRun& to) {
    // Tasks are matched by their index alone, so the same index has to mean the same work in both
    // files.
    if (from.Choices.Terms != to.Choices.Terms || from.Choices.Sizes != to.Choices.Sizes) {
        return std::nullopt;
    }
    FileDifference difference;
    // One file without ready times is enough to turn the split off for both; otherwise a measured
    // ready time would be set against one that was never measured.
    difference.WaitingSplit = from.Shown.ReadyTimeKnown && to.Shown.ReadyTimeKnown;
    const std::array<TaskFigures, 5> fromTasks = TasksOf(from);
    const std::array<TaskFigures, 5> toTasks = TasksOf(to);
    difference.Sequential =
        RunBetween(RunKind::Sequential, fromTasks, toTasks, difference.WaitingSplit);
    difference.Threaded =
        RunBetween(RunKind::Threaded, fromTasks, toTasks, difference.WaitingSplit);
    return difference;
}

std::string DifferenceSentence(const std::string& from, const std::string& to,
                               const FileDifference& difference, char separator) {
    // Built ahead of the sentence because its ending picks the conjunction: after "tyle samo"
    // Polish needs "co na", after "dłużej" or "krócej" it needs "niż na". Both clauses of equality
    // end that way, so a change to their wording has to keep the ending.
    const std::string threaded =
        CauseClause(difference.Threaded, true, difference.WaitingSplit, separator);
    std::string sentence =
        "Na " + to + " pięć wątków " + threaded +
        (threaded.ends_with("tyle samo") ? " co na " : " niż na ") + from + ", a jeden wątek " +
        CauseClause(difference.Sequential, false, difference.WaitingSplit, separator) +
        " (sumy po pięciu zadaniach)";
    if (!difference.WaitingSplit) {
        sentence +=
            "; czekanie nierozdzielone, bo jeden z systemów nie mówi, ile z niego to "
            "czekanie na procesor";
    }
    return sentence + ".";
}

std::string SignedDuration(double seconds, char separator) {
    // Tiny differences lose their sign as well, so that rounding noise such as -0.3 µs does not
    // appear as a negative zero. Exactly half a microsecond already gets a sign.
    if (std::abs(seconds) < ShownAsZero) {
        return "0 ms";
    }
    return (seconds < 0 ? "−" : "+") + Duration(std::abs(seconds), separator);
}

std::string DifferenceTableText(const Choices& choices, const std::string& from,
                                const std::string& to, const FileDifference& difference,
                                char separator) {
    const bool split = difference.WaitingSplit;
    std::string text = "  zadanie po zadaniu, " + to + " wobec " + from + " (";
    // Both runs must be without a difference to skip the table. If only one is, its rows are still
    // listed, but without a mark.
    if (difference.Threaded.None() && difference.Sequential.None()) {
        return text + "w każdej części różnice zadań, dodane bez znaku, są poniżej " +
               Duration(NoDifferenceSeconds, separator) + "): bez różnicy\n";
    }
    // The columns: task, run, the wall difference, then its parts.
    const std::vector<Cause> parts = PartsShown(split);
    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> header{"zadanie", "przebieg", "różnica"};
    for (const Cause part : parts) {
        // A space after, where the rows have their mark.
        header.push_back(CausePart(part, split) + " ");
    }
    rows.push_back(header);
    for (const RunDifference* run : {&difference.Threaded, &difference.Sequential}) {
        for (std::size_t k = 0; k < run->Tasks.size(); ++k) {
            const TaskDifference& task = run->Tasks[k];
            std::vector<std::string> row{
                TaskNameOf(choices, static_cast<int>(k) + 1),
                run->Run == RunKind::Sequential ? "jeden wątek" : "pięć wątków",
                SignedDuration(task.WallSeconds, separator)};
            for (const Cause part : parts) {
                // The mark and the blank that replaces it are equally wide, so the digits of
                // marked and unmarked cells line up once the column is right-aligned.
                row.push_back(SignedDuration(PartSeconds(task, part), separator) +
                              (!run->None() && part == run->MainCause ? "*" : " "));
            }
            rows.push_back(row);
        }
    }
    // Widths are found over all rows, the heading included, before anything is written. They are
    // counted with TextColumns and not in bytes, since the Polish letters and the minus sign take
    // more than one byte in UTF-8.
    std::vector<std::size_t> widths(header.size(), 0);
    for (const std::vector<std::string>& row : rows) {
        for (std::size_t c = 0; c < row.size(); ++c) {
            widths[c] = std::max(widths[c], TextColumns(row[c]));
        }
    }
    text += "różnica = " + PartsSum(split) + "; * główna przyczyna w przebiegu):\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        std::string line = "    " + LeftAligned(row[0], widths[0]) + "  " +
                           LeftAligned(row[1], widths[1]) + "  " + RightAligned(row[2], widths[2]);
        // Column 2 is the wall difference and the parts start at column 3, so a row reads as an
        // equation: difference = part + part. The heading gets three spaces instead, as wide as
        // the signs.
        for (std::size_t c = 3; c < row.size(); ++c) {
            // The numbers right-aligned under their headings, the mark after them.
            line += std::string(r == 0   ? "   "
                                : c == 3 ? " = "
                                         : " + ") +
                    RightAligned(row[c], widths[c]);
        }
        // The last cell ends in a blank when it has no mark, which would leave trailing spaces on
        // the line.
        while (!line.empty() && line.back() == ' ') {
            line.pop_back();
        }
        text += line + "\n";
    }
    return text;
}

std::string CausePart(Cause cause, bool waitingSplit) {
    switch (cause) {
        case Cause::Cpu:
            return "na procesorze";
        case Cause::Ready:
            return "czeka na procesor";
        case Cause::Blocked:
            break;
    }
    return waitingSplit ? "zablokowane" : "czeka";
}

// The table's headings, its cells and the sum in its caption all take their parts from this list,
// which keeps them in the same order. Cpu comes first and Blocked last in both cases.
std::vector<Cause> PartsShown(bool waitingSplit) {
    if (waitingSplit) {
        return {Cause::Cpu, Cause::Ready, Cause::Blocked};
    }
    return {Cause::Cpu, Cause::Blocked};
}

double PartSeconds(const TaskDifference& task, Cause part) {
    switch (part) {
        case Cause::Cpu:
            return task.CpuSeconds;
        case Cause::Ready:
            return task.ReadySeconds;
        case Cause::Blocked:
            break;
    }
    return task.BlockedSeconds;
}

std::string PartsSum(bool waitingSplit) {
    std::string sum;
    for (const Cause part : PartsShown(waitingSplit)) {
        sum += (sum.empty() ? "" : " + ") + CausePart(part, waitingSplit);
    }
    return sum;
}

std::string CausesCounted(const std::string& from, int cpu, int ready, int blocked, int none,
                          int otherChoices) {
    // Only the counts there are: "czasem na procesorze w 12 plikach, czekaniem na procesor
    // w 5".
    const std::pair<const char*, int> parts[] = {{"czasem na procesorze", cpu},
                                                 {"czekaniem na procesor", ready},
                                                 {"zablokowaniem", blocked}};
    std::string counted;
    for (const auto& [part, count] : parts) {
        if (count > 0) {
            // Only the first count carries the noun, in the form Counted picks for it; later ones
            // are bare numbers. The whole right side is built before it is appended, so both tests
            // of `counted` see the same state.
            counted += (counted.empty() ? "" : ", ") + std::string(part) + " w " +
                       (counted.empty() ? Counted(count, "pliku", "plikach", "plikach")
                                        : std::to_string(count));
        }
    }
    std::string sentence = "Wobec " + from + ": ";
    // The files with other choices are left out of this sum: if there are no others, nothing was
    // compared, and the clause further down still tells how many there were.
    if (cpu + ready + blocked + none == 0) {
        sentence += "żadnego pliku nie można porównać zadanie po zadaniu";
    } else if (counted.empty()) {
        // Here `none` is above zero, since the sum is not zero and no cause was counted.
        sentence += "żaden z porównanych plików nie różnił się w pięciu wątkach";
    } else {
        sentence += "pięć wątków różniło się najbardziej " + counted;
        if (none > 0) {
            sentence += "; bez różnicy w " + Counted(none, "pliku", "plikach", "plikach");
        }
    }
    if (otherChoices > 0) {
        sentence +=
            "; " + Counted(otherChoices, "plik mierzył", "pliki mierzyły", "plików mierzyło") +
            " inne wybory, więc " + (otherChoices == 1 ? "jego" : "ich") + " zadań nie porównuję";
    }
    return sentence + ".";
}

// Does not compare the choices itself, so it fits only a pair for which DifferenceOf gave no
// result.
std::string OtherChoicesSentence(const std::string& from, const std::string& to,
                                 const SavedRun& fromRun, const SavedRun& toRun) {
    return to + " mierzył inne wybory (" + ChoicesText(toRun.Choices) + ") niż " + from + " (" +
           ChoicesText(fromRun.Choices) +
           "), więc różnic zadań nie liczę: to byłyby różnice innych zadań, nie maszyn.";
}
