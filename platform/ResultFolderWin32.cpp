/*
 * Names a constant folder and makes the creation step do nothing.
 */
#include "platform/ResultFolder.h"

std::string ResultFolder() {
    return "C:\\users\\Watki\\";
}

void MakeResultFolder(const std::string&) {}
