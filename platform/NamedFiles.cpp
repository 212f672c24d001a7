/*
 * Turns errno values into kinds of failure and reads whole files up to a size limit. It opens
 * files and words the system's reasons through functions that differ by platform, and relies on
 * OpenFileForReading leaving errno set.
 */
#include "platform/NamedFiles.h"

#include <cerrno>
#include <cstring>

FileTrouble TroubleOf(int error) {
    switch (error) {
        case ENOENT:
        case ENOTDIR:
            return FileTrouble::Missing;
        case EACCES:
        case EPERM:
        case EROFS:
            return FileTrouble::NoRight;
        default:
            return FileTrouble::Other;
    }
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t most,
                                         std::string& reason, FileTrouble* trouble) {
    // Asked first, since on POSIX systems fopen may open a folder for reading and only the read
    // would fail.
    if (IsFolder(path)) {
        reason = "to jest folder";
        return std::nullopt;
    }
    std::FILE* file = OpenFileForReading(path);
    if (file == nullptr) {
        const int error = errno;
        reason = SystemReason(error);
        if (trouble != nullptr) {
            *trouble = TroubleOf(error);
        }
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        content.append(buffer, got);
        // Checked after each piece, so memory passes the limit by one buffer at most; exactly
        // `most` bytes are still accepted.
        if (content.size() > most) {
            std::fclose(file);
            reason = "plik większy niż " + std::to_string(most / (1024 * 1024)) + " MiB";
            return std::nullopt;
        }
    }
    // fread gives 0 both at the end and on an error; only ferror tells them apart, and it must be
    // asked before the file is closed.
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        reason = "błąd odczytu";
        return std::nullopt;
    }
    return content;
}
