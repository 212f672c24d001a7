/*
 * Reads lockdemo's command line into a LockdemoOptions, or into a verdict without options that
 * carries the text to show: help, version or a refusal. ReadLockdemoOptions goes through the
 * arguments once, TakeValue checks and stores each option's value, and Disagreement looks at the
 * combinations when all arguments have been read, so the order of the options does not matter to
 * it. The first refusal found ends the reading.
 */
#include "lockdemo/Options.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "lockdemo/experiment/Experiment.h"
#include "reporting/TerminalText.h"

// The limits and the default of --seconds stand here as plain text, and the limits again in
// TakeValue's refusal; all must be changed together with the constants they describe.
const ProgramDescription LockdemoProgram{
    "lockdemo",
    "Sekcja krytyczna: sześć wątków piszących zmienia wspólną liczbę pod jednym zamkiem,\n"
    "sześć czytających pokazuje ją po kolei pod drugim.",
    "Po sześciu wierszach program czeka na naciśnięcie klawisza.\n"
    "  --stats            po sześciu wierszach pokazuje też, co robiły zamki\n"
    "  --timeline PLIK    obraz SVG: kto miał zamki i kiedy, pisarze i czytelnicy\n"
    "  --trace PLIK       to samo w formacie Trace Event (Perfetto, chrome://tracing)\n"
    "  --experiment       zamiast pokazu: sześciu pisarzy czterema sposobami pilnowania\n"
    "                     liczby (tryEnter, enter, none, atomic), po kolei, z tabelą\n"
    "  --seconds S        ile sekund trwa każdy sposób (0.01 do 60; bez tej opcji 0.5)\n"
    "  --json PLIK        liczby eksperymentu w formacie JSON\n"
    "  --report PLIK      strona HTML z wierszami, obrazem i tabelą (albo z eksperymentem)\n"
    "  --open             otwiera stronę w przeglądarce (bez --report: zamki.html\n"
    "                     w folderze użytkownika)\n"
    "  --send ADRES/KOD   z --experiment: wyślij wynik na tablicę klasy, np.\n"
    "                     192.168.1.20:8642/K7MQ2XPA (kopia zostaje w ~/Watki/ albo\n"
    "                     w pliku --json; ponownie: comparebench --send ADRES/KOD PLIK)\n"
    "  --name NAZWA       nazwa tego komputera na tablicy, do 40 znaków (domyślnie\n"
    "                     jego nazwa w sieci)\n"
    "  --ask-class        z --experiment: zapytaj o adres tablicy klasy (Enter pomija)\n"
    "Z --experiment --timeline rysuje cztery sposoby. Opcje także jako --timeline=PLIK.\n",
    "[--stats] [--timeline PLIK.svg] [--trace PLIK.json] "
    "[--experiment [--seconds S] [--json PLIK] [--send ADRES/KOD [--name NAZWA]]] "
    "[--report PLIK.html] [--open] "
    "[--help | --version]"};

namespace {

// The whole reason goes through TerminalSafe because it can quote an argument just as it was
// typed.
LockdemoVerdict Refuse(const std::string& why) {
    return {std::nullopt, "lockdemo: " + TerminalSafe(why) + " (lockdemo --help opisuje opcje)\n",
            2, true};
}

// A number of seconds from a hundredth (less than the clocks and the picture's slices
// can show a way in) to a minute, with a point or a comma, whatever the locale; none for
// anything else.
std::optional<double> SecondsOf(std::string text) {
    // "0,5" becomes "0.5", which from_chars reads the same way in every locale. "1,2,3" becomes
    // "1.2.3", where the reading stops at the second point, and the test of end below turns it
    // down.
    std::replace(text.begin(), text.end(), ',', '.');
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The whole text must be used up, so "0.5s" is refused. from_chars also accepts "nan", and the
    // negated comparison catches it, since NaN is not >= anything; a plain seconds <
    // ShortestExperimentSeconds would let it through.
    if (error != std::errc() || end != text.data() + text.size() || text.empty() ||
        !(seconds >= ShortestExperimentSeconds) || seconds > MostSecondsPerWay) {
        return std::nullopt;
    }
    return seconds;
}

}  // namespace

namespace {

// The value of one option taken into the options; a refusal when it is not one.
std::optional<LockdemoVerdict> TakeValue(std::string_view option, const std::string& value,
                                         LockdemoOptions& options, bool& secondsGiven) {
    if (option == "--seconds") {
        const std::optional<double> parsed = SecondsOf(value);
        if (!parsed) {
            return Refuse("--seconds \"" + value + "\": podaj liczbę sekund od 0,01 do 60");
        }
        options.SecondsPerWay = *parsed;
        // SecondsPerWay holds a usable value even without the option, so Disagreement needs this
        // flag to tell whether --seconds was given.
        secondsGiven = true;
        return std::nullopt;
    }
    if (option == "--send" || option == "--name") {
        if (const auto why = ReadSendingOption(option, value, options.Send)) {
            return Refuse(*why);
        }
        return std::nullopt;
    }
    // An empty file name means elsewhere that the option was not given, so an empty value would be
    // silently ignored if it were stored. Any option not named below ends up in JsonFile, so the
    // caller has to turn away unknown names first.
    if (value.empty()) {
        return Refuse(std::string(option) + " wymaga nazwy pliku");
    }
    (option == "--timeline" ? options.TimelineFile
     : option == "--trace"  ? options.TraceFile
     : option == "--report" ? options.ReportFile
                            : options.JsonFile) = value;
    return std::nullopt;
}

// The options that do not go together, each refused.
std::optional<LockdemoVerdict> Disagreement(const LockdemoOptions& options, bool secondsGiven) {
    // Empty names are left out of the comparison, or two options that were not given would count
    // as the same file.
    if (!options.TimelineFile.empty() && options.TimelineFile == options.TraceFile) {
        return Refuse("obraz i zapis nie mogą być tym samym plikiem");
    }
    if (options.Experiment && (options.Stats || !options.TraceFile.empty())) {
        return Refuse("--experiment nie łączy się z --stats ani z --trace");
    }
    if (!options.Experiment && (secondsGiven || !options.JsonFile.empty())) {
        return Refuse(std::string(secondsGiven ? "--seconds" : "--json") +
                      " działa tylko z --experiment");
    }
    if (const auto why = SendingOptionsRefusal(options.Send)) {
        return Refuse(*why);
    }
    if (!options.Experiment && (options.Send.Wanted() || options.Send.Ask)) {
        return Refuse("--send i --ask-class działają tylko z --experiment");
    }
    // By now --json implies --experiment, and --experiment excludes --trace, so the JSON file
    // needs no comparison with the trace file.
    if (!options.JsonFile.empty() && options.JsonFile == options.TimelineFile) {
        return Refuse("obraz i liczby nie mogą być tym samym plikiem");
    }
    return std::nullopt;
}

}  // namespace

LockdemoVerdict ReadLockdemoOptions(const std::vector<std::string>& arguments) {
    LockdemoOptions options;
    bool secondsGiven = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h" || argument == "--version") {
            // Help and version are answered only as the sole argument; an error in an earlier
            // argument is reported before this one is reached.
            if (arguments.size() != 1) {
                return Refuse(std::string(argument) + " stoi sam");
            }
            return {
                std::nullopt,
                argument == "--version" ? VersionText(LockdemoProgram) : HelpText(LockdemoProgram),
                0, false};
        }
        if (argument == "--stats" || argument == "--experiment" || argument == "--open") {
            (argument == "--stats"        ? options.Stats
             : argument == "--experiment" ? options.Experiment
                                          : options.Open) = true;
            continue;
        }
        if (argument == "--ask-class") {
            options.Send.Ask = true;
            continue;
        }
        // For "--timeline=a.svg" the name stays in argument and the part after the sign becomes
        // value, which is why the refusal below quotes arguments[i] for the full text. The
        // switches were matched before this, so "--stats=1" falls through to the unknown options.
        std::optional<std::string_view> value = SplitOptionValue(argument);
        // An option that takes a value must be listed here and also handled in TakeValue.
        if (argument != "--timeline" && argument != "--trace" && argument != "--json" &&
            argument != "--seconds" && argument != "--report" && argument != "--send" &&
            argument != "--name") {
            return Refuse("nieznana opcja \"" + arguments[i] + "\"");
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                return Refuse(std::string(argument) + (argument == "--seconds"
                                                           ? " wymaga liczby sekund"
                                                           : " wymaga nazwy pliku"));
            }
            // The next argument is taken as the value whatever it looks like, and ++i keeps the
            // loop from reading it again as an option.
            value = arguments[++i];
        }
        if (std::optional<LockdemoVerdict> refusal =
                TakeValue(argument, std::string(*value), options, secondsGiven)) {
            return *refusal;
        }
    }
    // Has to wait until the loop is over: "--json a.json --experiment" is valid although --json
    // comes first.
    if (std::optional<LockdemoVerdict> refusal = Disagreement(options, secondsGiven)) {
        return *refusal;
    }
    return {options, {}, 0, false};
}
