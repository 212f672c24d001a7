/*
 * Turns a class's stored runs into typed ones, counts the machines behind them, and builds the
 * HTML shown once the results are revealed. ReadBoardRuns sorts each stored run into one of two
 * kinds, and both CountsOf and RevealedHtml take the list it returns. RevealedHtml puts the
 * comparebench runs in class order, compares them once for its figures and class section, and
 * appends the experiments as a table of their own. The ordered runs and the comparison's Short
 * flags are matched by index, so a comparison may only be used with the very vector it was made
 * from. Nothing is kept between calls.
 */
#include "classboard/board/BoardView.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <set>

#include "comparebench/compare/ClassOrder.h"
#include "comparebench/presenting/ComparedRunsText.h"
#include "comparebench/presenting/Guess.h"
#include "comparebench/presenting/ReportPage.h"
#include "pictures/Svg.h"
#include "reporting/NumberText.h"

namespace {

// The comparebench runs as a class shows them: the machine whose name comes first in
// natural order is the reference, the others follow it in that order.
std::vector<NamedRun> ComparebenchRuns(const std::vector<BoardRun>& runs) {
    // Experiment runs are left out, so an index into the result is not an index into `runs`.
    // Callers must pair the result only with what CompareRuns made of it.
    std::vector<NamedRun> named;
    for (const BoardRun& run : runs) {
        if (const auto* saved = std::get_if<SavedRun>(&run.Run)) {
            named.push_back({run.Name, *saved});
        }
    }
    // Of machines with equal names the earliest in the list is taken. With no comparebench run
    // min_element gives end(), which makes the reference index 0.
    const auto first = std::min_element(
        named.begin(), named.end(),
        [](const NamedRun& a, const NamedRun& b) { return NaturallyBefore(a.File, b.File); });
    return InClassOrder(std::move(named), static_cast<std::size_t>(first - named.begin()));
}

// Tells the reader which machine is the reference, so it must keep saying what ComparebenchRuns
// does: if the choice there changes, this text changes with it.
constexpr const char* BoardReference = "pierwsza maszyna według nazw: z nią porównano każdą inną";

// The guesses and the measured speedups counted in the same ranges, two bars a range.
std::string DistributionSvg(const std::vector<NamedRun>& runs) {
    // Below is the range's upper limit and does not belong to it; the lower limit is the Below of
    // the range before.
    struct Range {
        double Below;
        const char* Label;
    };
    // The limits must rise, since rangeOf stops at the first one above the value. The last, 1e300,
    // stands for no limit and is what ends that search. A new range also needs the size 7 raised
    // here and in both count arrays.
    const std::array<Range, 7> ranges{{{1, "poniżej 1×"},
                                       {1.5, "1 – 1,5×"},
                                       {2, "1,5 – 2×"},
                                       {3, "2 – 3×"},
                                       {4, "3 – 4×"},
                                       {5, "4 – 5×"},
                                       {1e300, "5× i więcej"}}};
    std::array<int, 7> guesses{};
    std::array<int, 7> measured{};
    // For 1.5 the loop passes 1 and 1.5 and stops at 2, giving index 2, "1,5 – 2×": a value on a
    // limit belongs to the upper range.
    const auto rangeOf = [&ranges](double value) {
        std::size_t i = 0;
        while (value >= ranges[i].Below) {
            ++i;
        }
        return i;
    };
    for (const NamedRun& named : runs) {
        if (named.Run.Shown.Guess) {
            ++guesses[rangeOf(*named.Run.Shown.Guess)];
        }
        // Every run is counted here, also one too short to mean anything, while ClassFigures
        // leaves such runs out of its median. The bars can therefore hold more machines than the
        // median rests on.
        ++measured[rangeOf(named.Run.Shown.Speedup)];
    }
    // The highest count of both series sets one scale, so blue and orange bars can be compared
    // with each other. At least 1, because bar divides by it.
    const int most = std::max(1, std::max(*std::max_element(guesses.begin(), guesses.end()),
                                          *std::max_element(measured.begin(), measured.end())));
    constexpr double Width = 960;
    constexpr double Height = 340;
    constexpr double Top = 50;
    constexpr double Bottom = 280;
    constexpr double Left = 40;
    // Seven ranges share 960 - 2 * 40 = 880 units, about 125.7 each.
    const double slot = (Width - 2 * Left) / static_cast<double>(ranges.size());
    const std::string ink = " fill=\"#1a1a1a\"";
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                      SvgNumber(Width, 0) + " " + SvgNumber(Height, 0) +
                      "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"18\">\n";
    svg += SvgRect(60, 12, 20, 20, "#1f5fa8") + SvgText(88, 28, "zgadywania", ink) +
           SvgRect(260, 12, 20, 20, "#d97a00") + SvgText(288, 28, "zmierzone", ink) + "\n";
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const double x = Left + static_cast<double>(i) * slot;
        // About 54.9 units. The first bar runs from 6 to 60.9 within its slot and the second
        // starts at 62.9, so the two stand side by side without touching.
        const double width = slot / 2 - 8;
        const auto bar = [&](int count, double offset, const char* colour) {
            // SVG's y grows downwards, so a bar starts at Bottom - height. With most = 4, a count
            // of 3 gives 230 * 3 / 4 = 172.5 and a top edge at 107.5; the highest bar reaches Top,
            // its number just above it and below the legend.
            const double height = (Bottom - Top) * count / most;
            return SvgRect(x + offset, Bottom - height, width, height, colour) +
                   SvgText(x + offset + width / 2, Bottom - height - 6, std::to_string(count),
                           " text-anchor=\"middle\"" + ink) +
                   "\n";
        };
        svg += bar(guesses[i], 6, "#1f5fa8") + bar(measured[i], slot / 2, "#d97a00");
        svg +=
            SvgText(x + slot / 2, Bottom + 28, ranges[i].Label, " text-anchor=\"middle\"" + ink) +
            "\n";
    }
    svg += "<line x1=\"" + SvgNumber(Left) + "\" y1=\"" + SvgNumber(Bottom) + "\" x2=\"" +
           SvgNumber(Width - Left) + "\" y2=\"" + SvgNumber(Bottom) +
           "\" stroke=\"#555555\"/>\n</svg>\n";
    return svg;
}

// A run without a guess still gets its row, with a dash in place of the number, so the table lists
// every comparebench run.
Html GuessTable(const std::vector<NamedRun>& runs, char separator) {
    HtmlTable table(" class=\"class guesses\"");
    table.Caption("Każda maszyna: co zgadywała i co zmierzyła");
    table.Columns({"maszyna", "zgadywanie", "zmierzone przyspieszenie", "procesory", "granica"});
    for (const NamedRun& named : runs) {
        const Figures& figures = named.Run.Shown;
        table.Row(named.File, {figures.Guess ? Times(*figures.Guess, separator) : std::string("—"),
                               Decimal(figures.Speedup, 2, separator) + "×", figures.Processors,
                               Decimal(figures.Bound, 2, separator) + "×"});
    }
    return table.Done();
}

// One row for each experiment run, two columns for each way. Without experiments it returns empty
// Html, which RevealedHtml relies on to tell that there is nothing to show.
Html ExperimentTable(const std::vector<BoardRun>& runs, char separator) {
    // Pointers into `runs`, so sorting moves no run; they hold only while the caller's vector
    // stays unchanged.
    std::vector<const BoardRun*> experiments;
    for (const BoardRun& run : runs) {
        if (std::holds_alternative<ExperimentRun>(run.Run)) {
            experiments.push_back(&run);
        }
    }
    if (experiments.empty()) {
        return {};
    }
    // Stable, so several experiments under one name keep the order they had in `runs`.
    std::stable_sort(
        experiments.begin(), experiments.end(),
        [](const BoardRun* a, const BoardRun* b) { return NaturallyBefore(a->Name, b->Name); });
    HtmlTable table(" class=\"class experiments\"");
    table.Caption("Każda maszyna: zmiany utracone i zmiany na milisekundę każdym sposobem");
    std::vector<HtmlCell> headings{"maszyna"};
    // The headings come from the first run alone. They fit every row because ReadExperimentRun
    // accepts only runs with the same four ways in the same order.
    for (const ExperimentWay& way : std::get<ExperimentRun>(experiments.front()->Run).Ways) {
        headings.emplace_back(way.Lock + ": utracone");
        headings.emplace_back(way.Lock + ": zmian/ms");
    }
    table.Columns(headings);
    for (const BoardRun* run : experiments) {
        std::vector<HtmlCell> cells;
        for (const ExperimentWay& way : std::get<ExperimentRun>(run->Run).Ways) {
            // Marks a way that lost changes. ReadExperimentRun refuses losses under any lock but
            // "none", so for runs read by it only that column can be marked.
            cells.push_back(way.Lost > 0 ? HtmlCell(" class=\"over-bound\"", way.Lost)
                                         : HtmlCell(way.Lost));
            cells.emplace_back(Decimal(way.ChangesPerMillisecond, 0, separator));
        }
        table.Row(run->Name, cells);
    }
    return Fill("<section>\n<h2>Eksperymenty lockdemo</h2>\n{table}</section>\n",
                {{"table", table.Done()}});
}

// The class's median speedup and its guesses' median, in large figures.
Html ClassFigures(const std::vector<NamedRun>& runs, const ComparedRuns& compared, char separator) {
    // `compared` must come from CompareRuns on this same `runs`, as Short is read by the run's
    // index. A guess counts even when its run is too short, since only the measurement loses its
    // meaning, so the two medians may rest on different numbers of machines.
    std::vector<double> guesses;
    std::vector<double> speedups;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].Run.Shown.Guess) {
            guesses.push_back(*runs[i].Run.Shown.Guess);
        }
        if (!compared.Short[i]) {
            speedups.push_back(runs[i].Run.Shown.Speedup);
        }
    }
    // SpreadOf is reached only with at least one value: without speedups a sentence stands in for
    // the figure, and without guesses their part is left out.
    const Html measured =
        speedups.empty() ? Html(Markup("każdy przebieg za krótki, by coś znaczyć"))
                         : Fill("<span class=\"big\">{median}×</span>",
                                {{"median", Decimal(SpreadOf(speedups).Median, 2, separator)}});
    const Html guessed = guesses.empty()
                             ? Html()
                             : Fill("; zgadywania (mediana): <span class=\"big\">{median}</span>",
                                    {{"median", Times(SpreadOf(guesses).Median, separator)}});
    return Fill("<p>Zmierzone przyspieszenie (mediana klasy): {measured}{guessed}.</p>\n",
                {{"measured", measured}, {"guessed", guessed}});
}

}  // namespace

// Keeps the stored order and never stops at a bad run: each one is either added to the result or
// refused with its reason.
std::vector<BoardRun> ReadBoardRuns(const std::vector<StoredRun>& stored,
                                    std::vector<RefusedFile>* unreadable) {
    std::vector<BoardRun> runs;
    for (const StoredRun& run : stored) {
        std::string refusal;
        // Every kind other than "lockdemo" is read as a comparebench run.
        if (run.Kind == "lockdemo") {
            // With exceptions turned off, broken JSON gives a discarded value instead of a throw.
            // That value is no object, so ReadExperimentRun refuses it as it would any run without
            // a format.
            const nlohmann::json parsed = nlohmann::json::parse(run.Json, nullptr, false);
            auto read = ReadExperimentRun(parsed);
            if (auto* experiment = std::get_if<ExperimentRun>(&read)) {
                runs.push_back({run.Id, run.Name, std::move(*experiment)});
                continue;
            }
            refusal = std::get<std::string>(read);
        } else {
            auto read = ReadSavedRun(run.Json);
            if (auto* saved = std::get_if<SavedRun>(&read)) {
                runs.push_back({run.Id, run.Name, std::move(*saved)});
                continue;
            }
            refusal = std::get<std::string>(read);
        }
        // A caller that passes no list gets the readable runs only, with no sign that others were
        // dropped.
        if (unreadable != nullptr) {
            unreadable->push_back({run.Name, "przebieg z magazynu nie czyta się: " + refusal});
        }
    }
    return runs;
}

// Counts names, not runs: a machine with a comparebench run that carries a guess and a lockdemo
// run adds one to each number. A machine with only an experiment adds to Ran alone.
BoardCounts CountsOf(const std::vector<BoardRun>& runs) {
    std::set<std::string> ran;
    std::set<std::string> guessed;
    for (const BoardRun& run : runs) {
        ran.insert(run.Name);
        if (const auto* saved = std::get_if<SavedRun>(&run.Run); saved && saved->Shown.Guess) {
            guessed.insert(run.Name);
        }
    }
    return {static_cast<int>(guessed.size()), static_cast<int>(ran.size())};
}

std::string MainDifferenceSentence(const std::vector<BoardRun>& runs, char separator) {
    const std::vector<NamedRun> named = ComparebenchRuns(runs);
    if (named.empty()) {
        return {};
    }
    // Chooses the sentence from the widest difference down: several processor counts, then no
    // meaningful run, a single one, and last the spread among machines alike in processors.
    const ComparedRuns compared = CompareRuns(named);
    if (compared.ByProcessors.size() > 1) {
        std::string sentence =
            "Maszyny różni najbardziej liczba procesorów: przyspieszenie (mediana) ";
        bool first = true;
        for (const ProcessorCountSpeedups& count : compared.ByProcessors) {
            // A processor count whose runs give no speedups is still named, with a dash, so the
            // reader sees that such machines took part.
            sentence += std::string(first ? "" : ", ") + OnProcessors(count.Processors) + " " +
                        (count.Speedups ? Decimal(count.Speedups->Median, 2, separator) + "×"
                                        : std::string("— (za krótkie)"));
            first = false;
        }
        return sentence + ".";
    }
    // Pointers into `named`, which outlives them in this function; the indexes match because
    // `compared` was made from `named`.
    std::vector<const NamedRun*> meaningful;
    for (std::size_t i = 0; i < named.size(); ++i) {
        if (!compared.Short[i]) {
            meaningful.push_back(&named[i]);
        }
    }
    if (meaningful.empty()) {
        return "Każdy przebieg jest za krótki, by coś znaczyć: niech klasa zmierzy większe "
               "wyrazy, np. 40 40 40 450 450.";
    }
    if (meaningful.size() == 1) {
        const NamedRun& only = *meaningful.front();
        return "Na razie jedna maszyna, której przebieg coś znaczy (" + only.File +
               "): " + Decimal(only.Run.Shown.Speedup, 2, separator) + "× " +
               OnProcessors(only.Run.Shown.Processors) + ".";
    }
    // At least two runs are left here. On equal speedups minmax_element gives the first smallest
    // and the last largest, so the sentence names two different runs even when all are equal.
    const auto [slowest, fastest] = std::minmax_element(
        meaningful.begin(), meaningful.end(), [](const NamedRun* a, const NamedRun* b) {
            return a->Run.Shown.Speedup < b->Run.Shown.Speedup;
        });
    // More than one processor count has returned above, so the first entry speaks for all the
    // machines.
    return "Wszystkie maszyny miały po " + std::to_string(compared.ByProcessors[0].Processors) +
           " proc., a przyspieszenia sięgają od " +
           Decimal((*slowest)->Run.Shown.Speedup, 2, separator) + "× (" + (*slowest)->File +
           ") do " + Decimal((*fastest)->Run.Shown.Speedup, 2, separator) + "× (" +
           (*fastest)->File +
           "): różni je to, co poza samą pracą wątków (tabela klasy mówi, w której części)" +
           (compared.ShortRuns > 0 ? "; przebiegi za krótkie pominięte." : ".");
}

Html RevealedHtml(const std::vector<BoardRun>& runs, char separator,
                  const std::vector<RefusedFile>& unreadable) {
    const std::vector<NamedRun> named = ComparebenchRuns(runs);
    Html html;
    if (!named.empty()) {
        // The number of unreadable runs goes into the comparison, and the list itself goes to
        // ClassSection below, so both must come from the same ReadBoardRuns call.
        const ComparedRuns compared = CompareRuns(named, unreadable.size());
        // The picture is set in as ready markup, unescaped. That holds because DistributionSvg
        // writes only fixed labels and numbers; a machine's name added to it would have to be
        // escaped there.
        html += Fill(
            "<section class=\"finding\" aria-label=\"Najważniejsze\">\n<p>{sentence}</p>\n"
            "{figures}</section>\n<section>\n<h2>Zgadywania i pomiary</h2>\n<figure>\n"
            "{picture}\n<figcaption>Niebieskie: ile maszyn tyle zgadło; pomarańczowe: ile tyle "
            "zmierzyło.</figcaption>\n</figure>\n{guesses}</section>\n<section>\n<h2>Klasa: "
            "przyspieszenie każdej maszyny</h2>\n{class}</section>\n",
            {{"sentence", MainDifferenceSentence(runs, separator)},
             {"figures", ClassFigures(named, compared, separator)},
             {"picture", InlineSvg(Html::Ready(DistributionSvg(named)), "guesses",
                                   "Zgadywania i pomiary klasy",
                                   "Ile maszyn zgadło, a ile zmierzyło przyspieszenie w każdym "
                                   "przedziale.")},
             {"guesses", GuessTable(named, separator)},
             {"class", ClassSection(named, compared, {unreadable, BoardReference}, separator)}});
    }
    // Outside the condition, so a class that sent only experiments still sees them.
    html += ExperimentTable(runs, separator);
    // Still empty only when there is neither a comparebench run nor an experiment.
    if (html.Empty()) {
        html = Markup("<p>Nie ma jeszcze żadnego przebiegu.</p>\n");
    }
    return html;
}
