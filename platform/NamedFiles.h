#pragma once

// Files named by a path in UTF-8, as the programs keep their texts: on Windows through
// the system's wide calls, so that every letter of the name is kept whatever the code
// page; elsewhere as the bytes given. A reason, where one is given back, is the
// system's own text.

#include <cstdio>
#include <optional>
#include <string>

// Makes the file and opens it for writing; nullptr on failure, and `existed` set when
// a file of that name was there already (which is left as it was).
std::FILE* OpenNewFileForWriting(const std::string& path, std::string& reason, bool& existed);

// Gives the file `from` the name `to`, in place of a file that has it.
bool RenameReplacing(const std::string& from, const std::string& to, std::string& reason);

// Removes the file, if there is one.
void RemoveFile(const std::string& path);

bool IsFolder(const std::string& path);

// What tells one file from another whatever the path that names it ("./x", "a/../x", a
// symbolic link, a hard link): for a file that exists, its device and inode (Windows:
// its volume's serial number and its file index); for one that does not yet, the folder
// it would be made in and its name there. Empty when the folder cannot be looked at.
std::string FileIdentity(const std::string& path);

// A number of this process that part files are told apart by.
unsigned long ProcessNumber();

// Opens the file for reading from its start; nullptr on failure, with errno set.
std::FILE* OpenFileForReading(const std::string& path);

// The file's whole content, when it is no larger than `most` bytes; none, with the
// system's reason (or a size that says it is larger), otherwise.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t most,
                                         std::string& reason);
