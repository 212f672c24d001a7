/*
 * Builds two web pages as strings: one for a single measurement, one for saved runs side by side.
 * Each page function joins sections made by small helpers that return Html and hands the whole to
 * HtmlPage. Key figures go out twice, as text for the reader and as a value for scripts. The
 * verdict and interval sentences come from the same builders as in the console report. For saved
 * runs the first file is the reference for the others, and CompareRuns decides whether they are
 * shown as a class, with a chart and folded details, or as a plain table.
 */
#include "comparebench/presenting/ReportPage.h"

#include <algorithm>
#include <optional>

#include "commandline/ShellQuoting.h"
#include "comparebench/compare/Differences.h"
#include "comparebench/measuring/TaskNames.h"
#include "comparebench/presenting/ClassChart.h"
#include "comparebench/presenting/ComparedRunsText.h"
#include "comparebench/presenting/Guess.h"
#include "comparebench/presenting/Report.h"
#include "comparebench/presenting/ScalingSvg.h"
#include "comparebench/presenting/Timeline.h"
#include "reporting/Html.h"
#include "reporting/NumberText.h"

namespace {

// A figure the page shows: its text for the reader, its exact value for a script.
Html Data(std::string_view name, double value, const std::string& shown) {
    // The value keeps six decimals and a point whatever the reader's separator, so a script parses
    // it the same way. The shown text may be scaled differently: an efficiency of 0.965 is
    // 0.965000 in the data and 96,5 % on the page.
    return HtmlData(name, Decimal(value, 6, '.'), shown);
}

// A speedup-like figure with two decimals.
Html Figure2(std::string_view name, double value, char separator) {
    return Data(name, value, Decimal(value, 2, separator));
}

// Each warning; on the one run's page with an id, for the headline to point to.
Html Warnings(const std::vector<Warning>& warnings, bool numbered = false) {
    Html html;
    for (std::size_t i = 0; i < warnings.size(); ++i) {
        // The ids count from 1 in the order of the list, and Headline works out its link from the
        // same order, so the two must change together. On the page of saved runs the warnings stay
        // without ids, because several files would repeat uwaga-1.
        html += Fill(
            "<p class=\"warning\"{id} data-kind=\"{kind}\"><strong>Uwaga:</strong> "
            "{text}</p>\n",
            {{"id", numbered ? Fill(" id=\"uwaga-{number}\"", {{"number", i + 1}}) : Html()},
             {"kind", warnings[i].Kind},
             {"text", warnings[i].Text}});
    }
    return html;
}

// The interval of the speedup, its confidence and the verdict it allows.
Html IntervalParagraph(const Figures& figures, char separator) {
    if (figures.PairRatios.empty()) {
        return {};
    }
    const MedianInterval& interval = figures.SpeedupInterval;
    const IntervalWords words = IntervalWordsOf(figures, separator);
    // Joins the same three parts as IntervalText, but gives the ends and the verdict as data. The
    // spaces around the ends come from the parts, the final full stop from here.
    return Fill(
        "<p class=\"interval\">Jak pewne: {lead}{low} … {high}{middle}<data class=\"verdict\" "
        "value=\"{verdict}\">{verdict-words}</data>.</p>\n",
        {{"lead", words.Lead},
         {"low", Figure2("speedup-low", interval.Low, separator)},
         {"high", Figure2("speedup-high", interval.High, separator)},
         {"middle", words.Middle},
         {"verdict", VerdictName(figures.SpeedupVerdict)},
         {"verdict-words", words.Verdict}});
}

Html GuessParagraph(const Options& options, const Figures& figures, char separator) {
    if (!figures.Guess) {
        return {};
    }
    // The sentence with the guess as data: "przypuszczenie 5×; pięć wątków dało …".
    const std::string sentence = GuessSentence(options, figures, separator);
    // The sentence is expected to start with exactly this opening. Its length is what gets cut off
    // the front, and the opening is then rebuilt with the number as data. The wording here, in
    // GuessOpening and in GuessSentence must therefore agree, or the reader sees letters lost or
    // doubled.
    const std::string guess = GuessOpening(*figures.Guess, separator);
    return Fill(
        "<p class=\"guess\">Przed pomiarem: {guess}{rest}.</p>\n",
        {{"guess",
          Fill("przypuszczenie {value}",
               {{"value", Data("guess", *figures.Guess, Times(*figures.Guess, separator))}})},
         {"rest", sentence.substr(guess.size())}});
}

// The headline: the speedup in large type, marked where it lies over the bound with the
// measured cause and a link to the warning that says it in full; then the verdict and
// how sure it is.
Html Headline(const Figures& figures, char separator) {
    // An empty mark leaves both the star and the note empty, and the headline then reads without
    // them.
    const std::string mark = OverBoundMark(figures, separator);
    Html star;
    Html note;
    if (!mark.empty()) {
        const auto warning =
            std::find_if(figures.Warnings.begin(), figures.Warnings.end(),
                         [](const Warning& w) { return w.Kind.starts_with("overBound"); });
        star = Markup("<span class=\"over-bound-mark\">*</span>");
        // The mark starts with a small one-byte p, replaced here by a capital since the note
        // begins a sentence. The link is added if an over-bound warning exists, and its number is
        // the position in the list plus one, the id that Warnings gives: the third warning is
        // uwaga-3.
        note = Fill("<p class=\"over-bound-note\">* {mark}{link}.</p>\n",
                    {{"mark", "P" + mark.substr(1)},
                     {"link", warning == figures.Warnings.end()
                                  ? Html()
                                  : Fill(" (<a href=\"#uwaga-{number}\">zob. uwagę</a>)",
                                         {{"number", warning - figures.Warnings.begin() + 1}})}});
    }
    const std::string words = SpeedupWords(figures, separator);
    // Formatted with the decimals SpeedupWords itself uses, so the same characters occur in its
    // words and the search below succeeds. With other decimals it could find nothing, and the cuts
    // around the figure would be wrong.
    const std::string shown = Decimal(figures.Speedup, SpeedupDecimals(figures), separator);
    // The figure as data inside its words: "1,93 razy szybciej", "tyle samo (1,00 razy)".
    const std::size_t at = words.find(shown);
    const std::string verdict = VerdictSentence(figures, separator);
    // Cuts the words around the figure: "1,93 razy szybciej" leaves nothing before it and " razy
    // szybciej" after it, while "tyle samo (1,00 razy)" leaves "tyle samo (" and " razy)". The
    // semicolon is written only together with a verdict.
    return Fill(
               "<p class=\"headline\">Pięć wątków: <span class=\"big\">{before}{figure}{after}"
               "</span>{star} niż jeden wątek{verdict}.</p>\n",
               {{"before", words.substr(0, at)},
                {"figure", Data("speedup", figures.Speedup, shown)},
                {"after", words.substr(at + shown.size())},
                {"star", star},
                {"verdict", verdict.empty() ? std::string() : "; " + verdict}}) +
           note;
}

Html Finding(const Options& options, const Figures& figures, char separator) {
    // The result comes first, then what limits it and how sure it is, then the guess and the
    // medians behind the speedup. The warnings close the section and are numbered here, because
    // the link in the headline leads to one of them.
    return Markup("<section class=\"finding\" aria-label=\"Wynik\">\n") +
           Headline(figures, separator) +
           Fill(
               "<p>Granica tej maszyny: {bound} razy; sprawność wobec niej: {efficiency}; "
               "{pairs}.</p>\n",
               {{"bound", Figure2("bound", figures.Bound, separator)},
                {"efficiency", Data("efficiency", figures.Efficiency,
                                    Decimal(100 * figures.Efficiency, 1, separator) + " %")},
                {"pairs", PairRange(figures, separator)}}) +
           IntervalParagraph(figures, separator) +
           Fill(
               "<p>Granica to mniejsza z liczb: procesory do użytku ({processors}) oraz praca "
               "{work} / najdłuższe zadanie {longest}; {basis}.</p>\n",
               {{"processors", figures.Processors},
                {"work", Duration(figures.Work, separator)},
                {"longest", Duration(figures.LongestTask, separator)},
                {"basis", TaskTimesBasis(figures)}}) +
           GuessParagraph(options, figures, separator) +
           Fill(
               "<p>Jeden wątek: mediana {sequential}; pięć wątków: mediana {threaded} "
               "({choices}, {runs}).</p>\n",
               {{"sequential", Duration(figures.Sequential.Median, separator)},
                {"threaded", Duration(figures.Threaded.Median, separator)},
                {"choices", ChoicesText(options)},
                {"runs", Counted(options.Runs, "powtórzenie", "powtórzenia", "powtórzeń")}}) +
           Warnings(figures.Warnings, true) + Markup("</section>\n");
}

Html TimelineFigure(const Choices& options, const MeasuredRuns& comparison, const Figures& figures,
                    std::string_view id, char separator) {
    // A description in words for readers who do not see the picture. It repeats the speedup and
    // the bound and explains the full, light and hatched parts of a bar, so it has to follow what
    // the drawing shows.
    const std::string description =
        "U góry pięć zadań jedno po drugim w jednym wątku, na dole te same zadania w pięciu "
        "wątkach naraz. Pięć wątków skończyło " +
        Decimal(figures.Speedup, 2, separator) + " razy szybciej; granica tej maszyny to " +
        Decimal(figures.Bound, 2, separator) +
        ". Pełna część paska to czas na procesorze, jasna to czekanie na procesor, "
        "kreskowana to czas zablokowany.";
    // The caller picks the id, since the page of saved runs holds one such picture per file and an
    // id may occur once in a document. The tabindex lets the keyboard reach the figure.
    return Fill(
        "<figure tabindex=\"0\">\n{picture}\n<figcaption>Mediana powtórzeń każdego przebiegu na "
        "wspólnej osi czasu.</figcaption>\n</figure>\n",
        {{"picture",
          InlineSvg(Html::Ready(TimelineSvg(options, comparison, figures, separator)), id,
                    "Zadania na procesorach: " + ChoicesText(options), description)}});
}

Html RunsTable(const Figures& figures, char separator) {
    HtmlTable table;
    table.Caption("Przebiegi: czasy zmierzone w każdym powtórzeniu");
    table.Columns({"przebieg", "mediana", "najmniej", "najwięcej", "powtórzenia"});
    const std::pair<const char*, const Summary*> rows[] = {{"jeden wątek", &figures.Sequential},
                                                           {"pięć wątków", &figures.Threaded}};
    for (const auto& [name, summary] : rows) {
        table.Row(name, {Duration(summary->Median, separator), Duration(summary->Min, separator),
                         Duration(summary->Max, separator), summary->Count});
    }
    Html ratios;
    // The ratios keep the order of measuring, so a drift over time can be seen, and each is data
    // of its own. The comma goes before each but the first.
    for (std::size_t i = 0; i < figures.PairRatios.size(); ++i) {
        if (i > 0) {
            ratios += Markup(", ");
        }
        ratios += Figure2("pair-ratio", figures.PairRatios[i], separator);
    }
    return table.Done() + Fill(
                              "<p>Stosunek czasów w każdej parze (jeden wątek / pięć "
                              "wątków), w kolejności pomiarów: {ratios}.</p>\n",
                              {{"ratios", ratios}});
}

Html TasksTable(const Options& options, const Figures& figures, char separator) {
    HtmlTable table;
    table.Caption("Zadania: mediana czasu i jej części z tych samych powtórzeń");
    table.Columns({"zadanie", "przebieg", "czas", "na procesorze", "czeka na procesor",
                   "zablokowane", "przełączenia wymuszone / dobrowolne"});
    for (int k = 1; k <= 5; ++k) {
        const TaskFigures& task = figures.Tasks[static_cast<std::size_t>(k - 1)];
        const std::pair<const char*, const TaskTimes*> rows[] = {{"jeden wątek", &task.Sequential},
                                                                 {"pięć wątków", &task.Threaded}};
        for (const auto& [name, times] : rows) {
            std::vector<HtmlCell> cells{name, Duration(times->Seconds, separator),
                                        Duration(times->CpuSeconds, separator)};
            if (figures.ReadyTimeKnown) {
                cells.insert(cells.end(),
                             {Duration(times->ReadySeconds, separator),
                              Duration(times->BlockedSeconds, separator),
                              Decimal(times->InvoluntarySwitches, 0, separator) + " / " +
                                  Decimal(times->VoluntarySwitches, 0, separator)});
            } else {
                // One cell spans the three columns that this system cannot fill, so the row keeps
                // the heading's seven. The wait is held at zero for the case where the processor
                // time comes out above the wall time.
                cells.push_back(
                    {" colspan=\"3\"",
                     "czeka " +
                         Duration(std::max(times->Seconds - times->CpuSeconds, 0.0), separator) +
                         " (ten system nie rozdziela czekania)"});
            }
            table.Row(TaskNameOf(options, k), cells);
        }
    }
    return table.Done();
}

Html ScanSection(const Options& options, const Figures& figures, const Scaling& scaling,
                 char separator) {
    HtmlTable table;
    table.Caption("Przyspieszenie: zmierzone i według modeli");
    table.Columns(
        {"procesory", "zmierzone (pary)", "granica", "równy podział", "kolejno bez podziału"});
    for (const ScalingPoint& point : scaling.Points) {
        // The models give a figure at each point, while the measured one is optional: a count of
        // processors without a measurement shows a dash in its place.
        table.Row(point.Processors,
                  {point.Measured ? Decimal(point.Measured->Median, 2, separator) + " (" +
                                        Decimal(point.Measured->Min, 2, separator) + " … " +
                                        Decimal(point.Measured->Max, 2, separator) + ")"
                                  : std::string("–"),
                   Decimal(point.Predicted.Bound, 2, separator),
                   Decimal(point.Predicted.EqualShare, 2, separator),
                   Decimal(point.Predicted.ListScheduling, 2, separator)});
    }
    // The picture gets its message in words too: the ceiling, and the count of processors from
    // which the curves stay flat.
    return Fill(
        "<section>\n<h2>Co dałoby więcej procesorów</h2>\n<figure tabindex=\"0\" "
        "aria-label=\"Co dałoby więcej procesorów\">\n{picture}</figure>\n"
        "{table}</section>\n",
        {{"picture",
          InlineSvg(Html::Ready(ScalingSvg(options, figures, scaling, separator)), "scaling",
                    "Co dałoby więcej procesorów: " + ChoicesText(options),
                    "Przyspieszenie wątków wobec liczby procesorów według "
                    "trzech modeli i tam, gdzie zmierzono. Od " +
                        FromProcessors(figures.Plateau) + " krzywe nie rosną: więcej niż " +
                        Decimal(figures.Ceiling, 2, separator) + " razy być nie może.")},
         {"table", table.Done()}});
}

// One fixed text for both pages. It explains the parts and colours of a bar, the bound, the flat
// curve and the pairs, so a change to the drawing or to how the bound is made has to be repeated
// here.
constexpr Markup Meaning = R"(<section>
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
Html CommandParagraph(const std::vector<std::string>& command) {
    // The shell is named because quoting differs between shells: the same line pasted into another
    // one may be split into other arguments.
    return Fill(
        "<p>Polecenie, które to powtórzy ({shell}):</p>\n<pre><code>{command}</code></pre>\n",
        {{"shell", ShellName(ThisSystemsShell())}, {"command", CommandLineText(command)}});
}

Html MachineSection(const Provenance& provenance, char separator) {
    const Machine& machine = provenance.Where;
    Html html = Markup("<section>\n<h2>Maszyna i jak to powtórzyć</h2>\n<dl>\n");
    // Pairs of a label and a finished string, so one loop writes the whole list. An empty
    // processor name is shown as nieznany. The memory becomes a double before the division, which
    // keeps the fraction: 17179869184 bytes divided by 1024 three times gives 16,0 GiB.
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
        html += Fill("<dt>{name}</dt><dd>{value}</dd>\n", {{"name", name}, {"value", value}});
    }
    return html + Markup("</dl>\n") + CommandParagraph(provenance.Command) + Markup("</section>\n");
}

}  // namespace

std::string MeasuredRunsPage(const Options& options, const MeasuredRuns& comparison,
                             const Figures& figures, const Scaling& scaling,
                             const Provenance& provenance, char separator) {
    // The order goes from the result to its grounds: the finding, the picture, the tables, then
    // how to read them and how to repeat the run.
    Html body = Fill("<h1>Co dały wątki: {choices}</h1>\n", {{"choices", ChoicesText(options)}});
    body += Finding(options, figures, separator);
    body += Fill("<section>\n<h2>Zadania na procesorach</h2>\n{figure}</section>\n",
                 {{"figure", TimelineFigure(options, comparison, figures, "timeline", separator)}});
    body += Fill("<section>\n<h2>Przebiegi</h2>\n{table}</section>\n",
                 {{"table", RunsTable(figures, separator)}});
    body += Fill("<section>\n<h2>Zadania</h2>\n{table}</section>\n",
                 {{"table", TasksTable(options, figures, separator)}});
    // The scaling section depends on the processors listed in the options; with an empty list the
    // scaling passed in is not read.
    if (!options.Processors.empty()) {
        body += ScanSection(options, figures, scaling, separator);
    }
    body += Meaning;
    body += MachineSection(provenance, separator);
    return HtmlPage("Porównanie wątków: " + ChoicesText(options), body);
}

namespace {

// The efficiency in a table's cell, marked where it lies over the bound; the note under
// the table says what the mark means.
HtmlCell EfficiencyCell(const Figures& figures, int decimals, char separator) {
    // The same number of decimals goes into the text and into the test, so that the star can go by
    // the figure as the reader sees it. The star stays outside the data, whose value remains a
    // plain fraction.
    const std::string shown = Decimal(100 * figures.Efficiency, decimals, separator) + " %";
    const Html data = Data("efficiency", figures.Efficiency, shown);
    if (!OverTheBound(figures, decimals)) {
        return data;
    }
    return {" class=\"over-bound\"", data + Markup("*")};
}

// Added under a table when at least one of its rows got a star, which ClassTable and FilesTable
// track in a flag of their own.
constexpr Markup OverBoundNote =
    "<p class=\"note\">* Sprawność ponad 100 %: pięć wątków dało więcej, niż pozwala granica "
    "tej maszyny, a tyle samo dzielenie pracy dać nie może. Co zmierzono (inne programy na "
    "procesorach, jeden wątek bez całego procesora, nierówna szybkość procesorów, zapis "
    "plików) albo czy nadwyżka mieści się w rozrzucie par, mówi uwaga przy tym pliku.</p>\n";

// "0,99 … 2,06" with both ends as data.
Html IntervalData(const Figures& figures, char separator) {
    return Figure2("speedup-low", figures.SpeedupInterval.Low, separator) + Markup(" … ") +
           Figure2("speedup-high", figures.SpeedupInterval.High, separator);
}

// A class: one row per file, the figures a teacher compares, narrow enough for a
// projector's 1280 pixels: the machine and the difference wrap, the efficiency has no
// decimals. Each row is the target of its point in the chart (id "plik-N"); a run too
// short to mean anything has its verdict marked so, and no mark over the bound, which
// would read as its machine's.
Html ClassTable(const std::vector<NamedRun>& runs, const ComparedRuns& compared, char separator) {
    // Files of as many runs have the same confidence: said once, in the heading.
    const auto confidence = [separator](const NamedRun& named) {
        // Confidences are compared as rounded text, not as numbers: 0.9688 and 0.9711 both read 97
        // % and count as the same, since the heading would show no difference.
        return Decimal(100 * named.Run.Shown.SpeedupInterval.Confidence, 0, separator) + " %";
    };
    // Compares with the first run, and the heading reads it too, so the table needs at least one.
    // If a file differs, the heading drops the figure and each row gives its own in brackets.
    const bool oneConfidence = std::all_of(runs.begin(), runs.end(), [&](const NamedRun& named) {
        return confidence(named) == confidence(runs[0]);
    });
    HtmlTable table(" class=\"class\"");
    table.Caption("Każdy plik: maszyna i co dały wątki");
    table.Columns(
        {"plik",
         "maszyna",
         {" title=\"procesory do użytku\"", "proc."},
         {" title=\"przyspieszenie\"", "przysp."},
         // The figure and its sign kept on one line of the heading.
         "przedział (pewność" +
             (oneConfidence
                  ? " " +
                        Decimal(100 * runs[0].Run.Shown.SpeedupInterval.Confidence, 0, separator) +
                        "\u00a0%"
                  : std::string()) +
             ")",
         "werdykt",
         "granica",
         Markup("spraw&shy;ność"),
         "różnica w pięciu wątkach"});
    bool over = false;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const NamedRun& named = runs[i];
        const Figures& figures = named.Run.Shown;
        const Machine& machine = named.Run.Made.Where;
        // The entries of compared follow the order of runs, so one index serves for both.
        const bool tooShort = compared.Short[i];
        // Short runs are left out because their cell below shows the efficiency without a star;
        // counting them would put the note under a table that may have no star to explain. The 0
        // is the number of decimals EfficiencyCell gets too, and the two must stay equal.
        over = over || (!tooShort && OverTheBound(figures, 0));
        const std::string efficiency = Decimal(100 * figures.Efficiency, 0, separator) + " %";
        table.Row(
            named.File,
            {{" class=\"wraps\"",
              machine.ProcessorName.empty() ? std::string("nieznana") : machine.ProcessorName},
             figures.Processors,
             Figure2("speedup", figures.Speedup, separator),
             IntervalData(figures, separator) +
                 Fill("{confidence}",
                      {{"confidence",
                        oneConfidence ? std::string() : " (" + confidence(named) + ")"}}),
             tooShort ? HtmlCell(" class=\"short\"", Markup("<mark>za krótki</mark>"))
                      : HtmlCell(VerdictWord(figures.SpeedupVerdict)),
             Figure2("bound", figures.Bound, separator),
             tooShort ? HtmlCell(Data("efficiency", figures.Efficiency, efficiency))
                      : EfficiencyCell(figures, 0, separator),
             {" class=\"wraps difference\"", MainCauseShort(compared, i, separator)}},
            Fill(" id=\"plik-{n}\"{short}",
                 {{"n", i + 1}, {"short", tooShort ? Markup(" class=\"short\"") : Markup("")}}));
    }
    return table.Done() + (over ? Html(OverBoundNote) : Html());
}

// A class's speedups at each count of processors: the median, the middle half and the
// least and most, the runs too short to mean anything left out and counted apart.
Html CountsTable(const ComparedRuns& compared, char separator) {
    HtmlTable table(" class=\"counts\"");
    table.Caption(
        "Przyspieszenie klasy przy każdej liczbie procesorów (bez przebiegów za krótkich)");
    table.Columns({"procesory", "pliki", "mediana", "środkowa połowa", "najmniej … najwięcej"});
    for (const ProcessorCountSpeedups& count : compared.ByProcessors) {
        // Where the files at this count were too short there is no spread to show. The count still
        // gets its row, with one cell over the last three columns.
        if (!count.Speedups) {
            table.Row(count.Processors,
                      {FilesAtCount(count), {" colspan=\"3\"", "każdy za krótki, by coś znaczyć"}});
            continue;
        }
        const SpeedupSpread& spread = *count.Speedups;
        // The middle half and the extremes take one cell each, but both ends of a range are data
        // under their own names, so a script need not take the text apart.
        table.Row(count.Processors,
                  {FilesAtCount(count), Figure2("median", spread.Median, separator),
                   Figure2("lower-quartile", spread.LowerQuartile, separator) + Markup(" … ") +
                       Figure2("upper-quartile", spread.UpperQuartile, separator),
                   Figure2("least", spread.Least, separator) + Markup(" … ") +
                       Figure2("most", spread.Most, separator)});
    }
    return table.Done();
}

// The files refused, each with its reason.
Html RefusedTable(const ComparisonNotes& notes) {
    if (notes.Refused.empty()) {
        return {};
    }
    HtmlTable table(" class=\"refused\"");
    table.Caption("Pliki odrzucone: każdy z powodem");
    table.Columns({"plik", "powód"});
    for (const RefusedFile& refused : notes.Refused) {
        table.Row(refused.File, {{" class=\"wraps\"", refused.Reason}});
    }
    return Fill("<section>\n<h2>Pliki odrzucone</h2>\n{table}</section>\n",
                {{"table", table.Done()}});
}

Html RefusedWarning(const std::vector<NamedRun>& runs, const ComparisonNotes& notes) {
    // The sentence stands among the findings at the top, while RefusedTable lists the files and
    // their reasons further down; both vanish when nothing was refused.
    if (notes.Refused.empty()) {
        return {};
    }
    return Fill(
        "<p class=\"warning\" data-kind=\"refused\"><strong>Uwaga:</strong> {sentence}</p>\n",
        {{"sentence", RefusedSentence(runs, notes)}});
}

// Fewer files: side by side with each one's choices and warnings.
Html FilesTable(const std::vector<NamedRun>& runs, char separator) {
    HtmlTable table;
    table.Caption("Każdy plik: maszyna, wybory i co dały wątki");
    table.Columns({"plik", "maszyna", "wybory", "przyspieszenie (przedział, pewność)", "werdykt",
                   "granica", "sprawność", "uwagi"});
    bool over = false;
    for (const NamedRun& named : runs) {
        const Figures& figures = named.Run.Shown;
        // One decimal, as EfficiencyCell gets below, so that the note appears when a star does.
        // Unlike in ClassTable, no run is set apart here as too short.
        over = over || OverTheBound(figures, 1);
        // The warnings are given as a count, because their full text follows in the details of the
        // file.
        table.Row(named.File,
                  {{" class=\"wraps\"", MachineLine(named.Run.Made.Where)},
                   {" class=\"wraps\"", ChoicesText(named.Run.Choices)},
                   Fill("{speedup} ({interval}, {confidence} %)",
                        {{"speedup", Figure2("speedup", figures.Speedup, separator)},
                         {"interval", IntervalData(figures, separator)},
                         {"confidence",
                          Decimal(100 * figures.SpeedupInterval.Confidence, 0, separator)}}),
                   VerdictWord(figures.SpeedupVerdict),
                   Figure2("bound", figures.Bound, separator),
                   EfficiencyCell(figures, 1, separator),
                   figures.Warnings.size()});
    }
    return table.Done() + (over ? Html(OverBoundNote) : Html());
}

// One file's differences from the first, task by task, from the numbers the JSON file
// keeps: a group of rows per run (five threads first, as the sentence), each task's wall
// difference and its parts, the run's sums, and the run's main cause marked in its
// column.
Html DifferenceTable(const Choices& choices, const std::string& from, const std::string& to,
                     const FileDifference& difference, char separator) {
    const bool split = difference.WaitingSplit;
    // The headings and the cells of a row both go through this list, so the columns stay in step
    // whether waiting is split into its parts or shown as one.
    const std::vector<Cause> parts = PartsShown(split);
    HtmlTable table(" class=\"differences\"");
    table.Caption(
        Fill("Zadanie po zadaniu: {to} wobec {from}; różnica czasu = {sum}{split}; "
             "wyróżniona część to główna przyczyna w przebiegu (największa suma "
             "różnic bez znaku)",
             {{"to", to},
              {"from", from},
              {"sum", PartsSum(split)},
              {"split", split ? "" : " (czekanie nierozdzielone)"}}));
    std::vector<HtmlCell> headings{"zadanie", "przebieg", "różnica"};
    for (const Cause part : parts) {
        headings.emplace_back(CausePart(part, split));
    }
    table.Columns(headings);
    // Pointers set the order of the two runs without copying them.
    for (const RunDifference* run : {&difference.Threaded, &difference.Sequential}) {
        const char* runName = run->Run == RunKind::Sequential ? "jeden wątek" : "pięć wątków";
        // MainCause is read only after None() has said there is one, here and again where a cell
        // is highlighted; without a cause the group says none and no cell is marked.
        table.Group(Fill(" data-run=\"{run}\" data-main-cause=\"{cause}\"",
                         {{"run", run->Run == RunKind::Sequential ? "sequential" : "threaded"},
                          {"cause", run->None() ? "none" : CauseName(run->MainCause)}}));
        const auto row = [&](const std::string& name, const TaskDifference& task,
                             const Html& rowAttributes) {
            std::vector<HtmlCell> cells{runName, SignedDuration(task.WallSeconds, separator)};
            for (const Cause part : parts) {
                const std::string shown = SignedDuration(PartSeconds(task, part), separator);
                // The whole column of the main cause is marked, in the task rows and in the sum,
                // since this one row builder serves both.
                cells.push_back(!run->None() && part == run->MainCause
                                    ? HtmlCell(" class=\"cause\"", shown)
                                    : HtmlCell(shown));
            }
            table.Row(name, cells, rowAttributes);
        };
        // These sums keep their signs, unlike the choice of the main cause, which the caption
        // gives as the largest sum without signs. Parts of +30 ms and -20 ms add up to +10 ms in
        // this row but weigh 50 ms in that choice, so the marked column need not have the largest
        // total here.
        TaskDifference sum;
        for (std::size_t k = 0; k < run->Tasks.size(); ++k) {
            const TaskDifference& task = run->Tasks[k];
            row(TaskNameOf(choices, static_cast<int>(k) + 1), task, {});
            sum.WallSeconds += task.WallSeconds;
            sum.CpuSeconds += task.CpuSeconds;
            sum.ReadySeconds += task.ReadySeconds;
            sum.BlockedSeconds += task.BlockedSeconds;
        }
        row("razem", sum, Markup(" class=\"sum\""));
    }
    return table.Done();
}

Html Sentence(const std::string& text, Markup paragraph) {
    // The caller's markup opens the paragraph, with a class if it wants one, and the closing tag
    // is written here, so what is passed in has to be an opening paragraph tag.
    return Fill("{open}{text}</p>\n", {{"open", paragraph}, {"text", text}});
}

// A file in detail: its machine and warnings, its differences from the first, its
// timeline and the command that repeats it.
Html FileDetails(const std::vector<NamedRun>& runs, const ComparedRuns& compared, std::size_t i,
                 char separator) {
    const NamedRun& named = runs[i];
    Html details = Fill("<p>{machine}; comparebench {program}, {date}</p>\n",
                        {{"machine", MachineLine(named.Run.Made.Where)},
                         {"program", named.Run.Made.Program},
                         {"date", named.Run.Made.Date}}) +
                   Warnings(named.Run.Shown.Warnings);
    // A difference is drawn as a table where CompareRuns made one. Without it a later file gets
    // its sentence instead, while the first gets no sentence, being the one the others are
    // compared with.
    if (compared.Differences[i]) {
        details += DifferenceTable(named.Run.Choices, runs[0].File, named.File,
                                   *compared.Differences[i], separator);
    } else if (i > 0) {
        details += Sentence(DifferenceSentenceOf(runs, compared, i, separator), "<p>");
    }
    // The ids run1, run2 and so on come from the position in the list, which keeps the pictures
    // apart when several stand on one page.
    return details +
           TimelineFigure(named.Run.Choices, named.Run.Runs, named.Run.Shown,
                          "run" + std::to_string(i + 1), separator) +
           CommandParagraph(named.Run.Made.Command);
}

}  // namespace

Html ClassSection(const std::vector<NamedRun>& runs, const ComparedRuns& compared,
                  const ComparisonNotes& notes, char separator) {
    Html finding = Markup("<section class=\"finding\" aria-label=\"Różnice\">\n");
    // This sentence and the one on the reference may be empty, and then no paragraph is written;
    // the one on causes gets its paragraph in either case. Short runs are reported first, because
    // they limit what the figures after them can mean.
    if (const std::string shortRuns = ShortRunsSentence(runs, compared, separator);
        !shortRuns.empty()) {
        finding += Fill(
            "<p class=\"warning\" data-kind=\"short\"><strong>Uwaga:</strong> {sentence}</p>\n",
            {{"sentence", shortRuns}});
    }
    if (const std::string reference = ReferenceSentence(runs, notes); !reference.empty()) {
        finding += Sentence(reference, "<p class=\"reference\">");
    }
    finding += Sentence(ClassCausesSentence(runs, compared), "<p>") + RefusedWarning(runs, notes) +
               Markup("</section>\n");
    // The chart comes before the tables, and its points lead to the rows of ClassTable, so both
    // must be given the runs in the same order.
    return finding +
           Fill(
               "<figure>\n{picture}\n<figcaption>Każda maszyna klasy: przyspieszenie, jego "
               "przedział i granica; wskaż punkt, by zobaczyć, czyj jest, albo przejdź do niego "
               "klawiszem Tab i Enter, by pokazać jego "
               "wiersz.</figcaption>\n</figure>\n{counts}{table}",
               {{"picture", InlineSvg(Html::Ready(ClassChartSvg(runs, separator)), "class",
                                      "Klasa: przyspieszenie wobec liczby procesorów",
                                      "Punkt na plik: zmierzone przyspieszenie z przedziałem jego "
                                      "pewności, przy liczbie procesorów, których przebieg mógł "
                                      "użyć; pozioma kreska to granica tej maszyny.")},
                {"counts", CountsTable(compared, separator)},
                {"table", ClassTable(runs, compared, separator)}}) +
           RefusedTable(notes);
}

std::string ComparedRunsPage(const std::vector<NamedRun>& runs, char separator,
                             const ComparisonNotes& notes) {
    // The runs are compared once for the whole page. The sections below share the result and look
    // it up by position in runs, so the list has to keep its order until the page is done.
    const ComparedRuns compared = CompareRuns(runs, notes.Refused.size());
    Html body = Markup("<h1>Zapisane przebiegi obok siebie</h1>\n");
    // A class's thirty sentences would bury its table: one sentence counts the causes,
    // and each file's follows the table.
    Html sentences;
    // Starts at the second file, as the first is the reference; with a single file no sentences
    // are made.
    for (std::size_t i = 1; i < runs.size(); ++i) {
        sentences += Sentence(DifferenceSentenceOf(runs, compared, i, separator),
                              "<p class=\"difference\">");
    }
    if (compared.IsClass) {
        body += ClassSection(runs, compared, notes, separator) +
                Fill("<section>\n<h2>Różnice wobec {first}</h2>\n{sentences}</section>\n",
                     {{"first", runs[0].File}, {"sentences", sentences}});
    } else {
        // A small group gets its sentences straight away at the top, then one table with the
        // choices and the number of warnings.
        body += Markup("<section class=\"finding\" aria-label=\"Różnice\">\n") + sentences +
                RefusedWarning(runs, notes) + Markup("</section>\n") + FilesTable(runs, separator) +
                RefusedTable(notes);
    }
    if (compared.OtherChoices) {
        body += Markup(
            "<p class=\"warning\" data-kind=\"differentChoices\"><strong>Uwaga:</strong> "
            "pliki mierzyły różne wybory, więc ich przyspieszenia różnią się także "
            "przez zadania, nie tylko przez maszyny.</p>\n");
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // Built the same way for both layouts; the wrapping differs: folded under the file's name
        // for a class, an open section with a heading otherwise.
        const Html details = FileDetails(runs, compared, i, separator);
        // A class's thirty timelines would bury the table: each is folded under its file.
        body += compared.IsClass
                    ? Fill("<details>\n<summary>{file}</summary>\n{details}</details>\n",
                           {{"file", runs[i].File}, {"details", details}})
                    : Fill("<section>\n<h2>{file}</h2>\n{details}</section>\n",
                           {{"file", runs[i].File}, {"details", details}});
    }
    body += Meaning;
    return HtmlPage("Zapisane przebiegi obok siebie", body);
}
