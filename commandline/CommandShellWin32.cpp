/*
 * Fixes PowerShell as this system's shell, with no check at run time.
 */
#include "commandline/ShellQuoting.h"

CommandShell ThisSystemsShell() {
    return CommandShell::PowerShell;
}
