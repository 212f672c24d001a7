#include "lockdemo/presenting/ReportPage.h"

#include <algorithm>
#include <array>

#include "commandline/CommandLine.h"
#include "commandline/ShellQuoting.h"
#include "lockdemo/demonstration/Readers.h"
#include "lockdemo/presenting/ExperimentSvg.h"
#include "lockdemo/presenting/ExperimentText.h"
#include "lockdemo/presenting/LineageText.h"
#include "lockdemo/presenting/Timeline.h"
#include "platform/MachineDescription.h"
#include "reporting/Html.h"
#include "reporting/NumberText.h"

namespace {

std::string Cell(const std::string& text) {
    return "<td>" + HtmlEscaped(text) + "</td>";
}

std::string Whole(std::uint64_t value) {
    return std::to_string(value);
}

std::string MachineSection(std::vector<std::string> command) {
    // The program by its name, not the path it was started from.
    if (!command.empty()) {
        command.front() = command.front().substr(command.front().find_last_of("/\\") + 1);
    }
    const CommandShell shell = ThisSystemsShell();
    const std::string processor = ProcessorName();
    return "<section>\n<h2>Maszyna i jak to powtórzyć</h2>\n<dl>\n<dt>procesor</dt><dd>" +
           HtmlEscaped(processor.empty() ? "nieznany" : processor) + "</dd>\n<dt>system</dt><dd>" +
           HtmlEscaped(SystemName()) + "</dd>\n<dt>program</dt><dd>lockdemo " +
           HtmlEscaped(ProgramVersion()) + "</dd>\n<dt>data (UTC)</dt><dd>" +
           HtmlEscaped(UtcNowIso8601()) + "</dd>\n</dl>\n<p>Polecenie, które to powtórzy (" +
           ShellName(shell) + "):</p>\n<pre><code>" + HtmlEscaped(ShellCommand(command, shell)) +
           "</code></pre>\n</section>\n";
}

}  // namespace

std::string DemonstrationPage(const LockRecording& recording, const LockCounters& counters,
                              double seconds, const std::vector<std::string>& command,
                              char separator) {
    std::uint64_t changes = 0;
    std::uint64_t failed = 0;
    for (const WriterCounts& writer : counters.Writers) {
        changes += writer.Passes.load();
        failed += writer.FailedAttempts.load();
    }
    // The six lines in the order the readers printed them.
    std::array<const ReaderRecord*, 6> printed{};
    for (std::size_t r = 0; r < 6; ++r) {
        printed[r] = &recording.Readers[r];
    }
    std::sort(printed.begin(), printed.end(),
              [](const ReaderRecord* a, const ReaderRecord* b) { return a->Got < b->Got; });

    std::string body = "<h1>Sekcja krytyczna: co robiły zamki</h1>\n";
    body +=
        "<section class=\"finding\" aria-label=\"Wynik\">\n<p>Sześciu pisarzy zmieniło "
        "wspólną liczbę <span class=\"big\"><data class=\"changes\" value=\"" +
        Whole(changes) + "\">" + Whole(changes) +
        "</data> razy</span>, a ich próby wejścia do zamka nie udały się <data "
        "class=\"failed\" value=\"" +
        Whole(failed) + "\">" + Whole(failed) +
        "</data> razy. Sześciu czytelników wypisało ją po kolei, każdy pod drugim zamkiem, w " +
        HtmlEscaped(Duration(seconds, separator)) + ".</p>\n";
    if (recording.Truncated()) {
        body +=
            "<p class=\"warning\" data-kind=\"recordingCut\"><strong>Uwaga:</strong> zapis "
            "pisarzy urwany po " +
            HtmlEscaped(Duration(RecordingReach, separator)) +
            ": późniejsze zmiany liczy tabela, obraz ich nie pokazuje.</p>\n";
    }
    body += "</section>\n<section>\n<h2>Sześć wierszy</h2>\n<pre><samp>";
    for (const ReaderRecord* reader : printed) {
        std::string line = ReaderLine(reader->Number, reader->Value);
        line.erase(0, line.find_first_not_of('\n'));
        body += HtmlEscaped(line);
    }
    body += "</samp></pre>\n</section>\n";
    body += "<section>\n<h2>Kto miał zamki i kiedy</h2>\n<figure>\n" +
            InlineSvg(LockTimelineSvg(recording), "locks", "Kto miał zamki i kiedy",
                      "Sześć pasków pisarzy: ciemniej tam, gdzie robili więcej zmian pod "
                      "zamkiem ValueLock, czerwone znaki tam, gdzie ich próby się nie udały. "
                      "Sześć wierszy czytelników: jasno czekanie na PrintLock, ciemno jego "
                      "trzymanie i wypisana wartość; czytelnicy czekają na siebie po kolei.") +
            "</figure>\n</section>\n";
    body +=
        "<section>\n<h2>Statystyka zamków</h2>\n<div class=\"table\"><table>\n<caption>Pisarze "
        "do końca pokazu</caption>\n<thead><tr><th scope=\"col\">pisarz</th><th "
        "scope=\"col\">zmiany</th><th scope=\"col\">nieudane próby</th></tr></thead>\n<tbody>\n";
    for (std::size_t w = 0; w < counters.Writers.size(); ++w) {
        body += "<tr><th scope=\"row\">" + std::to_string(w + 1) + "</th>" +
                Cell(Whole(counters.Writers[w].Passes.load())) +
                Cell(Whole(counters.Writers[w].FailedAttempts.load())) + "</tr>\n";
    }
    body +=
        "</tbody></table></div>\n<div class=\"table\"><table>\n<caption>Czytelnicy</caption>\n"
        "<thead><tr><th scope=\"col\">czytelnik</th><th scope=\"col\">czekał na "
        "PrintLock</th></tr></thead>\n<tbody>\n";
    for (const CountingReader& reader : counters.Readers) {
        body += "<tr><th scope=\"row\">" + std::to_string(reader.Number) + "</th>" +
                Cell(Duration(reader.WaitedSeconds, separator)) + "</tr>\n";
    }
    body += "</tbody></table></div>\n</section>\n";
    body += R"(<section>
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
    body += MachineSection(command);
    return HtmlPage("lockdemo: co robiły zamki", body);
}

namespace {

// A 6×6 table of writers, with its caption and the meaning of its rows and columns.
std::string MatrixTable(const WriterMatrix& matrix, const std::string& caption,
                        const std::string& rows, const std::string& columns,
                        const std::string& kind) {
    std::string html = "<div class=\"table\"><table class=\"" + kind + "\">\n<caption>" +
                       HtmlEscaped(caption) + "</caption>\n<thead><tr><th scope=\"col\">" +
                       HtmlEscaped(rows) + " \\ " + HtmlEscaped(columns) + "</th>";
    for (std::size_t c = 1; c <= matrix.size(); ++c) {
        html += "<th scope=\"col\">" + std::to_string(c) + "</th>";
    }
    html += "</tr></thead>\n<tbody>\n";
    for (std::size_t r = 0; r < matrix.size(); ++r) {
        html += "<tr><th scope=\"row\">" + std::to_string(r + 1) + "</th>";
        for (const std::uint64_t count : matrix[r]) {
            html += Cell(Whole(count));
        }
        html += "</tr>\n";
    }
    return html + "</tbody></table></div>\n";
}

std::string HoldingSection(const WayOutcome& way) {
    const Holding& lock = way.Lock;
    std::string html = "<p>Zamek przeszedł do innego pisarza <data class=\"handoffs\" value=\"" +
                       std::to_string(lock.Handoffs) + "\">" + Whole(lock.Handoffs) +
                       "</data> razy, a ten sam pisarz wziął go znowu <data class=\"reacquired\" "
                       "value=\"" +
                       std::to_string(lock.Reacquired) + "\">" + Whole(lock.Reacquired) +
                       "</data> razy.</p>\n";
    if (way.Way == Guard::TryEnter) {
        html += MatrixTable(lock.FailedWhileHeldBy, "Kto trzymał zamek, gdy próba się nie udała",
                            "próbujący", "trzymający", "held-by");
        html +=
            "<p>Trzymający to pisarz, który wziął zamek i podpisał się (numerem wzięcia i "
            "swoim) przed nieudaną próbą, a podpis był ten sam tuż po niej; albo pisarz, "
            "który wziął zamek zaraz po samym próbującym. Nie był znany przy " +
            (lock.FailedHolderUnknown == 1 ? std::string("1 próbie")
                                           : Whole(lock.FailedHolderUnknown) + " próbach") +
            ": wtedy zamek przeszedł w trakcie próby między innymi pisarzami i nie "
            "wiadomo, czyje trzymanie próba spotkała, albo nowy trzymający nie zdążył się "
            "jeszcze podpisać (próbujący widział swój podpis albo żaden). Pisarz, który wziął "
            "zamek przed "
            "chwilą, podpisuje się zaraz potem; próba, która trafi dokładnie w tę chwilę, "
            "liczy się poprzedniemu.</p>\n";
    }
    return html;
}

std::string ExampleList(const LineageExample& example, std::size_t number, char separator) {
    std::string html = "<li><p>Zmiana pisarza " + std::to_string(example.Lost.Writer) + " (" +
                       HtmlEscaped(SignedChange(example.Lost.Change)) +
                       "), nadpisana zapisem pisarza " + std::to_string(example.Overwrite.Writer) +
                       ":</p>\n<ol class=\"race\" "
                       "id=\"race-" +
                       std::to_string(number) + "\">\n";
    const std::vector<std::string> lines = ExampleSteps(example);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        html += "<li><span class=\"at\">" + HtmlEscaped(StepTime(example.Steps[i], separator)) +
                "</span> " + HtmlEscaped(lines[i]) + "</li>\n";
    }
    return html + "</ol></li>\n";
}

// Steps through each told race one step at a time; without it every step shows.
constexpr const char* StepThrough = R"js(<script>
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

std::string LineageSection(const WayOutcome& way, char separator) {
    const Lineage& lineage = way.Changes;
    std::string html;
    if (!lineage.Complete) {
        html += "<p>Rodowód zmian obejmuje pierwsze " +
                HtmlEscaped(Duration(lineage.CoveredSeconds, separator)) + " (" +
                Whole(lineage.Stores) + " zapisów): tyle zmieściła pamięć.</p>\n";
    }
    if (lineage.Lost == 0) {
        return html;
    }
    // Where the lineage covers only the way's first part, so do its figures.
    const std::string until = HtmlEscaped(Duration(lineage.CoveredSeconds, separator));
    html += "<p>Zmiany, które przepadły" +
            std::string(lineage.Complete ? "" : " w pierwszych " + until) +
            ": <data class=\"lineage-lost\" value=\"" + std::to_string(lineage.Lost) + "\">" +
            Whole(lineage.Lost) + "</data>, te, których nie ma w rodowodzie " +
            (lineage.Complete ? "wartości końcowej" : "wartości po " + until) +
            ". Sumują się do <data class=\"lost-sum\" value=\"" + std::to_string(lineage.LostSum) +
            "\">" + HtmlEscaped(Decimal(static_cast<double>(lineage.LostSum), 0, '.')) +
            "</data>, dokładnie tyle, ile " +
            (lineage.Complete ? "wartości końcowej brakuje do sumy zmian"
                              : "wartości po " + until + " brakuje do sumy zmian do tej chwili") +
            ".</p>\n";
    html += MatrixTable(lineage.OverwrittenBy, "Czyja zmiana przepadła, czyim zapisem",
                        "zmiana pisarza", "zapis pisarza", "overwritten-by");
    if (!lineage.Examples.empty()) {
        html +=
            "<h4>Jak przepadały zmiany</h4>\n<p>Każdy przykład krok po kroku, w "
            "milisekundach od startu sposobu: dwaj pisarze odczytali liczbę, jeden zapisał, "
            "a drugi zapisał swoją wartość na jego zapisie.</p>\n<ol class=\"examples\">\n";
        for (std::size_t i = 0; i < lineage.Examples.size(); ++i) {
            html += ExampleList(lineage.Examples[i], i + 1, separator);
        }
        html += "</ol>\n";
    }
    return html;
}

}  // namespace

std::string ExperimentPage(const ExperimentOutcome& experiment,
                           const std::vector<std::string>& command, char separator) {
    std::string body = "<h1>Cztery sposoby pilnowania wspólnej liczby</h1>\n";
    body +=
        "<section class=\"finding\" aria-label=\"Wynik\">\n<p>Sześciu pisarzy, każdym "
        "sposobem przez " +
        HtmlEscaped(Duration(experiment.SecondsPerWay, separator)) + ".</p>\n<p>" +
        HtmlEscaped(InstrumentsNote()) + "</p>\n";
    body +=
        "<div class=\"table\"><table>\n<caption>Sposoby obok siebie</caption>\n<thead><tr><th "
        "scope=\"col\">sposób</th><th scope=\"col\">zmiany na ms</th><th "
        "scope=\"col\">utracone</th><th scope=\"col\">wartość końcowa − suma zmian</th><th "
        "scope=\"col\">sprawiedliwość</th><th scope=\"col\">najdłuższa przerwa</th><th "
        "scope=\"col\">czas procesora</th></tr></thead>\n<tbody>\n";
    for (const WayOutcome& way : experiment.Ways) {
        double longest = 0;
        for (const WriterOutcome& writer : way.Writers) {
            longest = std::max(longest, writer.LongestGapSeconds);
        }
        body += "<tr data-lock=\"" + std::string(GuardName(way.Way)) + "\"><th scope=\"row\">" +
                GuardName(way.Way) + "</th>" +
                Cell(Decimal(way.ChangesPerMillisecond(), 1, separator)) +
                "<td><data class=\"lost\" value=\"" + std::to_string(way.LostChanges()) + "\">" +
                std::to_string(way.LostChanges()) + "</data>" +
                (way.Changes.Complete
                     ? std::string()
                     : " w pierwszych " +
                           HtmlEscaped(Duration(way.Changes.CoveredSeconds, separator))) +
                "</td>" + Cell(Decimal(way.FinalValue - way.SumOfChanges(), 0, '.')) +
                Cell(way.Passes() == 0 ? "brak zmian" : Decimal(way.Fairness(), 3, separator)) +
                Cell(Duration(longest, separator)) + Cell(Duration(way.CpuSeconds, separator)) +
                "</tr>\n";
    }
    body += "</tbody></table></div>\n</section>\n";
    body += "<section>\n<h2>Zmiany pisarzy w czasie</h2>\n<figure>\n" +
            InlineSvg(ExperimentSvg(experiment, separator), "ways",
                      "Cztery sposoby pilnowania wspólnej liczby",
                      "Dla każdego sposobu sześć pasków pisarzy: ciemniej tam, gdzie zmieniali "
                      "liczbę częściej; czerwona kreska nad paskiem to najdłuższy czas bez zmiany, "
                      "czerwone pod paskiem to zmiany, które przepadły. Oś każdego sposobu "
                      "obejmuje cały czas, w którym działał.") +
            "</figure>\n</section>\n";
    body += "<section>\n<h2>Co pokazuje każdy sposób</h2>\n";
    for (const WayOutcome& way : experiment.Ways) {
        body += "<h3>" + std::string(GuardName(way.Way)) + "</h3>\n<p>" +
                HtmlEscaped(GuardLesson(way.Way)) +
                ".</p>\n<div class=\"table\"><table>\n"
                "<thead><tr><th scope=\"col\">pisarz</th><th scope=\"col\">zmiany</th><th "
                "scope=\"col\">nieudane próby</th><th scope=\"col\">najdłuższa "
                "przerwa</th></tr></thead>\n<tbody>\n";
        for (std::size_t w = 0; w < way.Writers.size(); ++w) {
            const WriterOutcome& writer = way.Writers[w];
            body += "<tr><th scope=\"row\">" + std::to_string(w + 1) + "</th>" +
                    Cell(Whole(writer.Changes)) + Cell(Whole(writer.FailedAttempts)) +
                    Cell(Duration(writer.LongestGapSeconds, separator)) + "</tr>\n";
        }
        body += "</tbody></table></div>\n";
        if (way.TakesLock()) {
            body += HoldingSection(way);
        }
        body += LineageSection(way, separator);
    }
    body +=
        "<p>Sprawiedliwość to wskaźnik Jaina zmian pisarzy, (Σx)² / (6·Σx²): 1, gdy każdy "
        "pisarz zrobił tyle samo, 1/6, gdy wszystko zrobił jeden.</p>\n</section>\n";
    body += MachineSection(command);
    for (const WayOutcome& way : experiment.Ways) {
        if (!way.Changes.Examples.empty()) {
            body += StepThrough;
            break;
        }
    }
    return HtmlPage("lockdemo: cztery sposoby pilnowania liczby", body);
}
