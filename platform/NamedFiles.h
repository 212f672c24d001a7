#pragma once

// Files named by a path in UTF-8, as the programs keep their texts: on Windows through
// the system's wide calls, so that every letter of the name is kept whatever the code
// page; elsewhere as the bytes given. A reason, where one is given back, is the
// system's own text.

#include <cstdio>
#include <optional>
#include <string>

// What kind of failure a file had, for the advice said after its reason: no such file
// or folder, no right to it (a folder the user may not write in, a read-only disk), or
// another.
enum class FileTrouble { Other, Missing, NoRight };

// The kind of an errno value.
FileTrouble TroubleOf(int error);

// The system's reason for an errno value, in the user's language where the system has it
// (on POSIX systems the C library's translations, chosen by LC_MESSAGES or LANG).
std::string SystemReason(int error);

// The folder a path names its file in, as a whole path from the root ("szukano w
// folderze …"); the path's own folder part where the system cannot tell more.
std::string FolderOfFile(const std::string& path);

// Makes the file and opens it for writing; nullptr on failure, and `existed` set when
// a file of that name was there already (which is left as it was), `trouble` (when
// given) to the kind of failure.
std::FILE* OpenNewFileForWriting(const std::string& path, std::string& reason, bool& existed,
                                 FileTrouble* trouble = nullptr);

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
// system's reason (or a size that says it is larger) and, when asked, its kind, otherwise.
std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t most,
                                         std::string& reason, FileTrouble* trouble = nullptr);
