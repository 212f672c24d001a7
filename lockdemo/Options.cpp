#include "lockdemo/Options.h"

#include <string_view>

const ProgramDescription LockdemoProgram{
    "lockdemo",
    "Sekcja krytyczna: sześć wątków piszących zmienia wspólną liczbę pod jednym zamkiem,\n"
    "sześć czytających pokazuje ją po kolei pod drugim.",
    "Po sześciu wierszach program czeka na naciśnięcie klawisza.\n"
    "  --stats            po sześciu wierszach pokazuje też, co robiły zamki\n"
    "  --timeline PLIK    obraz SVG: kto miał zamki i kiedy, pisarze i czytelnicy\n"
    "  --trace PLIK       to samo w formacie Trace Event (Perfetto, chrome://tracing)\n"
    "Opcje także jako --timeline=PLIK.\n",
    "[--stats] [--timeline PLIK.svg] [--trace PLIK.json] [--help | --version]"};

namespace {

LockdemoVerdict Refuse(const std::string& why) {
    return {std::nullopt, "lockdemo: " + why + " (lockdemo --help opisuje opcje)\n", 2, true};
}

}  // namespace

LockdemoVerdict ReadLockdemoOptions(const std::vector<std::string>& arguments) {
    LockdemoOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        if (argument == "--help" || argument == "-h" || argument == "--version") {
            if (arguments.size() != 1) {
                return Refuse(std::string(argument) + " stoi sam");
            }
            return {
                std::nullopt,
                argument == "--version" ? VersionText(LockdemoProgram) : HelpText(LockdemoProgram),
                0, false};
        }
        if (argument == "--stats") {
            options.Stats = true;
            continue;
        }
        std::optional<std::string> value;
        if (const std::size_t equals = argument.find('='); equals != std::string_view::npos) {
            value = std::string(argument.substr(equals + 1));
            argument = argument.substr(0, equals);
        }
        if (argument != "--timeline" && argument != "--trace") {
            return Refuse("nieznana opcja \"" + arguments[i] + "\"");
        }
        if (!value) {
            if (i + 1 >= arguments.size()) {
                return Refuse(std::string(argument) + " wymaga nazwy pliku");
            }
            value = arguments[++i];
        }
        if (value->empty()) {
            return Refuse(std::string(argument) + " wymaga nazwy pliku");
        }
        (argument == "--timeline" ? options.TimelineFile : options.TraceFile) = *value;
    }
    if (!options.TimelineFile.empty() && options.TimelineFile == options.TraceFile) {
        return Refuse("obraz i zapis nie mogą być tym samym plikiem");
    }
    return {options, {}, 0, false};
}
