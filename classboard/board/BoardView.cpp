#include "classboard/board/BoardView.h"

#include <algorithm>
#include <array>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "classboard/board/PageParts.h"
#include "comparebench/ClassChart.h"
#include "comparebench/Guess.h"
#include "comparebench/ReportPage.h"
#include "reporting/Html.h"
#include "reporting/NumberText.h"

namespace {

double MedianOf(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::vector<NamedRun> ComparebenchRuns(const std::vector<BoardRun>& runs) {
    std::vector<NamedRun> named;
    for (const BoardRun& run : runs) {
        if (const auto* saved = std::get_if<SavedRun>(&run.Run)) {
            named.push_back({run.Name, *saved});
        }
    }
    return named;
}

// The guesses and the measured speedups counted in the same ranges, two bars a range.
std::string DistributionSvg(const std::vector<NamedRun>& runs, char separator) {
    struct Range {
        double Below;
        std::string Label;
    };
    const std::array<Range, 7> ranges{{{1, "poniżej 1×"},
                                       {1.5, "1 – 1,5×"},
                                       {2, "1,5 – 2×"},
                                       {3, "2 – 3×"},
                                       {4, "3 – 4×"},
                                       {5, "4 – 5×"},
                                       {1e300, "5× i więcej"}}};
    std::array<int, 7> guesses{};
    std::array<int, 7> measured{};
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
        ++measured[rangeOf(named.Run.Shown.Speedup)];
    }
    const int most = std::max(1, std::max(*std::max_element(guesses.begin(), guesses.end()),
                                          *std::max_element(measured.begin(), measured.end())));
    constexpr int Width = 960;
    constexpr int Height = 340;
    constexpr int Top = 50;
    constexpr int Bottom = 280;
    constexpr int Left = 40;
    const int slot = (Width - 2 * Left) / static_cast<int>(ranges.size());
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
                      std::to_string(Width) + " " + std::to_string(Height) +
                      "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"18\">\n"
                      "<rect x=\"60\" y=\"12\" width=\"20\" height=\"20\" fill=\"#1f5fa8\"/>"
                      "<text x=\"88\" y=\"28\" fill=\"#1a1a1a\">zgadywania</text>"
                      "<rect x=\"260\" y=\"12\" width=\"20\" height=\"20\" fill=\"#d97a00\"/>"
                      "<text x=\"288\" y=\"28\" fill=\"#1a1a1a\">zmierzone</text>\n";
    for (std::size_t i = 0; i < ranges.size(); ++i) {
        const int x = Left + static_cast<int>(i) * slot;
        const auto bar = [&](int count, int offset, const char* colour) {
            const int height = (Bottom - Top) * count / most;
            return "<rect x=\"" + std::to_string(x + offset) + "\" y=\"" +
                   std::to_string(Bottom - height) + "\" width=\"" + std::to_string(slot / 2 - 8) +
                   "\" height=\"" + std::to_string(height) + "\" fill=\"" + colour +
                   "\"/><text x=\"" + std::to_string(x + offset + (slot / 2 - 8) / 2) + "\" y=\"" +
                   std::to_string(Bottom - height - 6) +
                   "\" text-anchor=\"middle\" fill=\"#1a1a1a\">" + std::to_string(count) +
                   "</text>\n";
        };
        svg += bar(guesses[i], 6, "#1f5fa8") + bar(measured[i], slot / 2, "#d97a00");
        svg += "<text x=\"" + std::to_string(x + slot / 2) + "\" y=\"" +
               std::to_string(Bottom + 28) + "\" text-anchor=\"middle\" fill=\"#1a1a1a\">" +
               HtmlEscaped(ranges[i].Label) + "</text>\n";
    }
    svg += "<line x1=\"" + std::to_string(Left) + "\" y1=\"" + std::to_string(Bottom) + "\" x2=\"" +
           std::to_string(Width - Left) + "\" y2=\"" + std::to_string(Bottom) +
           "\" stroke=\"#555555\"/>\n</svg>\n";
    (void)separator;
    return svg;
}

std::string GuessTable(const std::vector<NamedRun>& runs, char separator) {
    std::string html =
        "<div class=\"table\"><table class=\"class guesses\">\n<caption>Każda maszyna: co "
        "zgadywała i co zmierzyła</caption>\n<thead><tr><th scope=\"col\">maszyna</th><th "
        "scope=\"col\">zgadywanie</th><th scope=\"col\">zmierzone przyspieszenie</th><th "
        "scope=\"col\">procesory</th><th scope=\"col\">granica</th></tr></thead>\n<tbody>\n";
    for (const NamedRun& named : runs) {
        const Figures& figures = named.Run.Shown;
        html += "<tr><th scope=\"row\">" + HtmlEscaped(named.File) + "</th><td>" +
                (figures.Guess ? Times(*figures.Guess, separator) : std::string("—")) +
                "</td><td>" + Decimal(figures.Speedup, 2, separator) + "×</td><td>" +
                std::to_string(figures.Processors) + "</td><td>" +
                Decimal(figures.Bound, 2, separator) + "×</td></tr>\n";
    }
    return html + "</tbody></table></div>\n";
}

std::string ExperimentTable(const std::vector<BoardRun>& runs, char separator) {
    std::string head;
    std::string rows;
    bool first = true;
    for (const BoardRun& run : runs) {
        const auto* experiment = std::get_if<ExperimentRun>(&run.Run);
        if (experiment == nullptr) {
            continue;
        }
        if (first) {
            for (const ExperimentWay& way : experiment->Ways) {
                head += "<th scope=\"col\">" + way.Lock + ": utracone</th><th scope=\"col\">" +
                        way.Lock + ": zmian/ms</th>";
            }
            first = false;
        }
        rows += "<tr><th scope=\"row\">" + HtmlEscaped(run.Name) + "</th>";
        for (const ExperimentWay& way : experiment->Ways) {
            rows += std::string(way.Lost > 0 ? "<td class=\"over-bound\">" : "<td>") +
                    std::to_string(way.Lost) + "</td><td>" +
                    Decimal(way.ChangesPerMillisecond, 0, separator) + "</td>";
        }
        rows += "</tr>\n";
    }
    if (rows.empty()) {
        return {};
    }
    return "<section>\n<h2>Eksperymenty lockdemo</h2>\n<div class=\"table\"><table "
           "class=\"class experiments\">\n<caption>Każda maszyna: zmiany utracone i zmiany na "
           "milisekundę każdym sposobem</caption>\n<thead><tr><th scope=\"col\">maszyna</th>" +
           head + "</tr></thead>\n<tbody>\n" + rows + "</tbody></table></div>\n</section>\n";
}

}  // namespace

std::vector<BoardRun> ReadBoardRuns(const std::vector<StoredRun>& stored) {
    std::vector<BoardRun> runs;
    for (const StoredRun& run : stored) {
        if (run.Kind == "lockdemo") {
            const nlohmann::json parsed = nlohmann::json::parse(run.Json, nullptr, false);
            auto read = ReadExperimentRun(parsed);
            if (auto* experiment = std::get_if<ExperimentRun>(&read)) {
                runs.push_back({run.Id, run.Name, std::move(*experiment)});
            }
        } else {
            auto read = ReadSavedRun(run.Json);
            if (auto* saved = std::get_if<SavedRun>(&read)) {
                runs.push_back({run.Id, run.Name, std::move(*saved)});
            }
        }
    }
    return runs;
}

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
    std::map<int, std::vector<double>> byProcessors;
    for (const NamedRun& run : named) {
        byProcessors[run.Run.Shown.Processors].push_back(run.Run.Shown.Speedup);
    }
    if (byProcessors.size() > 1) {
        std::string sentence =
            "Maszyny różni najbardziej liczba procesorów: przyspieszenie (mediana) ";
        bool first = true;
        for (const auto& [processors, speedups] : byProcessors) {
            sentence += std::string(first ? "" : ", ") + OnProcessors(processors) + " " +
                        Decimal(MedianOf(speedups), 2, separator) + "×";
            first = false;
        }
        return sentence + ".";
    }
    if (named.size() == 1) {
        return "Na razie jedna maszyna (" + named[0].File +
               "): " + Decimal(named[0].Run.Shown.Speedup, 2, separator) + "× " +
               OnProcessors(named[0].Run.Shown.Processors) + ".";
    }
    const auto [slowest, fastest] =
        std::minmax_element(named.begin(), named.end(), [](const NamedRun& a, const NamedRun& b) {
            return a.Run.Shown.Speedup < b.Run.Shown.Speedup;
        });
    return "Wszystkie maszyny miały po " + std::to_string(byProcessors.begin()->first) +
           " proc., a przyspieszenia sięgają od " +
           Decimal(slowest->Run.Shown.Speedup, 2, separator) + "× (" + slowest->File + ") do " +
           Decimal(fastest->Run.Shown.Speedup, 2, separator) + "× (" + fastest->File +
           "): różni je to, co poza samą pracą wątków (tabela klasy "
           "mówi, w której części).";
}

std::string RevealedHtml(const std::vector<BoardRun>& runs, char separator) {
    const std::vector<NamedRun> named = ComparebenchRuns(runs);
    std::string html;
    if (!named.empty()) {
        std::vector<double> guesses;
        std::vector<double> speedups;
        for (const NamedRun& run : named) {
            if (run.Run.Shown.Guess) {
                guesses.push_back(*run.Run.Shown.Guess);
            }
            speedups.push_back(run.Run.Shown.Speedup);
        }
        html +=
            "<section class=\"finding\" aria-label=\"Najważniejsze\">\n<p>" +
            HtmlEscaped(MainDifferenceSentence(runs, separator)) +
            "</p>\n<p>Zmierzone "
            "przyspieszenie (mediana klasy): <span class=\"big\">" +
            Decimal(MedianOf(speedups), 2, separator) + "×</span>" +
            (guesses.empty() ? std::string()
                             : "; zgadywania (mediana): <span class=\"big\">" +
                                   Times(MedianOf(guesses), separator) + "</span>") +
            ".</p>\n</section>\n<section>\n<h2>Zgadywania i pomiary</h2>\n<figure>\n" +
            InlineSvg(DistributionSvg(named, separator), "guesses", "Zgadywania i pomiary klasy",
                      "Ile maszyn zgadło, a ile zmierzyło przyspieszenie w każdym "
                      "przedziale.") +
            "\n<figcaption>Niebieskie: ile maszyn tyle zgadło; pomarańczowe: ile tyle "
            "zmierzyło.</figcaption>\n</figure>\n" +
            GuessTable(named, separator) +
            "</section>\n<section>\n<h2>Klasa: "
            "przyspieszenie każdej maszyny</h2>\n";
        // A class of ClassSize or more gets the chart within --compare's own page.
        if (named.size() < ClassSize) {
            html += "<figure>\n" +
                    InlineSvg(ClassChartSvg(named, separator), "class",
                              "Klasa: przyspieszenie wobec liczby procesorów",
                              "Punkt na maszynę: zmierzone przyspieszenie z przedziałem jego "
                              "pewności, przy liczbie procesorów, których przebieg mógł użyć; "
                              "pozioma kreska to granica tej maszyny.") +
                    "\n<figcaption>Każda maszyna klasy: przyspieszenie, jego przedział i "
                    "granica.</figcaption>\n</figure>\n";
        }
        html += PageBody(ComparedRunsPage(named, separator)) + "</section>\n";
    }
    html += ExperimentTable(runs, separator);
    if (html.empty()) {
        html = "<p>Nie ma jeszcze żadnego przebiegu.</p>\n";
    }
    return html;
}
