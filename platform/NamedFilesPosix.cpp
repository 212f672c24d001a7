/*
 * Works on files through POSIX calls, with paths passed on as the bytes given. Failures are read
 * from errno at once and turned into the user's language by SystemReason, the one function here
 * that keeps state: a locale made on its first call. OpenNewFileForWriting and RenameReplacing
 * suit writing under one name and then giving the file its final one.
 */
#include "platform/NamedFiles.h"

#include <fcntl.h>
#include <locale.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

std::string SystemReason(int error) {
    // The user's messages and characters, in a locale object of their own: the programs
    // keep the "C" locale for everything else (numbers, classes of characters).
    static const locale_t users = ::newlocale(LC_MESSAGES_MASK | LC_CTYPE_MASK, "", nullptr);
    // newlocale fails when the environment names a locale that is not installed; strerror then
    // gives the text in the program's own locale.
    if (users == nullptr) {
        return std::strerror(error);
    }
    return ::strerror_l(error, users);
}

std::string FolderOfFile(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    // The slash stays with the folder, so "/x" gives "/" and not an empty text; "x" gives ".". The
    // folder is thus never empty, which front() below needs.
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    char resolved[PATH_MAX];
    if (::realpath(folder.c_str(), resolved) != nullptr) {
        return resolved;
    }
    // A folder that is not there: its name, whole where the working folder is known.
    char working[PATH_MAX];
    // With "/home/u" as the working folder and no "out" in it, "out/x.txt" gives "/home/u/out/".
    if (folder.front() != '/' && ::getcwd(working, sizeof working) != nullptr) {
        return std::string(working) + "/" + folder;
    }
    return folder;
}

std::FILE* OpenNewFileForWriting(const std::string& path, std::string& reason, bool& existed,
                                 FileTrouble* trouble) {
    existed = false;
    // O_EXCL makes the check and the creation one step, so a file made by another program in
    // between is not overwritten. The umask narrows the 0666.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        // Kept at once, since later calls may change errno.
        const int error = errno;
        existed = error == EEXIST;
        reason = SystemReason(error);
        if (trouble != nullptr) {
            *trouble = TroubleOf(error);
        }
        return nullptr;
    }
    std::FILE* file = ::fdopen(descriptor, "wb");
    // The descriptor still belongs to this function when fdopen fails, and the empty file is its
    // own, so both are cleared away. The reason is taken before that, as close and unlink may set
    // errno anew.
    if (file == nullptr) {
        reason = SystemReason(errno);
        ::close(descriptor);
        ::unlink(path.c_str());
    }
    return file;
}

bool RenameReplacing(const std::string& from, const std::string& to, std::string& reason) {
    // Replaces an existing `to` in one step; both names must lie on the same file system.
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        reason = SystemReason(errno);
        return false;
    }
    return true;
}

void RemoveFile(const std::string& path) {
    ::unlink(path.c_str());
}

bool IsFolder(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::string FileIdentity(const std::string& path) {
    struct stat status {};
    // stat follows symbolic links, so a link and its target give the same numbers.
    if (::stat(path.c_str(), &status) == 0) {
        return "file " + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino);
    }
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (::stat(folder.c_str(), &status) != 0) {
        return {};
    }
    // The words "file" and "in" keep the two kinds of identity from matching. For a file not yet
    // made, "x" and "./x" both give the working folder's numbers and "/x".
    return "in " + std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino) + "/" + name;
}

unsigned long ProcessNumber() {
    return static_cast<unsigned long>(::getpid());
}

std::FILE* OpenFileForReading(const std::string& path) {
    return std::fopen(path.c_str(), "rb");
}
