#include "platform/FilePatterns.h"

// The shell has matched every pattern already: a * left in an argument is a file's name.
std::vector<std::string> FilesNamedBy(const std::string& argument) {
    return {argument};
}
