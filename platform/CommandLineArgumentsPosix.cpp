/*
 * Copies the arguments into strings, in their order and byte for byte.
 */
#include "platform/CommandLineArguments.h"

std::vector<std::string> CommandLineArguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}
