#pragma once

// What a program's command line asks for. The programs take no arguments of their own:
// only --help and --version, which answer and end the program; anything else is
// refused with one line and exit code 2.

#include <optional>
#include <string>
#include <string_view>

struct ProgramDescription {
    const char* Name;     // the program's own name, as its file and manual page have it
    const char* Summary;  // one line: what the program does
    const char* Details;  // what a user should know before running it, lines of text
    const char* Usage = "[--help | --version]";  // what follows the name on its command line
    // The program's guide among the project's docs, where no manual is installed.
    const char* Guide = nullptr;  // none: "docs/NAME.md"
};

struct CommandLineAnswer {
    enum class Action { Run, Answer, Refuse };
    Action What = Action::Run;
    std::string Text;  // for Answer and Refuse, ending with a line end
    int ExitCode = 0;
};

CommandLineAnswer ReadCommandLine(int argc, const char* const* argv,
                                  const ProgramDescription& program);

// "<name> <version>", the project's version.
std::string VersionText(const ProgramDescription& program);

// The project's version ("1.0.0"), as the programs and their saved files state it.
std::string ProgramVersion();
std::string HelpText(const ProgramDescription& program);
// The same, with where the reference is installed (InstalledManual: "man NAME", the
// read-me's path, or empty where none is, which points to the guide in the docs).
std::string HelpText(const ProgramDescription& program, const std::string& installedManual);

// "--option=value": the option's name left in `argument` and the value returned; any
// other argument is left whole, with no value.
std::optional<std::string_view> SplitOptionValue(std::string_view& argument);
