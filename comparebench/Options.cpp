#include "comparebench/Options.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <string_view>
#include <vector>

#include "benchmarks/Choices.h"
#include "commandline/CommandLine.h"

namespace {

const ProgramDescription Program{
    "comparebench",
    "Porównuje przebieg wielowątkowy (multibench) z jednowątkowym (solobench) na tych\n"
    "samych wyborach: kilka powtórzeń, mediany, przyspieszenie i obraz pracy wątków.",
    "  T1 T2 T3   wyrazy ciągu Fibonacciego: 15 25 35 40 45 46 47 48 50 (domyślnie 40)\n"
    "  S4 S5      rozmiary tablic: 50 60 70 90 100 150 200 300 450 (domyślnie 450)\n"
    "  --runs N          powtórzenia każdego przebiegu, 1 do 100 (domyślnie 5)\n"
    "  --timeline PLIK   obraz SVG zadań na procesorach\n"
    "  --trace PLIK      zapis w formacie Trace Event (Perfetto, chrome://tracing)\n"
    "  --json PLIK       wszystkie pomiary i wyniki dla skryptów\n"
    "Opcje także jako --runs=N; -- kończy opcje.\n",
    "[opcje] [T1 T2 T3 S4 S5]"};

std::string AllowedList(std::span<const std::int32_t> allowed) {
    std::string list;
    for (const std::int32_t value : allowed) {
        list += (list.empty() ? "" : " ") + std::to_string(value);
    }
    return list;
}

std::optional<long> WholeNumber(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

OptionsVerdict Refuse(const std::string& why) {
    return {std::nullopt, "comparebench: " + why + " (comparebench --help opisuje opcje)\n", 2,
            true};
}

}  // namespace

std::string ComparebenchHelp() {
    return HelpText(Program);
}

OptionsVerdict ReadOptions(int argc, const char* const* argv) {
    Options options;
    std::vector<std::string_view> choices;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        if (optionsEnded) {
            choices.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            return {std::nullopt, HelpText(Program), 0, false};
        }
        if (argument == "--version") {
            return {std::nullopt, VersionText(Program), 0, false};
        }
        // "--option=value" as well as "--option value".
        std::optional<std::string_view> value;
        if (argument.starts_with("--")) {
            if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
                value = argument.substr(equals + 1);
                argument = argument.substr(0, equals);
            }
        }
        if (argument == "--runs" || argument == "--timeline" || argument == "--trace" ||
            argument == "--json") {
            if (!value) {
                if (i + 1 >= argc) {
                    return Refuse(std::string(argument) + " wymaga wartości");
                }
                value = argv[++i];
            }
            if (argument == "--runs") {
                const std::optional<long> runs = WholeNumber(*value);
                if (!runs || *runs < 1 || *runs > 100) {
                    return Refuse("--runs przyjmuje liczbę od 1 do 100, nie \"" +
                                  std::string(*value) + "\"");
                }
                options.Runs = static_cast<int>(*runs);
            } else if (value->empty()) {
                return Refuse(std::string(argument) + " wymaga nazwy pliku");
            } else {
                (argument == "--timeline" ? options.TimelineFile
                 : argument == "--trace"  ? options.TraceFile
                                          : options.JsonFile) = std::string(*value);
            }
            continue;
        }
        if (argument.size() > 1 && argument.front() == '-') {
            return Refuse("nieznana opcja \"" + std::string(argv[i]) + "\"");
        }
        choices.push_back(argument);
    }
    // One file for two outputs would be written twice, the second over the first.
    const std::string* files[] = {&options.TimelineFile, &options.TraceFile, &options.JsonFile};
    for (std::size_t a = 0; a < 3; ++a) {
        for (std::size_t b = a + 1; b < 3; ++b) {
            if (!files[a]->empty() && *files[a] == *files[b]) {
                return Refuse("plik \"" + *files[a] + "\" podany dwa razy");
            }
        }
    }
    if (!choices.empty() && choices.size() != 5) {
        return Refuse("podaj pięć wartości (T1 T2 T3 S4 S5) albo żadnej, nie " +
                      std::to_string(choices.size()));
    }
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const bool term = i < 3;
        const std::span<const std::int32_t> allowed =
            term ? std::span<const std::int32_t>(TermChoices) : std::span(SizeChoices);
        const std::optional<long> value = WholeNumber(choices[i]);
        if (!value || std::find(allowed.begin(), allowed.end(), *value) == allowed.end()) {
            return Refuse(std::string(term ? "wyraz" : "rozmiar") + " \"" +
                          std::string(choices[i]) + "\" spoza listy: " + AllowedList(allowed));
        }
        if (term) {
            options.Terms[i] = static_cast<std::int32_t>(*value);
        } else {
            options.Sizes[i - 3] = static_cast<std::int32_t>(*value);
        }
    }
    return {options, {}, 0, false};
}
