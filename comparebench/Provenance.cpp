/*
 * Records where, when and with what command a run was made, and turns such a command back into a
 * line that can be pasted into a shell.
 */
#include "comparebench/Provenance.h"

#include "commandline/CommandLine.h"
#include "platform/MachineDescription.h"

Provenance ThisRun(const std::vector<std::string>& arguments, int processors,
                   int logicalProcessors) {
    Provenance provenance;
    provenance.Where = {ProcessorName(), processors, logicalProcessors, SystemName(),
                        MemoryBytes()};
    provenance.Program = ProgramVersion();
    provenance.Date = UtcNowIso8601();
    provenance.Command = arguments;
    if (!provenance.Command.empty()) {
        // The program by its name, not the path it was started from.
        std::string& program = provenance.Command.front();
        // Either kind of slash counts, so "/usr/bin/comparebench" becomes "comparebench"; a name
        // without one stays whole.
        const std::size_t slash = program.find_last_of("/\\");
        if (slash != std::string::npos) {
            program = program.substr(slash + 1);
        }
    }
    return provenance;
}

std::string CommandLineText(const std::vector<std::string>& command) {
    std::string line;
    for (const std::string& argument : command) {
        // An empty argument needs quotes too, or it would vanish from the line.
        const bool plain =
            !argument.empty() && argument.find_first_of(" \t\"'\\$`;&|<>()*?") == std::string::npos;
        std::string quoted = argument;
        if (!plain) {
            quoted = "\"";
            for (const char c : argument) {
                // These four keep a special meaning inside double quotes: $x is written as "\$x",
                // while a*b needs only the quotes.
                if (c == '"' || c == '\\' || c == '$' || c == '`') {
                    quoted += '\\';
                }
                quoted += c;
            }
            quoted += '"';
        }
        line += (line.empty() ? "" : " ") + quoted;
    }
    return line;
}
