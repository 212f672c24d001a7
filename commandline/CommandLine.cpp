/*
 * Turns a program's arguments into one of three decisions: run, print an answer and end, or refuse
 * with exit code 2. ReadCommandLine only builds the text and the code; printing and ending are
 * left to its caller. SplitOptionValue stands apart, for programs that take options with values.
 */
#include "commandline/CommandLine.h"

#include <string_view>

#include "platform/InstalledManual.h"
#include "reporting/TerminalText.h"

// The project's version, set once in the build.
#ifndef WATKI_VERSION
#error "WATKI_VERSION is set by the build"
#endif

std::string ProgramVersion() {
    return WATKI_VERSION;
}

std::string VersionText(const ProgramDescription& program) {
    return std::string(program.Name) + " " + WATKI_VERSION + "\n";
}

std::string HelpText(const ProgramDescription& program, const std::string& installedManual) {
    const std::string guide = program.Guide != nullptr
                                  ? std::string(program.Guide)
                                  : "docs/" + std::string(program.Name) + ".md";
    // An installed manual wins; with an empty one the text names the guide, which for a program
    // "tool" without its own Guide is "docs/tool.md".
    const std::string more = installedManual.empty()
                                 ? "przewodnik " + guide +
                                       " w źródłach projektu (po instalacji pakietu: man " +
                                       program.Name + ")"
                                 : installedManual;
    return std::string("Użycie: ") + program.Name + " " + program.Usage + "\n\n" + program.Summary +
           "\n\n" + program.Details +
           "\n"
           "  --help     pokazuje ten opis i kończy\n"
           "  --version  pokazuje wersję programu i kończy\n\n"
           "Więcej: " +
           more + "\n";
}

std::string HelpText(const ProgramDescription& program) {
    return HelpText(program, InstalledManual(program.Name));
}

CommandLineAnswer ReadCommandLine(int argc, const char* const* argv,
                                  const ProgramDescription& program) {
    if (argc <= 1) {
        return {};
    }
    const std::string_view first = argv[1];
    if (argc == 2 && (first == "--help" || first == "-h")) {
        return {CommandLineAnswer::Action::Answer, HelpText(program), 0};
    }
    if (argc == 2 && first == "--version") {
        return {CommandLineAnswer::Action::Answer, VersionText(program), 0};
    }
    // An option known here arrives at this point only with something after it, so argv[2] exists
    // and is the one to name: "--help x" refuses "x", while "x --help" refuses "x" as the first.
    const std::string_view unknown = first == "--help" || first == "-h" || first == "--version"
                                         ? std::string_view(argv[2])
                                         : first;
    return {CommandLineAnswer::Action::Refuse,
            std::string(program.Name) + ": nieznany argument \"" + TerminalSafe(unknown) + "\" (" +
                program.Name + " --help opisuje program)\n",
            2};
}

std::optional<std::string_view> SplitOptionValue(std::string_view& argument) {
    if (!argument.starts_with("--")) {
        return std::nullopt;
    }
    // The first "=" divides, so "--database=a=b" gives "--database" and "a=b". "--database=" gives
    // an empty value, which differs from no value.
    const std::size_t equals = argument.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    // Taken before the argument is shortened, as afterwards the position would lie past its end.
    // Both views point into the caller's text and last no longer than it does.
    const std::string_view value = argument.substr(equals + 1);
    argument = argument.substr(0, equals);
    return value;
}
