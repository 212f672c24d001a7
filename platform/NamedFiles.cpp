#include "platform/NamedFiles.h"

#include <cerrno>
#include <cstring>

std::optional<std::string> ReadWholeFile(const std::string& path, std::size_t most,
                                         std::string& reason) {
    if (IsFolder(path)) {
        reason = "to jest folder";
        return std::nullopt;
    }
    std::FILE* file = OpenFileForReading(path);
    if (file == nullptr) {
        reason = std::strerror(errno);
        return std::nullopt;
    }
    std::string content;
    char buffer[65536];
    std::size_t got = 0;
    while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        content.append(buffer, got);
        if (content.size() > most) {
            std::fclose(file);
            reason = "plik większy niż " + std::to_string(most / (1024 * 1024)) + " MiB";
            return std::nullopt;
        }
    }
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        reason = "błąd odczytu";
        return std::nullopt;
    }
    return content;
}
