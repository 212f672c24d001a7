#include "comparebench/presenting/ReportPage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "commandline/ShellQuoting.h"
#include "comparebench/compare/Differences.h"
#include "comparebench/measuring/TaskNames.h"
#include "comparebench/presenting/ClassChart.h"
#include "comparebench/presenting/Guess.h"
#include "comparebench/presenting/Report.h"
#include "comparebench/presenting/ScalingSvg.h"
#include "comparebench/presenting/Timeline.h"
#include "reporting/Html.h"
#include "reporting/NumberText.h"
#include "reporting/TerminalText.h"

namespace {

// A figure the page shows: its text for the reader, its exact value for a script.
std::string Data(const char* name, double value, const std::string& shown) {
    return "<data class=\"" + std::string(name) + "\" value=\"" + Decimal(value, 6, '.') + "\">" +
           HtmlEscaped(shown) + "</data>";
}

std::string PairRange(const Figures& figures, char separator) {
    if (figures.PairRatios.empty()) {
        return {};
    }
    const auto [least, most] =
        std::minmax_element(figures.PairRatios.begin(), figures.PairRatios.end());
    return "pary: " + Decimal(*least, 2, separator) + " … " + Decimal(*most, 2, separator) +
           "; szybsze w " + std::to_string(figures.PairsFaster) + " z " +
           Counted(static_cast<int>(figures.PairRatios.size()), "pary", "par", "par");
}

std::string Warnings(const std::vector<Warning>& warnings) {
    std::string html;
    for (const Warning& warning : warnings) {
        html += "<p class=\"warning\" data-kind=\"" + HtmlEscaped(warning.Kind) +
                "\"><strong>Uwaga:</strong> " + HtmlEscaped(warning.Text) + "</p>\n";
    }
    return html;
}

// The interval of the speedup, its confidence and the verdict it allows.
std::string IntervalParagraph(const Figures& figures, char separator) {
    if (figures.PairRatios.empty()) {
        return {};
    }
    const MedianInterval& interval = figures.SpeedupInterval;
    const IntervalWords words = IntervalWordsOf(figures, separator);
    return "<p class=\"interval\">Jak pewne: " + HtmlEscaped(words.Lead) +
           Data("speedup-low", interval.Low, Decimal(interval.Low, 2, separator)) + " … " +
           Data("speedup-high", interval.High, Decimal(interval.High, 2, separator)) +
           HtmlEscaped(words.Middle) + "<data class=\"verdict\" value=\"" +
           VerdictName(figures.SpeedupVerdict) + "\">" + HtmlEscaped(words.Verdict) +
           "</data>.</p>\n";
}

std::string Finding(const Options& options, const Figures& figures, char separator) {
    std::string html =
        "<section class=\"finding\" aria-label=\"Wynik\">\n<p>Pięć wątków: <span "
        "class=\"big\">" +
        Data("speedup", figures.Speedup, Decimal(figures.Speedup, 2, separator)) +
        " razy szybciej</span> niż jeden wątek" +
        // Below 1 the threads lost: said in a word a student does not have to work out.
        (figures.Speedup < 1 ? std::string(", czyli wolniej") : std::string()) + " (" +
        HtmlEscaped(PairRange(figures, separator)) + ").</p>\n";
    html += IntervalParagraph(figures, separator);
    html += "<p>Granica tej maszyny: " +
            Data("bound", figures.Bound, Decimal(figures.Bound, 2, separator)) +
            " razy (procesory do użytku: " + std::to_string(figures.Processors) + ", praca " +
            HtmlEscaped(Duration(figures.Work, separator)) + " / najdłuższe zadanie " +
            HtmlEscaped(Duration(figures.LongestTask, separator)) + "); sprawność wobec niej: " +
            Data("efficiency", figures.Efficiency,
                 Decimal(100 * figures.Efficiency, 1, separator) + " %") +
            "; " + HtmlEscaped(TaskTimesBasis(figures)) + ".</p>\n";
    if (figures.Guess) {
        // The sentence with the guess as data: "zgadywałeś 5×; pięć wątków dało …".
        const std::string sentence = GuessSentence(options, figures, separator);
        const std::string guess = "zgadywałeś " + Times(*figures.Guess, separator);
        html += "<p class=\"guess\">Przed pomiarem zgadywałeś " +
                Data("guess", *figures.Guess, Times(*figures.Guess, separator)) +
                HtmlEscaped(sentence.substr(guess.size())) + ".</p>\n";
    }
    html += "<p>Jeden wątek: mediana " +
            HtmlEscaped(Duration(figures.Sequential.Median, separator)) +
            "; pięć wątków: mediana " + HtmlEscaped(Duration(figures.Threaded.Median, separator)) +
            " (" + HtmlEscaped(ChoicesText(options)) + ", " +
            Counted(options.Runs, "powtórzenie", "powtórzenia", "powtórzeń") + ").</p>\n";
    return html + Warnings(figures.Warnings) + "</section>\n";
}

std::string TimelineFigure(const Choices& options, const MeasuredRuns& comparison,
                           const Figures& figures, const std::string& id, char separator) {
    const std::string description =
        "U góry pięć zadań jedno po drugim w jednym wątku, na dole te same zadania w pięciu "
        "wątkach naraz. Pięć wątków skończyło " +
        Decimal(figures.Speedup, 2, separator) + " razy szybciej; granica tej maszyny to " +
        Decimal(figures.Bound, 2, separator) +
        ". Pełna część paska to czas na procesorze, jasna to czekanie na procesor, "
        "kreskowana to czas zablokowany.";
    return "<figure>\n" +
           InlineSvg(TimelineSvg(options, comparison, figures, separator), id,
                     "Zadania na procesorach: " + ChoicesText(options), description) +
           "\n<figcaption>Mediana powtórzeń każdego przebiegu na wspólnej osi czasu.</figcaption>\n"
           "</figure>\n";
}

std::string RunsTable(const Figures& figures, char separator) {
    std::string html =
        "<div class=\"table\"><table>\n<caption>Przebiegi: czasy zmierzone w każdym "
        "powtórzeniu</caption>\n<thead><tr><th scope=\"col\">przebieg</th><th "
        "scope=\"col\">mediana</th><th scope=\"col\">najmniej</th><th "
        "scope=\"col\">najwięcej</th><th scope=\"col\">powtórzenia</th></tr></thead>\n<tbody>\n";
    const std::pair<const char*, const Summary*> rows[] = {{"jeden wątek", &figures.Sequential},
                                                           {"pięć wątków", &figures.Threaded}};
    for (const auto& [name, summary] : rows) {
        html += "<tr><th scope=\"row\">" + std::string(name) + "</th><td>" +
                HtmlEscaped(Duration(summary->Median, separator)) + "</td><td>" +
                HtmlEscaped(Duration(summary->Min, separator)) + "</td><td>" +
                HtmlEscaped(Duration(summary->Max, separator)) + "</td><td>" +
                std::to_string(summary->Count) + "</td></tr>\n";
    }
    html +=
        "</tbody></table></div>\n<p>Stosunek czasów w każdej parze (jeden wątek / pięć "
        "wątków), w kolejności pomiarów: ";
    for (std::size_t i = 0; i < figures.PairRatios.size(); ++i) {
        html += (i > 0 ? ", " : "") + Data("pair-ratio", figures.PairRatios[i],
                                           Decimal(figures.PairRatios[i], 2, separator));
    }
    return html + ".</p>\n";
}

std::string TasksTable(const Options& options, const Figures& figures, char separator) {
    std::string html =
        "<div class=\"table\"><table>\n<caption>Zadania: mediana czasu i jej części z tych "
        "samych powtórzeń</caption>\n<thead><tr><th scope=\"col\">zadanie</th><th "
        "scope=\"col\">przebieg</th><th scope=\"col\">czas</th><th scope=\"col\">na "
        "procesorze</th><th scope=\"col\">czeka na procesor</th><th "
        "scope=\"col\">zablokowane</th><th scope=\"col\">przełączenia wymuszone / "
        "dobrowolne</th></tr></thead>\n<tbody>\n";
    for (int k = 1; k <= 5; ++k) {
        const TaskFigures& task = figures.Tasks[static_cast<std::size_t>(k - 1)];
        const std::pair<const char*, const TaskTimes*> rows[] = {{"jeden wątek", &task.Sequential},
                                                                 {"pięć wątków", &task.Threaded}};
        for (const auto& [name, times] : rows) {
            html += "<tr><th scope=\"row\">" + HtmlEscaped(TaskNameOf(options, k)) + "</th><td>" +
                    name + "</td><td>" + HtmlEscaped(Duration(times->Seconds, separator)) +
                    "</td><td>" + HtmlEscaped(Duration(times->CpuSeconds, separator)) + "</td>";
            if (figures.ReadyTimeKnown) {
                html += "<td>" + HtmlEscaped(Duration(times->ReadySeconds, separator)) +
                        "</td><td>" + HtmlEscaped(Duration(times->BlockedSeconds, separator)) +
                        "</td><td>" + Decimal(times->InvoluntarySwitches, 0, separator) + " / " +
                        Decimal(times->VoluntarySwitches, 0, separator) + "</td>";
            } else {
                html += "<td colspan=\"3\">czeka " +
                        HtmlEscaped(Duration(std::max(times->Seconds - times->CpuSeconds, 0.0),
                                             separator)) +
                        " (ten system nie rozdziela czekania)</td>";
            }
            html += "</tr>\n";
        }
    }
    return html + "</tbody></table></div>\n";
}

std::string ScanSection(const Options& options, const Figures& figures, const Scaling& scaling,
                        char separator) {
    std::string html =
        "<section>\n<h2>Co dałoby więcej procesorów</h2>\n<figure>\n" +
        InlineSvg(ScalingSvg(options, figures, scaling, separator), "scaling",
                  "Co dałoby więcej procesorów: " + ChoicesText(options),
                  "Przyspieszenie wątków wobec liczby procesorów według trzech "
                  "modeli i tam, gdzie zmierzono. Od " +
                      FromProcessors(figures.Plateau) + " krzywe nie rosną: więcej niż " +
                      Decimal(figures.Ceiling, 2, separator) + " razy być nie może.") +
        "</figure>\n";
    html +=
        "<div class=\"table\"><table>\n<caption>Przyspieszenie: zmierzone i według "
        "modeli</caption>\n<thead><tr><th scope=\"col\">procesory</th><th "
        "scope=\"col\">zmierzone (pary)</th><th scope=\"col\">granica</th><th "
        "scope=\"col\">równy podział</th><th scope=\"col\">kolejno bez "
        "podziału</th></tr></thead>\n<tbody>\n";
    for (const ScalingPoint& point : scaling.Points) {
        html += "<tr><th scope=\"row\">" + std::to_string(point.Processors) + "</th><td>" +
                (point.Measured ? HtmlEscaped(Decimal(point.Measured->Median, 2, separator) + " (" +
                                              Decimal(point.Measured->Min, 2, separator) + " … " +
                                              Decimal(point.Measured->Max, 2, separator) + ")")
                                : std::string("–")) +
                "</td><td>" + Decimal(point.Predicted.Bound, 2, separator) + "</td><td>" +
                Decimal(point.Predicted.EqualShare, 2, separator) + "</td><td>" +
                Decimal(point.Predicted.ListScheduling, 2, separator) + "</td></tr>\n";
    }
    return html + "</tbody></table></div>\n</section>\n";
}

const char* const Meaning = R"(<section>
<h2>Jak to czytać</h2>
<p><strong>Pasek</strong> to jedno zadanie od jego początku do końca. Pełna część to czas, w którym
jego wątek naprawdę liczył na procesorze; jasna to czas, w którym był gotów, ale czekał, aż
procesor się zwolni; kreskowana to czas, w którym był zablokowany, na przykład czekał, aż system
zapisze plik z wynikiem. Kolor mówi, na którym procesorze zadanie zaczęło.</p>
<p><strong>Granica</strong>: pięć wątków nie skończy szybciej, niż pozwalają procesory (na dwóch
procesorach najwyżej dwa razy), i nie szybciej niż najdłuższe zadanie, które musi się wykonać w
całości na jednym procesorze. Dlatego granica to mniejsza z dwóch liczb: procesory albo cała
praca podzielona przez najdłuższe zadanie.</p>
<p><strong>Krzywa spłaszcza się</strong>, gdy każde zadanie ma już własny procesor: kolejne
procesory nie mają czego robić, a czas całości to czas najdłuższego zadania.</p>
<p><strong>Pary</strong>: oba przebiegi mierzy się na zmianę, para po parze, żeby zmiana stanu
maszyny (jej temperatura, inne programy) nie faworyzowała żadnego z nich. Rozrzut stosunków w
parach mówi, ile w wyniku jest szumu.</p>
</section>
)";

// The command that repeats a run, quoted for this system's shell, which it names.
std::string CommandParagraph(const std::vector<std::string>& command) {
    return std::string("<p>Polecenie, które to powtórzy (") + ShellName(ThisSystemsShell()) +
           "):</p>\n<pre><code>" + HtmlEscaped(CommandLineText(command)) + "</code></pre>\n";
}

std::string MachineSection(const Provenance& provenance, char separator) {
    const Machine& machine = provenance.Where;
    std::string html = "<section>\n<h2>Maszyna i jak to powtórzyć</h2>\n<dl>\n";
    const std::pair<const char*, std::string> entries[] = {
        {"procesor", machine.ProcessorName.empty() ? "nieznany" : machine.ProcessorName},
        {"procesory do użytku / logiczne",
         std::to_string(machine.Processors) + " / " + std::to_string(machine.LogicalProcessors)},
        {"system", machine.System},
        {"pamięć",
         Decimal(static_cast<double>(machine.MemoryBytes) / (1024.0 * 1024 * 1024), 1, separator) +
             " GiB"},
        {"program", "comparebench " + provenance.Program},
        {"data (UTC)", provenance.Date}};
    for (const auto& [name, value] : entries) {
        html += "<dt>" + std::string(name) + "</dt><dd>" + HtmlEscaped(value) + "</dd>\n";
    }
    return html + "</dl>\n" + CommandParagraph(provenance.Command) + "</section>\n";
}

}  // namespace

std::string MeasuredRunsPage(const Options& options, const MeasuredRuns& comparison,
                             const Figures& figures, const Scaling& scaling,
                             const Provenance& provenance, char separator) {
    std::string body = "<h1>Co dały wątki: " + HtmlEscaped(ChoicesText(options)) + "</h1>\n";
    body += Finding(options, figures, separator);
    body += "<section>\n<h2>Zadania na procesorach</h2>\n" +
            TimelineFigure(options, comparison, figures, "timeline", separator) + "</section>\n";
    body += "<section>\n<h2>Przebiegi</h2>\n" + RunsTable(figures, separator) + "</section>\n";
    body +=
        "<section>\n<h2>Zadania</h2>\n" + TasksTable(options, figures, separator) + "</section>\n";
    if (!options.Processors.empty()) {
        body += ScanSection(options, figures, scaling, separator);
    }
    body += Meaning;
    body += MachineSection(provenance, separator);
    return HtmlPage("Porównanie wątków: " + ChoicesText(options), body);
}

namespace {

std::string MachineLine(const Machine& machine) {
    return (machine.ProcessorName.empty() ? std::string("procesor nieznany")
                                          : machine.ProcessorName) +
           ", " + std::to_string(machine.Processors) + " z " +
           FromProcessors(machine.LogicalProcessors) + ", " + machine.System;
}

bool SameChoices(const Choices& a, const Choices& b) {
    return a.Terms == b.Terms && a.Sizes == b.Sizes;
}

// Each file's difference from the first, worked out once: none for the first file and
// for files of other choices.
std::vector<std::optional<FileDifference>> DifferencesOf(const std::vector<NamedRun>& runs) {
    std::vector<std::optional<FileDifference>> differences(runs.size());
    for (std::size_t i = 1; i < runs.size(); ++i) {
        differences[i] = DifferenceOf(runs[0].Run, runs[i].Run);
    }
    return differences;
}

// The sentence on why the file differs from the first, or why it is not compared task
// by task.
std::string DifferenceSentenceOf(const std::vector<NamedRun>& runs,
                                 const std::vector<std::optional<FileDifference>>& differences,
                                 std::size_t i, char separator) {
    return differences[i]
               ? DifferenceSentence(runs[0].File, runs[i].File, *differences[i], separator)
               : OtherChoicesSentence(runs[0].File, runs[i].File, runs[0].Run, runs[i].Run);
}

// "0,99 … 2,06, pewność 75 %"
std::string IntervalShown(const Figures& figures, char separator) {
    return Decimal(figures.SpeedupInterval.Low, 2, separator) + " … " +
           Decimal(figures.SpeedupInterval.High, 2, separator) + ", pewność " +
           Decimal(100 * figures.SpeedupInterval.Confidence, 0, separator) + " %";
}

// An efficiency over 100 %: five threads gave more than the bound allows.
bool OverTheBound(const Figures& figures, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(100 * figures.Efficiency * scale) > 100 * scale;
}

// The efficiency in a table's cell, marked where it lies over the bound; the note under
// the table says what the mark means.
std::string EfficiencyCell(const Figures& figures, int decimals, char separator) {
    const std::string shown = Decimal(100 * figures.Efficiency, decimals, separator) + " %";
    if (!OverTheBound(figures, decimals)) {
        return "<td>" + Data("efficiency", figures.Efficiency, shown) + "</td>";
    }
    return "<td class=\"over-bound\">" + Data("efficiency", figures.Efficiency, shown) + "*</td>";
}

const char* const OverBoundNote =
    "<p class=\"note\">* Sprawność ponad 100 %: pięć wątków dało więcej, niż pozwala granica "
    "tej maszyny, a tyle samo dzielenie pracy dać nie może. Co zmierzono (inne programy na "
    "procesorach, jeden wątek bez całego procesora, nierówna szybkość procesorów, zapis "
    "plików) albo czy nadwyżka mieści się w rozrzucie par, mówi uwaga przy tym pliku.</p>\n";

// The threaded run's main cause against the first file, "czeka na procesor +414 ms".
std::string DifferenceCell(bool first, const std::optional<FileDifference>& difference,
                           char separator) {
    if (first) {
        return "wobec tego pliku";
    }
    if (!difference) {
        return "inne wybory";
    }
    if (difference->Threaded.None()) {
        return "brak";
    }
    // The figure kept whole on its line where the cell wraps.
    std::string figure = SignedDuration(difference->Threaded.CauseSeconds, separator);
    figure.replace(figure.rfind(' '), 1, "\u00a0");
    return CausePart(difference->Threaded.MainCause, difference->WaitingSplit) + " " + figure;
}

// How many files differ from the first most in each part.
std::string ClassCauses(const std::vector<NamedRun>& runs,
                        const std::vector<std::optional<FileDifference>>& differences) {
    std::array<int, 3> counts{};
    int none = 0;
    int otherChoices = 0;
    for (std::size_t i = 1; i < runs.size(); ++i) {
        const std::optional<FileDifference>& difference = differences[i];
        if (difference && difference->Threaded.None()) {
            ++none;
        } else if (difference) {
            ++counts[static_cast<std::size_t>(difference->Threaded.MainCause)];
        } else {
            ++otherChoices;
        }
    }
    return CausesCounted(runs[0].File, counts[0], counts[1], counts[2], none, otherChoices);
}

// A class: one row per file, the figures a teacher compares, narrow enough for a
// projector's 1280 pixels: the machine and the difference wrap, the efficiency has no
// decimals.
std::string ClassTable(const std::vector<NamedRun>& runs,
                       const std::vector<std::optional<FileDifference>>& differences,
                       char separator) {
    // Files of as many runs have the same confidence: said once, in the heading.
    const auto confidence = [separator](const NamedRun& named) {
        return Decimal(100 * named.Run.Shown.SpeedupInterval.Confidence, 0, separator) + " %";
    };
    const bool oneConfidence = std::all_of(runs.begin(), runs.end(), [&](const NamedRun& named) {
        return confidence(named) == confidence(runs[0]);
    });
    std::string html =
        "<div class=\"table\"><table class=\"class\">\n<caption>Każdy plik: maszyna i co dały "
        "wątki</caption>\n<thead><tr><th scope=\"col\">plik</th><th "
        "scope=\"col\">maszyna</th><th scope=\"col\" title=\"procesory do "
        "użytku\">proc.</th><th scope=\"col\" title=\"przyspieszenie\">przysp.</th><th "
        "scope=\"col\">przedział (pewność" +
        // The figure and its sign kept on one line of the heading.
        (oneConfidence
             ? " " + Decimal(100 * runs[0].Run.Shown.SpeedupInterval.Confidence, 0, separator) +
                   "\u00a0%"
             : std::string()) +
        ")</th><th scope=\"col\">werdykt</th><th "
        "scope=\"col\">granica</th><th scope=\"col\">spraw&shy;ność</th><th "
        "scope=\"col\">różnica w pięciu wątkach</th></tr></thead>\n<tbody>\n";
    bool over = false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const NamedRun& named = runs[i];
        const Figures& figures = named.Run.Shown;
        const Machine& machine = named.Run.Made.Where;
        over = over || OverTheBound(figures, 0);
        html += "<tr><th scope=\"row\">" + HtmlEscaped(named.File) + "</th><td class=\"wraps\">" +
                HtmlEscaped(machine.ProcessorName.empty() ? std::string("nieznana")
                                                          : machine.ProcessorName) +
                "</td><td>" + std::to_string(figures.Processors) + "</td><td>" +
                Data("speedup", figures.Speedup, Decimal(figures.Speedup, 2, separator)) +
                "</td><td>" +
                Data("speedup-low", figures.SpeedupInterval.Low,
                     Decimal(figures.SpeedupInterval.Low, 2, separator)) +
                " … " +
                Data("speedup-high", figures.SpeedupInterval.High,
                     Decimal(figures.SpeedupInterval.High, 2, separator)) +
                (oneConfidence ? std::string() : " (" + confidence(named) + ")") + "</td><td>" +
                VerdictWord(figures.SpeedupVerdict) + "</td><td>" +
                Data("bound", figures.Bound, Decimal(figures.Bound, 2, separator)) + "</td>" +
                EfficiencyCell(figures, 0, separator) + "<td class=\"wraps difference\">" +
                HtmlEscaped(DifferenceCell(i == 0, differences[i], separator)) + "</td></tr>\n";
    }
    return html + "</tbody></table></div>\n" + (over ? OverBoundNote : "");
}

// Fewer files: side by side with each one's choices and warnings.
std::string FilesTable(const std::vector<NamedRun>& runs, char separator) {
    std::string html =
        "<div class=\"table\"><table>\n<caption>Każdy plik: maszyna, wybory i co dały "
        "wątki</caption>\n<thead><tr><th scope=\"col\">plik</th><th "
        "scope=\"col\">maszyna</th><th scope=\"col\">wybory</th><th "
        "scope=\"col\">przyspieszenie (przedział, pewność)</th><th "
        "scope=\"col\">werdykt</th><th scope=\"col\">granica</th><th "
        "scope=\"col\">sprawność</th><th scope=\"col\">uwagi</th></tr></thead>\n<tbody>\n";
    bool over = false;
    for (const NamedRun& named : runs) {
        const Figures& figures = named.Run.Shown;
        over = over || OverTheBound(figures, 1);
        html += "<tr><th scope=\"row\">" + HtmlEscaped(named.File) + "</th><td class=\"wraps\">" +
                HtmlEscaped(MachineLine(named.Run.Made.Where)) + "</td><td class=\"wraps\">" +
                HtmlEscaped(ChoicesText(named.Run.Choices)) + "</td><td>" +
                Data("speedup", figures.Speedup, Decimal(figures.Speedup, 2, separator)) + " (" +
                Data("speedup-low", figures.SpeedupInterval.Low,
                     Decimal(figures.SpeedupInterval.Low, 2, separator)) +
                " … " +
                Data("speedup-high", figures.SpeedupInterval.High,
                     Decimal(figures.SpeedupInterval.High, 2, separator)) +
                ", " + Decimal(100 * figures.SpeedupInterval.Confidence, 0, separator) +
                " %)</td><td>" + VerdictWord(figures.SpeedupVerdict) + "</td><td>" +
                Data("bound", figures.Bound, Decimal(figures.Bound, 2, separator)) + "</td>" +
                EfficiencyCell(figures, 1, separator) + "<td>" +
                std::to_string(figures.Warnings.size()) + "</td></tr>\n";
    }
    return html + "</tbody></table></div>\n" + (over ? OverBoundNote : "");
}

// One file's differences from the first, task by task, from the numbers the JSON file
// keeps: a group of rows per run (five threads first, as the sentence), each task's wall
// difference and its parts, the run's sums, and the run's main cause marked in its
// column.
std::string DifferenceTable(const Choices& choices, const std::string& from, const std::string& to,
                            const FileDifference& difference, char separator) {
    const bool split = difference.WaitingSplit;
    const std::vector<Cause> parts = PartsShown(split);
    std::string html =
        "<div class=\"table\"><table class=\"differences\">\n<caption>Zadanie po zadaniu: " +
        HtmlEscaped(to) + " wobec " + HtmlEscaped(from) + "; różnica czasu = " + PartsSum(split) +
        (split ? "" : " (czekanie nierozdzielone)") +
        "; wyróżniona część to główna przyczyna w przebiegu (największa suma różnic bez "
        "znaku)</caption>\n<thead><tr><th scope=\"col\">zadanie</th><th "
        "scope=\"col\">przebieg</th><th scope=\"col\">różnica</th>";
    for (const Cause part : parts) {
        html += "<th scope=\"col\">" + CausePart(part, split) + "</th>";
    }
    html += "</tr></thead>\n";
    for (const RunDifference* run : {&difference.Threaded, &difference.Sequential}) {
        const char* runName = run->Run == RunKind::Sequential ? "jeden wątek" : "pięć wątków";
        html += "<tbody data-run=\"" +
                std::string(run->Run == RunKind::Sequential ? "sequential" : "threaded") +
                "\" data-main-cause=\"" + (run->None() ? "none" : CauseName(run->MainCause)) +
                "\">\n";
        TaskDifference sum;
        const auto row = [&](const std::string& name, const TaskDifference& task,
                             const char* rowClass) {
            std::string cells = std::string("<tr") + rowClass + "><th scope=\"row\">" +
                                HtmlEscaped(name) + "</th><td>" + runName + "</td><td>" +
                                HtmlEscaped(SignedDuration(task.WallSeconds, separator)) + "</td>";
            for (const Cause part : parts) {
                cells += std::string(!run->None() && part == run->MainCause ? "<td class=\"cause\">"
                                                                            : "<td>") +
                         HtmlEscaped(SignedDuration(PartSeconds(task, part), separator)) + "</td>";
            }
            return cells + "</tr>\n";
        };
        for (std::size_t k = 0; k < run->Tasks.size(); ++k) {
            const TaskDifference& task = run->Tasks[k];
            html += row(TaskNameOf(choices, static_cast<int>(k) + 1), task, "");
            sum.WallSeconds += task.WallSeconds;
            sum.CpuSeconds += task.CpuSeconds;
            sum.ReadySeconds += task.ReadySeconds;
            sum.BlockedSeconds += task.BlockedSeconds;
        }
        html += row("razem", sum, " class=\"sum\"") + "</tbody>\n";
    }
    return html + "</table></div>\n";
}

}  // namespace

std::string ComparedRunsPage(const std::vector<NamedRun>& runs, char separator) {
    const bool isClass = runs.size() >= ClassSize;
    const std::vector<std::optional<FileDifference>> differences = DifferencesOf(runs);
    std::string body =
        "<h1>Zapisane przebiegi obok siebie</h1>\n<section class=\"finding\" "
        "aria-label=\"Różnice\">\n";
    // A class's thirty sentences would bury its table: one sentence counts the causes,
    // and each file's follows the table.
    std::string sentences;
    for (std::size_t i = 1; i < runs.size(); ++i) {
        sentences += "<p class=\"difference\">" +
                     HtmlEscaped(DifferenceSentenceOf(runs, differences, i, separator)) + "</p>\n";
    }
    body += isClass ? "<p>" + HtmlEscaped(ClassCauses(runs, differences)) + "</p>\n" : sentences;
    body += "</section>\n";
    if (isClass) {
        body += "<figure>\n" +
                InlineSvg(ClassChartSvg(runs, separator), "class",
                          "Klasa: przyspieszenie wobec liczby procesorów",
                          "Punkt na plik: zmierzone przyspieszenie z przedziałem jego pewności, "
                          "przy liczbie procesorów, których przebieg mógł użyć; pozioma kreska "
                          "to granica tej maszyny.") +
                "\n<figcaption>Każda maszyna klasy: przyspieszenie, jego przedział i granica."
                "</figcaption>\n</figure>\n" +
                ClassTable(runs, differences, separator) + "<section>\n<h2>Różnice wobec " +
                HtmlEscaped(runs[0].File) + "</h2>\n" + sentences + "</section>\n";
    } else {
        body += FilesTable(runs, separator);
    }
    for (std::size_t i = 1; i < runs.size(); ++i) {
        if (!SameChoices(runs[i].Run.Choices, runs[0].Run.Choices)) {
            body +=
                "<p class=\"warning\" data-kind=\"differentChoices\"><strong>Uwaga:</strong> "
                "pliki mierzyły różne wybory, więc ich przyspieszenia różnią się także "
                "przez zadania, nie tylko przez maszyny.</p>\n";
            break;
        }
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const NamedRun& named = runs[i];
        const std::string id = "run" + std::to_string(i + 1);
        std::string details = "<p>" + HtmlEscaped(MachineLine(named.Run.Made.Where)) +
                              "; comparebench " + HtmlEscaped(named.Run.Made.Program) + ", " +
                              HtmlEscaped(named.Run.Made.Date) + "</p>\n" +
                              Warnings(named.Run.Shown.Warnings);
        if (differences[i]) {
            details += DifferenceTable(named.Run.Choices, runs[0].File, named.File, *differences[i],
                                       separator);
        } else if (i > 0) {
            details += "<p>" + HtmlEscaped(DifferenceSentenceOf(runs, differences, i, separator)) +
                       "</p>\n";
        }
        details +=
            TimelineFigure(named.Run.Choices, named.Run.Runs, named.Run.Shown, id, separator) +
            CommandParagraph(named.Run.Made.Command);
        // A class's thirty timelines would bury the table: each is folded under its file.
        body += isClass ? "<details>\n<summary>" + HtmlEscaped(named.File) + "</summary>\n" +
                              details + "</details>\n"
                        : "<section>\n<h2>" + HtmlEscaped(named.File) + "</h2>\n" + details +
                              "</section>\n";
    }
    body += Meaning;
    return HtmlPage("Zapisane przebiegi obok siebie", body);
}

// Every text from a file or its name shown escaped, and after a label of the program's
// own: no field starts a line, so none can pass for an entry of its own.
std::string ComparedRunsText(const std::vector<NamedRun>& runs, char separator) {
    const std::vector<std::optional<FileDifference>> differences = DifferencesOf(runs);
    std::string text;
    std::string sentences;
    for (std::size_t i = 1; i < runs.size(); ++i) {
        sentences += TerminalSafe(DifferenceSentenceOf(runs, differences, i, separator)) + "\n";
    }
    // Each file's differences from the first, task by task.
    const auto table = [&](std::size_t i) {
        return differences[i]
                   ? DifferenceTableText(runs[i].Run.Choices, TerminalSafe(runs[0].File),
                                         TerminalSafe(runs[i].File), *differences[i], separator)
                   : std::string();
    };
    const bool isClass = runs.size() >= ClassSize;
    text += isClass             ? TerminalSafe(ClassCauses(runs, differences)) + "\n\n"
            : sentences.empty() ? ""
                                : sentences + "\n";
    if (isClass) {
        // A class: one line per file, each after the program's own word.
        text +=
            "plik: procesory, przyspieszenie (przedział, pewność), werdykt, granica, "
            "sprawność, maszyna\n";
        for (const NamedRun& named : runs) {
            const Figures& figures = named.Run.Shown;
            text += "plik " + TerminalSafe(named.File) + ": " + std::to_string(figures.Processors) +
                    ", " + Decimal(figures.Speedup, 2, separator) + " (" +
                    IntervalShown(figures, separator) + "), " +
                    VerdictWord(figures.SpeedupVerdict) + ", " +
                    Decimal(figures.Bound, 2, separator) + ", " +
                    Decimal(100 * figures.Efficiency, 1, separator) + " %" +
                    (OverTheBound(figures, 1) ? " (ponad granicą)" : "") + ", " +
                    TerminalSafe(MachineLine(named.Run.Made.Where)) + "\n";
        }
        text += "\n";
        for (std::size_t i = 1; i < runs.size(); ++i) {
            text += TerminalSafe(DifferenceSentenceOf(runs, differences, i, separator)) + "\n" +
                    table(i);
        }
    } else {
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const NamedRun& named = runs[i];
            const Figures& figures = named.Run.Shown;
            text += "plik " + TerminalSafe(named.File) +
                    "\n  maszyna: " + TerminalSafe(MachineLine(named.Run.Made.Where)) +
                    "; comparebench " + TerminalSafe(named.Run.Made.Program) + ", " +
                    TerminalSafe(named.Run.Made.Date) + "\n  " + ChoicesText(named.Run.Choices) +
                    ", powtórzeń " + std::to_string(named.Run.Choices.Runs) +
                    "\n  wątki: " + Decimal(figures.Speedup, 2, separator) + " razy szybciej (" +
                    PairRange(figures, separator) + "); przedział " +
                    Decimal(figures.SpeedupInterval.Low, 2, separator) + " … " +
                    Decimal(figures.SpeedupInterval.High, 2, separator) + " (pewność " +
                    Decimal(100 * figures.SpeedupInterval.Confidence, 0, separator) +
                    " %): " + VerdictWord(figures.SpeedupVerdict) + "; granica " +
                    Decimal(figures.Bound, 2, separator) + "; sprawność " +
                    Decimal(100 * figures.Efficiency, 1, separator) + " %" +
                    (OverTheBound(figures, 1) ? " (ponad granicą)" : "") + "\n";
            for (const Warning& warning : figures.Warnings) {
                text += "  uwaga (" + TerminalSafe(warning.Kind) +
                        "): " + TerminalSafe(warning.Text) + "\n";
            }
            text += table(i);
            text += std::string("  polecenie (") + ShellName(ThisSystemsShell()) +
                    "): " + TerminalSafe(CommandLineText(named.Run.Made.Command)) + "\n";
        }
    }
    for (std::size_t i = 1; i < runs.size(); ++i) {
        if (!SameChoices(runs[i].Run.Choices, runs[0].Run.Choices)) {
            text +=
                "\nUwaga: pliki mierzyły różne wybory, więc ich przyspieszenia różnią się "
                "także przez zadania, nie tylko przez maszyny.\n";
            break;
        }
    }
    return text;
}
