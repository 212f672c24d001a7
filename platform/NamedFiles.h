#pragma once

// Files named by a path in UTF-8, as the programs keep their texts: on Windows through
// the system's wide calls, so that every letter of the name is kept whatever the code
// page; elsewhere as the bytes given. A reason, where one is given back, is the
// system's own text.

#include <cstdio>
#include <string>

// Opens the file for writing from its start, made or emptied; nullptr on failure.
std::FILE* OpenFileForWriting(const std::string& path, std::string& reason);

// Gives the file `from` the name `to`, in place of a file that has it.
bool RenameReplacing(const std::string& from, const std::string& to, std::string& reason);

// Removes the file, if there is one.
void RemoveFile(const std::string& path);

bool IsFolder(const std::string& path);
