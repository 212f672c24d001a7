/*
 * Gathers the machine, program version, UTC time and command of a run into one record, and turns
 * such a command back into a line for this system's shell.
 */
#include "comparebench/measuring/Provenance.h"

#include "commandline/CommandLine.h"
#include "commandline/ShellQuoting.h"
#include "platform/MachineDescription.h"

Provenance ThisRun(const std::vector<std::string>& arguments, int processors,
                   int logicalProcessors) {
    Provenance provenance;
    provenance.Where = {ProcessorName(), processors, logicalProcessors, SystemName(),
                        MemoryBytes()};
    provenance.Program = ProgramVersion();
    provenance.Date = UtcNowIso8601();
    provenance.Command = arguments;
    // front() needs an element, so an empty argument list stays empty.
    if (!provenance.Command.empty()) {
        // The program by its name, not the path it was started from.
        std::string& program = provenance.Command.front();
        // Either separator counts, whatever the system: "C:\bin\comparebench.exe" becomes
        // "comparebench.exe".
        const std::size_t slash = program.find_last_of("/\\");
        if (slash != std::string::npos) {
            program = program.substr(slash + 1);
        }
    }
    return provenance;
}

std::string CommandLineText(const std::vector<std::string>& command) {
    return ShellCommand(command, ThisSystemsShell());
}
