/*
 * Turns the command line into one verdict: options to run with, or a text and an exit code to end
 * with. ReadOptions first lets ReadArguments walk argv once, checking each option's value by
 * itself and gathering the plain words unjudged. Only then are the rules between options applied,
 * because what the plain words mean (five choices, files to compare, one file to send) depends on
 * options that may come after them. Each step hands back a verdict to stop with, or nothing to go
 * on.
 */
#include "comparebench/Options.h"

#include <algorithm>
#include <charconv>
#include <span>
#include <string_view>
#include <vector>

#include "benchmarks/Choices.h"
#include "commandline/CommandLine.h"
#include "reporting/TerminalText.h"

namespace {

// The limits and defaults quoted here are plain text, tied to nothing: a change to the range of
// --runs or --guess, to the choice lists or to the defaults in Options has to be repeated here by
// hand.
const ProgramDescription Program{
    "comparebench",
    "Porównuje przebieg wielowątkowy (multibench) z jednowątkowym (solobench) na tych\n"
    "samych wyborach: kilka powtórzeń, mediany, przyspieszenie i obraz pracy wątków.",
    "  T1 T2 T3   wyrazy ciągu Fibonacciego: 15 25 35 40 45 46 47 48 50 (domyślnie 40)\n"
    "  S4 S5      rozmiary tablic: 50 60 70 90 100 150 200 300 450 (domyślnie 450)\n"
    "  --runs N          powtórzenia każdego przebiegu, 1 do 100 (domyślnie 6)\n"
    "  --timeline PLIK   obraz SVG zadań na procesorach\n"
    "  --trace PLIK      zapis w formacie Trace Event (Perfetto, chrome://tracing)\n"
    "  --json PLIK       wszystkie pomiary i wyniki dla skryptów\n"
    "  --processors LISTA  zmierz też przebieg wątkowy na tylu procesorach, np. 1,2 albo 1-2\n"
    "  --scaling PLIK    obraz SVG: co dałoby więcej procesorów, trzy modele i pomiary\n"
    "  --report PLIK     strona HTML ze wszystkimi liczbami i obrazami\n"
    "  --open            otwiera stronę w przeglądarce (bez --report: porownanie.html\n"
    "                    w folderze użytkownika)\n"
    "  --guess X         zgadnij najpierw, ile razy szybciej będzie (0 < X ≤ 1000)\n"
    "  --ask-guess       zapytaj o to zgadywanie przed pomiarem (Enter pomija)\n"
    "  --compare A.json B.json ...  bez pomiarów: zapisane przebiegi (--json) obok siebie,\n"
    "                    różnice zadanie po zadaniu; z --json PLIK także dla skryptów\n"
    "  --send ADRES/KOD  wyślij przebieg na tablicę klasy, np. 192.168.1.20:8642/K7MQ2XPA\n"
    "                    (kopia zostaje w ~/Watki/ albo w pliku --json)\n"
    "  --send ADRES/KOD PLIK.json  bez pomiarów: wyślij zapisany przebieg ponownie\n"
    "                    (comparebench albo lockdemo --experiment)\n"
    "  --name NAZWA      nazwa tego komputera na tablicy, do 40 znaków (domyślnie jego\n"
    "                    nazwa w sieci)\n"
    "  --ask-class       zapytaj o adres tablicy klasy przed pomiarem (Enter pomija)\n"
    "Opcje także jako --runs=N; -- kończy opcje.\n",
    "[opcje] [T1 T2 T3 S4 S5]"};

std::string AllowedList(std::span<const std::int32_t> allowed) {
    std::string list;
    for (const std::int32_t value : allowed) {
        list += (list.empty() ? "" : " ") + std::to_string(value);
    }
    return list;
}

// The whole text has to be the number: "12x" stops before the end and is refused, as are an empty
// text, a leading space or plus, and a value too large for long. A minus is accepted, so callers
// check the range themselves.
std::optional<long> WholeNumber(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Ends the program with code 2. The reason passes through TerminalSafe because it often quotes an
// argument just as it was typed.
OptionsVerdict Refuse(const std::string& why) {
    return {std::nullopt,
            "comparebench: " + TerminalSafe(why) + " (comparebench --help opisuje opcje)\n", 2,
            true};
}

// "1,2", "1-4", "1,3-4": counts from 1 to `most`, ascending, each once.
std::optional<std::vector<int>> ProcessorList(std::string_view text, int most) {
    // Takes one item off the front of the text per turn. "1,3-4" gives 1 and then 3 to 4, so 1, 3,
    // 4; an empty text never enters the loop and is refused at the end.
    std::vector<int> counts;
    while (!text.empty()) {
        const std::size_t comma = text.find(',');
        const std::string_view item = text.substr(0, comma);
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        const std::size_t dash = item.find('-');
        const std::optional<long> first = WholeNumber(item.substr(0, dash));
        // A single number is a range of one. With a dash, an empty side is no number, so "-3" and
        // "2-" are both refused.
        const std::optional<long> last =
            dash == std::string_view::npos ? first : WholeNumber(item.substr(dash + 1));
        // Checked before the range is expanded, so "1-999999999" is refused without filling the
        // list, and each count fits an int.
        if (!first || !last || *first < 1 || *last < *first || *last > most) {
            return std::nullopt;
        }
        for (long count = *first; count <= *last; ++count) {
            counts.push_back(static_cast<int>(count));
        }
        // After "1," nothing is left to read, so the loop would end as if the list were complete;
        // the comma just seen gives it away.
        if (comma != std::string_view::npos && text.empty()) {
            return std::nullopt;  // a trailing comma
        }
    }
    // Sorting comes first because unique drops only neighbouring repeats: "2,1-2" is gathered as
    // 2, 1, 2, sorted to 1, 2, 2 and cut to 1, 2.
    std::sort(counts.begin(), counts.end());
    counts.erase(std::unique(counts.begin(), counts.end()), counts.end());
    if (counts.empty()) {
        return std::nullopt;
    }
    return counts;
}

}  // namespace

std::optional<double> GuessFrom(std::string_view text) {
    std::string written(text);
    // from_chars knows only the full stop, whatever the locale, so "1,5" is read as "1.5". A
    // second separator stops the reading early and the guess is refused.
    std::replace(written.begin(), written.end(), ',', '.');
    double value = 0;
    const auto [end, error] =
        std::from_chars(written.data(), written.data() + written.size(), value);
    // The range is written as a negated "inside" test so that NaN, which from_chars can read and
    // for which every comparison is false, is refused too.
    if (written.empty() || error != std::errc() || end != written.data() + written.size() ||
        !(value > 0 && value <= 1000)) {
        return std::nullopt;
    }
    return value;
}

std::string ComparebenchHelp() {
    return HelpText(Program);
}

namespace {

// The options followed by a value. A name added here needs its own branch in TakeValue, where a
// name that no test matches is taken for --scaling.
bool IsValueOption(std::string_view argument) {
    return argument == "--runs" || argument == "--timeline" || argument == "--trace" ||
           argument == "--json" || argument == "--scaling" || argument == "--processors" ||
           argument == "--report" || argument == "--guess" || argument == "--send" ||
           argument == "--name";
}

// The value of one option taken into the options; a refusal when it is not one.
std::optional<OptionsVerdict> TakeValue(std::string_view option, std::string_view value,
                                        int processorsAvailable, Options& options,
                                        bool& runsGiven) {
    if (option == "--runs") {
        const std::optional<long> runs = WholeNumber(value);
        if (!runs || *runs < 1 || *runs > 100) {
            return Refuse("--runs przyjmuje liczbę od 1 do 100, nie \"" + std::string(value) +
                          "\"");
        }
        options.Runs = static_cast<int>(*runs);
        // Runs holds 6 by default, so its value can't tell "--runs 6" from no --runs at all. The
        // modes that measure nothing need to know, to refuse it.
        runsGiven = true;
    } else if (option == "--processors") {
        // The upper end is what this process may use, not a fixed number: with 4 available, "1-4"
        // passes and "1-5" is refused.
        const std::optional<std::vector<int>> counts = ProcessorList(value, processorsAvailable);
        if (!counts) {
            return Refuse(
                "--processors przyjmuje liczby od 1 do " + std::to_string(processorsAvailable) +
                " (tyle procesorów ten proces może użyć), np. 1,2 albo 1-" +
                std::to_string(processorsAvailable) + ", nie \"" + std::string(value) + "\"");
        }
        options.Processors = *counts;
    } else if (option == "--guess") {
        options.Guess = GuessFrom(value);
        if (!options.Guess) {
            return Refuse(
                "--guess przyjmuje liczbę większą od 0 i nie większą niż "
                "1000, nie \"" +
                std::string(value) + "\"");
        }
    } else if (option == "--send" || option == "--name") {
        if (const auto why = ReadSendingOption(option, value, options.Send)) {
            return Refuse(*why);
        }
    } else if (value.empty()) {
        return Refuse(std::string(option) + " wymaga nazwy pliku");
    } else {
        (option == "--timeline" ? options.TimelineFile
         : option == "--trace"  ? options.TraceFile
         : option == "--json"   ? options.JsonFile
         : option == "--report" ? options.ReportFile
                                : options.ScalingFile) = std::string(value);
    }
    return std::nullopt;
}

// What the arguments say, one after another: the options taken, the choices (and the
// saved files of --compare) gathered; an answer (--help, --version) or a refusal ends it.
struct Arguments {
    // Filled as the arguments are read, so its contents are complete only when ReadArguments
    // returns nothing.
    Options Taken;
    // Views, not copies: the text of argv has to outlive them. The verdicts copy the file names
    // into strings.
    std::vector<std::string_view> Choices;
    bool RunsGiven = false;
};

// Stops at the first argument that settles the matter, so order counts: "--help --bad" prints the
// help, while "--bad --help" is refused.
std::optional<OptionsVerdict> ReadArguments(int argc, const char* const* argv,
                                            int processorsAvailable, Arguments& read) {
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        std::string_view argument = argv[i];
        // After "--" even a word that starts with a dash is plain, which lets a saved file be
        // called "-a.json".
        if (optionsEnded) {
            read.Choices.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            return OptionsVerdict{std::nullopt, HelpText(Program), 0, false};
        }
        if (argument == "--version") {
            return OptionsVerdict{std::nullopt, VersionText(Program), 0, false};
        }
        if (argument == "--ask-class") {
            read.Taken.Send.Ask = true;
            continue;
        }
        if (argument == "--open" || argument == "--compare" || argument == "--ask-guess") {
            (argument == "--open"      ? read.Taken.Open
             : argument == "--compare" ? read.Taken.Compare
                                       : read.Taken.AskGuess) = true;
            continue;
        }
        // Splits "--runs=5" so that the name can be compared alone. The options without a value
        // were compared above, before the split, so "--open=x" matches none of them and ends as an
        // unknown option.
        std::optional<std::string_view> value = SplitOptionValue(argument);
        if (IsValueOption(argument)) {
            if (!value) {
                if (i + 1 >= argc) {
                    return Refuse(std::string(argument) + " wymaga wartości");
                }
                // The next argument is taken whatever it looks like, and the step of i keeps it
                // from being read again: in "--runs --help" the value is "--help", which is
                // refused as a number.
                value = argv[++i];
            }
            if (std::optional<OptionsVerdict> refusal =
                    TakeValue(argument, *value, processorsAvailable, read.Taken, read.RunsGiven)) {
                return refusal;
            }
            continue;
        }
        // A lone "-" is let through as a plain word. The message quotes argv[i], so the user sees
        // the argument as typed.
        if (argument.size() > 1 && argument.front() == '-') {
            return Refuse("nieznana opcja \"" + std::string(argv[i]) + "\"");
        }
        read.Choices.push_back(argument);
    }
    return std::nullopt;
}

// One file for two outputs would be written twice, the second over the first.
std::optional<OptionsVerdict> FileGivenTwice(const Options& options) {
    const std::string* files[] = {&options.TimelineFile, &options.TraceFile, &options.JsonFile,
                                  &options.ScalingFile, &options.ReportFile};
    for (std::size_t a = 0; a < std::size(files); ++a) {
        for (std::size_t b = a + 1; b < std::size(files); ++b) {
            // Two files not asked for are both empty and would count as equal without the first
            // test.
            if (!files[a]->empty() && *files[a] == *files[b]) {
                return Refuse("plik \"" + *files[a] + "\" podany dwa razy");
            }
        }
    }
    return std::nullopt;
}

// --send with one saved file measures nothing: the run is sent again as it was saved.
std::optional<OptionsVerdict> SendingVerdict(const Arguments& read) {
    // Nothing returned means go on: either nothing is to be sent, or a new run is measured first.
    const Options& options = read.Taken;
    if (const auto why = SendingOptionsRefusal(options.Send)) {
        return Refuse(*why);
    }
    // Has to come before the count of words below: --compare with --send and one file would
    // otherwise be taken for a file to send again.
    if (options.Compare && (options.Send.Wanted() || options.Send.Ask)) {
        return Refuse("--compare nie wysyła: --send wysyła jeden przebieg");
    }
    // A run takes five words or none, so exactly one word beside --send can only be a saved file.
    // Two or more go on to ChoicesVerdict, which names the count it refuses.
    if (!options.Send.Wanted() || read.Choices.size() != 1) {
        return std::nullopt;
    }
    if (read.RunsGiven || options.Send.Ask || !options.Processors.empty() || options.Open ||
        options.Guess || options.AskGuess || !options.TimelineFile.empty() ||
        !options.TraceFile.empty() || !options.JsonFile.empty() || !options.ScalingFile.empty() ||
        !options.ReportFile.empty()) {
        return Refuse("--send z zapisanym plikiem nie mierzy: łączy się tylko z --name");
    }
    Options resend = options;
    resend.SavedFiles.assign(read.Choices.begin(), read.Choices.end());
    return OptionsVerdict{resend, {}, 0, false};
}

// --compare measures nothing: the words after the options are the saved files.
OptionsVerdict CompareVerdict(const Arguments& read) {
    const Options& options = read.Taken;
    // --json, --report and --open are missing from this test because they are what a comparison
    // may be combined with.
    if (read.RunsGiven || !options.Processors.empty() || !options.TimelineFile.empty() ||
        !options.TraceFile.empty() || !options.ScalingFile.empty() || options.Guess ||
        options.AskGuess) {
        return Refuse("--compare nie mierzy: łączy się tylko z --report, --json i --open");
    }
    if (read.Choices.empty()) {
        return Refuse("--compare wymaga zapisanych plików (--json) do porównania");
    }
    Options compare = options;
    compare.SavedFiles.assign(read.Choices.begin(), read.Choices.end());
    return {compare, {}, 0, false};
}

// A run: five choices (T1 T2 T3 S4 S5) from their lists, or none for the defaults.
OptionsVerdict ChoicesVerdict(const Arguments& read) {
    // Starts from the options read, so with no words the loop below does nothing and the default
    // terms and sizes stay.
    Options options = read.Taken;
    const std::vector<std::string_view>& choices = read.Choices;
    if (!choices.empty() && choices.size() != 5) {
        return Refuse("podaj pięć wartości (T1 T2 T3 S4 S5) albo żadnej, nie " +
                      std::to_string(choices.size()));
    }
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const bool term = i < 3;
        // The span type is spelled out so that both arms of the conditional agree, even for lists
        // of different lengths.
        const std::span<const std::int32_t> allowed =
            term ? std::span<const std::int32_t>(TermChoices) : std::span(SizeChoices);
        const std::optional<long> value = WholeNumber(choices[i]);
        // Being in the list is the only range check. It also makes the casts below lossless, since
        // the lists hold 32-bit values.
        if (!value || std::find(allowed.begin(), allowed.end(), *value) == allowed.end()) {
            return Refuse(std::string(term ? "wyraz" : "rozmiar") + " \"" +
                          std::string(choices[i]) + "\" spoza listy: " + AllowedList(allowed));
        }
        if (term) {
            options.Terms[i] = static_cast<std::int32_t>(*value);
        } else {
            // Words 0 to 2 are terms, and words 3 and 4 land in Sizes[0] and Sizes[1].
            options.Sizes[i - 3] = static_cast<std::int32_t>(*value);
        }
    }
    return {options, {}, 0, false};
}

}  // namespace

// The order matters: SendingVerdict has to see a lone file before ChoicesVerdict would refuse it
// as one choice out of five, and has to refuse --compare with --send before CompareVerdict accepts
// it.
OptionsVerdict ReadOptions(int argc, const char* const* argv, int processorsAvailable) {
    Arguments read;
    if (std::optional<OptionsVerdict> answer =
            ReadArguments(argc, argv, processorsAvailable, read)) {
        return *answer;
    }
    if (std::optional<OptionsVerdict> refusal = FileGivenTwice(read.Taken)) {
        return *refusal;
    }
    if (std::optional<OptionsVerdict> sending = SendingVerdict(read)) {
        return *sending;
    }
    return read.Taken.Compare ? CompareVerdict(read) : ChoicesVerdict(read);
}
