/*
 * Builds the two report pages as strings from results handed in by the caller. Each page function
 * appends fragments to one body in reading order and gives it to HtmlPage at the end; the helpers
 * return their fragments and keep nothing between calls. Changing values enter through Fill or
 * HtmlTable, fixed text as Markup. The experiment page walks the ways once each for the findings,
 * the table and the sections, so all three show them in the same order.
 */
#include "lockdemo/presenting/ReportPage.h"

#include "commandline/ShellQuoting.h"
#include "lockdemo/presenting/ExperimentSvg.h"
#include "lockdemo/presenting/ExperimentText.h"
#include "lockdemo/presenting/LineageText.h"
#include "lockdemo/presenting/Timeline.h"
#include "reporting/Html.h"
#include "reporting/NumberText.h"

namespace {

Html MachineSection(const RunOrigin& origin) {
    // The shell is asked for once, so that the name shown and the quoting of the command belong to
    // the same shell.
    const CommandShell shell = ThisSystemsShell();
    return Fill(
        "<section>\n<h2>Maszyna i jak to powtórzyć</h2>\n<dl>\n<dt>procesor</dt><dd>{processor}"
        "</dd>\n<dt>system</dt><dd>{system}</dd>\n<dt>program</dt><dd>lockdemo {program}</dd>\n"
        "<dt>data (UTC)</dt><dd>{date}</dd>\n</dl>\n<p>Polecenie, które to powtórzy ({shell}):"
        "</p>\n<pre><code>{command}</code></pre>\n</section>\n",
        {{"processor", origin.ProcessorName.empty() ? "nieznany" : origin.ProcessorName},
         {"system", origin.System},
         {"program", origin.Program},
         {"date", origin.Date},
         {"shell", ShellName(shell)},
         {"command", ShellCommand(origin.Command, shell)}});
}

// A count with its exact value for a script.
Html CountData(std::string_view kind, std::uint64_t count) {
    return HtmlData(kind, std::to_string(count), count);
}

Html DemonstrationFinding(const LockRecording& recording, const LockCounters& counters,
                          double seconds, char separator) {
    // These totals are loaded from the counters here, and LockTables loads the same counters again
    // later. The sentence and the table agree only if the writers have stopped counting before the
    // page is built.
    const WriterTotals totals = TotalsOf(counters);
    Html html = Fill(
        "<section class=\"finding\" aria-label=\"Wynik\">\n<p>Sześciu pisarzy zmieniło "
        "wspólną liczbę <span class=\"big\">{changes} razy</span>, a ich próby wejścia do "
        "zamka nie udały się {failed} razy. Sześciu czytelników wypisało ją po kolei, każdy "
        "pod drugim zamkiem, w {seconds}.</p>\n",
        {{"changes", CountData("changes", totals.Changes)},
         {"failed", CountData("failed", totals.FailedAttempts)},
         {"seconds", Duration(seconds, separator)}});
    if (recording.Truncated()) {
        html += Fill(
            "<p class=\"warning\" data-kind=\"recordingCut\"><strong>Uwaga:</strong> zapis "
            "pisarzy urwany po {reach}: późniejsze zmiany liczy tabela, obraz ich nie "
            "pokazuje.</p>\n",
            {{"reach", Duration(RecordingReach, separator)}});
    }
    return html + Markup("</section>\n");
}

Html LockTables(const LockCounters& counters, char separator) {
    HtmlTable writers;
    writers.Caption("Pisarze do końca pokazu");
    writers.Columns({"pisarz", "zmiany", "nieudane próby"});
    // Writers are numbered by their place, from 1, while the readers below bring their own Number;
    // reordering counters.Writers would therefore rename the writers on the page.
    for (std::size_t w = 0; w < counters.Writers.size(); ++w) {
        writers.Row(w + 1,
                    {counters.Writers[w].Passes.load(), counters.Writers[w].FailedAttempts.load()});
    }
    HtmlTable readers;
    readers.Caption("Czytelnicy");
    readers.Columns({"czytelnik", "czekał na PrintLock"});
    for (const CountingReader& reader : counters.Readers) {
        readers.Row(reader.Number, {Duration(reader.WaitedSeconds, separator)});
    }
    return Fill("<section>\n<h2>Statystyka zamków</h2>\n{writers}{readers}</section>\n",
                {{"writers", writers.Done()}, {"readers", readers.Done()}});
}

// Goes into the page as written, with no placeholders, so it has to be valid HTML by itself. Its
// thread and processor counts are words in the text, not figures taken from the recording: when
// those numbers change, this text has to be changed by hand.
constexpr Markup DemonstrationMeaning = R"(<section>
<h2>Co to pokazuje</h2>
<p>Pisarze biorą zamek <strong>ValueLock</strong> tylko próbując: gdy jest zajęty, losują nową
liczbę i próbują od razu znowu, więc nie oddają procesora. Dwanaście wątków dzieli dwa
procesory, dlatego paski pisarzy mają przerwy: wtedy pisarz nie miał procesora.</p>
<p>Czytelnicy biorą zamek <strong>PrintLock</strong> po kolei: jeden trzyma go, wypisując
wartość, a reszta czeka. Wartości różnią się, bo pisarze zmieniają liczbę cały czas, także
między wierszami.</p>
<p>Ile kosztuje, a co daje zamek, pokazuje <code>lockdemo --experiment</code>: te same zmiany
czterema sposobami, z zamkiem i bez.</p>
</section>
)";

}  // namespace

std::string DemonstrationPage(const LockRecording& recording, const LockCounters& counters,
                              double seconds, const RunOrigin& origin, char separator) {
    std::string lines;
    for (const std::string& line : PrintedLines(recording)) {
        lines += line;
    }
    Html body = Markup("<h1>Sekcja krytyczna: co robiły zamki</h1>\n");
    body += DemonstrationFinding(recording, counters, seconds, separator);
    body += Fill(
        "<section>\n<h2>Sześć wierszy</h2>\n<pre><samp>{lines}</samp></pre>\n"
        "</section>\n",
        {{"lines", lines}});
    // The SVG goes through Html::Ready because it is markup already; as a plain string it would be
    // escaped and the page would show its source. The description after it puts the picture into
    // words.
    body += Fill(
        "<section>\n<h2>Kto miał zamki i kiedy</h2>\n<figure>\n{picture}</figure>\n</section>\n",
        {{"picture",
          InlineSvg(Html::Ready(LockTimelineSvg(recording)), "locks", "Kto miał zamki i kiedy",
                    "Sześć pasków pisarzy: ciemniej tam, gdzie robili więcej zmian pod "
                    "zamkiem ValueLock, czerwone znaki tam, gdzie ich próby się nie udały. "
                    "Sześć wierszy czytelników: jasno czekanie na PrintLock, ciemno jego "
                    "trzymanie i wypisana wartość; czytelnicy czekają na siebie po kolei.")}});
    body += LockTables(counters, separator);
    body += DemonstrationMeaning;
    body += MachineSection(origin);
    return HtmlPage("lockdemo: co robiły zamki", body);
}

namespace {

// A 6×6 table of writers, with its caption and the meaning of its rows and columns.
Html MatrixTable(const WriterMatrix& matrix, const std::string& caption, const std::string& rows,
                 const std::string& columns, Markup kind) {
    HtmlTable table(kind);
    table.Caption(caption);
    // The first heading is the corner cell, since each row starts with its own number: a 6 by 6
    // matrix has seven headings. The label "rows" tells what the first index of the matrix stands
    // for and "columns" the second, so swapping the two would turn the meaning of the table round
    // without changing a figure.
    std::vector<HtmlCell> headings{rows + " \\ " + columns};
    for (std::size_t c = 1; c <= matrix.size(); ++c) {
        headings.emplace_back(c);
    }
    table.Columns(headings);
    for (std::size_t r = 0; r < matrix.size(); ++r) {
        table.Row(r + 1, std::vector<HtmlCell>(matrix[r].begin(), matrix[r].end()));
    }
    return table.Done();
}

Html HoldingSection(const WayOutcome& way) {
    const Holding& lock = way.Lock;
    Html html = Fill(
        "<p>Zamek przeszedł do innego pisarza {handoffs} razy, a ten sam pisarz wziął go znowu "
        "{reacquired} razy.</p>\n",
        {{"handoffs", CountData("handoffs", lock.Handoffs)},
         {"reacquired", CountData("reacquired", lock.Reacquired)}});
    if (way.Way == Guard::TryEnter) {
        // The first index is the writer that tried, the second the one that held: row 2, column 5
        // counts attempts of writer 2 that failed while writer 5 had the lock.
        html += MatrixTable(lock.FailedWhileHeldBy, "Kto trzymał zamek, gdy próba się nie udała",
                            "próbujący", "trzymający", " class=\"held-by\"");
        // Polish needs another form after one: a count of 1 gives "1 próbie", while 0, 2 or 5 give
        // "0 próbach", "2 próbach" and "5 próbach".
        html += Fill(
            "<p>Trzymający to pisarz, który wziął zamek i podpisał się (numerem wzięcia i "
            "swoim) przed nieudaną próbą, a podpis był ten sam tuż po niej; albo pisarz, "
            "który wziął zamek zaraz po samym próbującym. Nie był znany przy {unknown}: wtedy "
            "zamek przeszedł w trakcie próby między innymi pisarzami i nie wiadomo, czyje "
            "trzymanie próba spotkała, albo nowy trzymający nie zdążył się jeszcze podpisać "
            "(próbujący widział swój podpis albo żaden). Pisarz, który wziął zamek przed "
            "chwilą, podpisuje się zaraz potem; próba, która trafi dokładnie w tę chwilę, "
            "liczy się poprzedniemu.</p>\n",
            {{"unknown", lock.FailedHolderUnknown == 1
                             ? std::string("1 próbie")
                             : std::to_string(lock.FailedHolderUnknown) + " próbach"}});
    }
    return html;
}

Html ExampleList(const LineageExample& example, std::size_t number, char separator) {
    Html steps;
    const std::vector<std::string> lines = ExampleSteps(example);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Texts and times come from two lists walked with one index. ExampleSteps therefore has to
        // give its lines in the order of example.Steps, and no more of them than there are steps;
        // otherwise a text would get another step's time or the index would run past the end.
        steps += Fill("<li><span class=\"at\">{at}</span> {step}</li>\n",
                      {{"at", StepTime(example.Steps[i], separator)}, {"step", lines[i]}});
    }
    // The class "race" is what the StepThrough script looks for; renaming it here alone would
    // leave the list without its button.
    return Fill(
        "<li><p>Zmiana pisarza {lost} ({change}), nadpisana zapisem pisarza {overwrite}:</p>\n"
        "<ol class=\"race\" id=\"race-{number}\">\n{steps}</ol></li>\n",
        {{"lost", example.Lost.Writer},
         {"change", SignedChange(example.Lost.Change)},
         {"overwrite", example.Overwrite.Writer},
         {"number", number},
         {"steps", steps}});
}

// Steps through each told race one step at a time; without it every step shows.
constexpr Markup StepThrough = R"js(<script>
document.querySelectorAll("ol.race").forEach(function (list) {
  var steps = list.querySelectorAll("li");
  var shown = steps.length;
  var button = document.createElement("button");
  button.type = "button";
  button.textContent = "Krok po kroku";
  button.addEventListener("click", function () {
    shown = shown >= steps.length ? 1 : shown + 1;
    steps.forEach(function (step, i) { step.hidden = i >= shown; });
    button.textContent = shown >= steps.length ? "Krok po kroku"
                                               : "Dalej (" + shown + " z " + steps.length + ")";
  });
  list.parentNode.insertBefore(button, list);
});
</script>
)js";

Html LineageSection(const WayOutcome& way, char separator) {
    const Lineage& lineage = way.Changes;
    Html html;
    const std::string covered = Duration(lineage.CoveredSeconds, separator);
    if (!lineage.Complete) {
        html += Fill(
            "<p>Rodowód zmian obejmuje pierwsze {covered} ({stores} zapisów): tyle "
            "zmieściła pamięć.</p>\n",
            {{"covered", covered}, {"stores", lineage.Stores}});
    }
    // With nothing lost, the sums, the matrix and the examples are all left out. What returns is
    // then the note on partial cover, or nothing at all for a complete lineage, which WaySection
    // can append without effect.
    if (lineage.Lost == 0) {
        return html;
    }
    // Where the lineage covers only the way's first part, so do its figures.
    html += Fill(
        "<p>Zmiany, które przepadły{until}: {lost}, te, których nie ma w rodowodzie {value}. "
        "Sumują się do {sum}, dokładnie tyle, ile {missing}.</p>\n",
        {{"until", lineage.Complete ? std::string() : " w pierwszych " + covered},
         {"lost", CountData("lineage-lost", lineage.Lost)},
         {"value", lineage.Complete ? "wartości końcowej" : "wartości po " + covered},
         {"sum", HtmlData("lost-sum", std::to_string(lineage.LostSum),
                          Decimal(static_cast<double>(lineage.LostSum), 0, '.'))},
         {"missing", lineage.Complete
                         ? "wartości końcowej brakuje do sumy zmian"
                         : "wartości po " + covered + " brakuje do sumy zmian do tej chwili"}});
    // The row is the writer whose change was lost, the column the writer whose store replaced it:
    // row 1, column 4 counts changes of writer 1 overwritten by writer 4.
    html += MatrixTable(lineage.OverwrittenBy, "Czyja zmiana przepadła, czyim zapisem",
                        "zmiana pisarza", "zapis pisarza", " class=\"overwritten-by\"");
    if (!lineage.Examples.empty()) {
        // Opens the list of examples that is closed after the loop, so both have to stay under the
        // same condition. The note on equal changes gets a space in front only when there is a
        // note.
        html += Fill(
            "<h4>Jak przepadały zmiany</h4>\n<p>Każdy przykład krok po kroku, w "
            "milisekundach od startu sposobu: dwaj pisarze odczytali liczbę, jeden zapisał, "
            "a drugi zapisał swoją wartość na jego zapisie.{same}</p>\n<ol class=\"examples\">\n",
            {{"same", SameChangesNote(way).empty() ? std::string() : " " + SameChangesNote(way)}});
        for (std::size_t i = 0; i < lineage.Examples.size(); ++i) {
            html += ExampleList(lineage.Examples[i], i + 1, separator);
        }
        html += Markup("</ol>\n");
    }
    return html;
}

Html WaysTable(const ExperimentOutcome& experiment, char separator) {
    HtmlTable table;
    table.Caption("Sposoby obok siebie");
    table.Columns({"sposób", "zmiany na ms", "utracone", "wartość końcowa − suma zmian",
                   "sprawiedliwość", "najdłuższa przerwa", "czas procesora"});
    for (const WayOutcome& way : experiment.Ways) {
        // With an incomplete lineage the lost count is followed by the time it covers, so that it
        // is not read as a figure for the whole way. A final value of 90 against a sum of 100
        // gives a difference of -10. A way without passes shows "brak zmian", because the fairness
        // formula would divide zero by zero.
        table.Row(GuardName(way.Way),
                  {Decimal(way.ChangesPerMillisecond(), 1, separator),
                   Fill("{lost}{covered}",
                        {{"lost", CountData("lost", way.LostChanges())},
                         {"covered", way.Changes.Complete
                                         ? std::string()
                                         : " w pierwszych " +
                                               Duration(way.Changes.CoveredSeconds, separator)}}),
                   Decimal(way.FinalValue - way.SumOfChanges(), 0, '.'),
                   way.Passes() == 0 ? "brak zmian" : Decimal(way.Fairness(), 3, separator),
                   Duration(LongestGap(way), separator), Duration(way.CpuSeconds, separator)},
                  Fill(" data-lock=\"{way}\"", {{"way", GuardName(way.Way)}}));
    }
    return table.Done();
}

Html WaySection(const WayOutcome& way, char separator) {
    HtmlTable table;
    table.Caption(std::string(GuardName(way.Way)) + ": co zrobił każdy pisarz");
    table.Columns({"pisarz", "zmiany", "nieudane próby", "najdłuższa przerwa"});
    for (std::size_t w = 0; w < way.Writers.size(); ++w) {
        const WriterOutcome& writer = way.Writers[w];
        table.Row(w + 1, {writer.Changes, writer.FailedAttempts,
                          Duration(writer.LongestGapSeconds, separator)});
    }
    Html html = Fill(
        "<h3>{way}</h3>\n<p>{lesson}.</p>\n{table}",
        {{"way", GuardName(way.Way)}, {"lesson", GuardLesson(way.Way)}, {"table", table.Done()}});
    if (way.TakesLock()) {
        html += HoldingSection(way);
    }
    return html + LineageSection(way, separator);
}

}  // namespace

std::string ExperimentPage(const ExperimentOutcome& experiment, const RunOrigin& origin,
                           char separator) {
    Html body = Markup("<h1>Cztery sposoby pilnowania wspólnej liczby</h1>\n");
    // The finding first: one sentence a way, then the evidence.
    Html findings;
    for (const WayOutcome& way : experiment.Ways) {
        // The full stop here, like the one after the lesson in WaySection, comes from the
        // template, so WayFinding and GuardLesson have to give their text without one. The
        // data-lock value is the same GuardName that marks the way's row in WaysTable.
        findings += Fill("<li data-lock=\"{lock}\">{finding}.</li>\n",
                         {{"lock", GuardName(way.Way)}, {"finding", WayFinding(way, separator)}});
    }
    body += Fill(
        "<section class=\"finding\" aria-label=\"Wynik\">\n<p>Sześciu pisarzy zmieniało "
        "wspólną liczbę, każdym sposobem przez {seconds}:</p>\n<ul class=\"ways\">\n"
        "{findings}</ul>\n</section>\n<section>\n<h2>Sposoby obok siebie</h2>\n{table}"
        "<p>{instruments}</p>\n</section>\n",
        {{"seconds", Duration(experiment.SecondsPerWay, separator)},
         {"findings", findings},
         {"table", WaysTable(experiment, separator)},
         {"instruments", InstrumentsNote()}});
    // The tabindex lets the figure take the focus, so that a picture wider than the screen can be
    // scrolled from the keyboard too.
    body += Fill(
        "<section>\n<h2>Zmiany pisarzy w czasie</h2>\n<figure class=\"wide\" tabindex=\"0\" "
        "aria-label=\"Zmiany pisarzy w czasie\">\n{picture}<figcaption>Fioletowa kreska nad "
        "paskiem: najdłuższy czas pisarza bez zmiany; czerwone pod paskiem: zmiany, które "
        "przepadły.<span class=\"scroll-hint\"> Obraz jest szerszy niż ekran: przewiń go w "
        "bok.</span></figcaption>\n</figure>\n</section>\n",
        {{"picture",
          InlineSvg(Html::Ready(ExperimentSvg(experiment, separator)), "ways",
                    "Cztery sposoby pilnowania wspólnej liczby",
                    "Dla każdego sposobu sześć pasków pisarzy: ciemniej tam, gdzie zmieniali "
                    "liczbę częściej; fioletowa kreska nad paskiem to najdłuższy czas bez "
                    "zmiany, czerwone pod paskiem to zmiany, które przepadły. Oś każdego "
                    "sposobu obejmuje cały czas, w którym działał.")}});
    // This section stays open through all the ways and is closed together with the fairness note,
    // which therefore belongs to it.
    body += Markup("<section>\n<h2>Co pokazuje każdy sposób</h2>\n");
    for (const WayOutcome& way : experiment.Ways) {
        body += WaySection(way, separator);
    }
    // Six writers with 10 changes each give 60² / (6·600) = 1; one writer with 60 and five with
    // none give 60² / (6·3600) = 1/6.
    body += Markup(
        "<p>Sprawiedliwość to wskaźnik Jaina zmian pisarzy, (Σx)² / (6·Σx²): 1, gdy każdy "
        "pisarz zrobił tyle samo, 1/6, gdy wszystko zrobił jeden.</p>\n</section>\n");
    body += MachineSection(origin);
    // The script goes in after the lists, since it runs as soon as the browser reads it and finds
    // only what is already on the page. It goes in once, hence the break: each further copy would
    // add another button to every list.
    for (const WayOutcome& way : experiment.Ways) {
        if (!way.Changes.Examples.empty()) {
            // With three steps all show at first; the first click leaves one and the label "Dalej
            // (1 z 3)", the second shows two, and the third shows all again with the first label
            // back.
            body += StepThrough;
            break;
        }
    }
    return HtmlPage("lockdemo: cztery sposoby pilnowania liczby", body);
}
