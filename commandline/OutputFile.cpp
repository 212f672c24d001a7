#include "commandline/OutputFile.h"

#include <cerrno>
#include <cstring>

#include "platform/Interruption.h"
#include "platform/NamedFiles.h"

OutputFile::OutputFile(std::string path, std::string option)
    : path_(std::move(path)), option_(std::move(option)) {}

OutputFile::~OutputFile() {
    Discard();
}

bool OutputFile::Open(std::string& reason) {
    if (!Wanted()) {
        return true;
    }
    if (IsFolder(path_)) {
        reason = "to jest folder";
        return false;
    }
    // A name no other file has: another run's part file of the same path, or a file
    // left by a run that was killed, is passed by.
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        part_ = path_ + "." + std::to_string(ProcessNumber()) + "-" + std::to_string(serial++) +
                ".part";
        // Registered before it exists: an interruption in between removes nothing there
        // is. Made exclusively, it is never another's. One that cannot be registered (a
        // path longer than the interruption's handler keeps) would outlive an
        // interruption, so it is refused before it exists.
        if (!RemoveIfInterrupted(part_)) {
            reason =
                "ścieżka jest za długa: niedokończonego pliku nie dałoby się usunąć, "
                "gdyby program przerwano";
            part_.clear();
            return false;
        }
        bool existed = false;
        file_ = OpenNewFileForWriting(part_, reason, existed, &trouble_);
        if (file_ != nullptr) {
            return true;
        }
        KeepIfInterrupted(part_);
        if (!existed) {
            break;
        }
    }
    part_.clear();
    return false;
}

bool OutputFile::Commit(const std::string& text, std::string& reason) {
    if (!Wanted()) {
        return true;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    if (written && closed) {
        if (RenameReplacing(part_, path_, reason)) {
            KeepIfInterrupted(part_);
            part_.clear();
            return true;
        }
    } else {
        reason = SystemReason(errno);
    }
    Discard();
    return false;
}

void OutputFile::Discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (!part_.empty()) {
        RemoveFile(part_);
        KeepIfInterrupted(part_);
        part_.clear();
    }
}

std::optional<std::string> FileNamedTwice(const std::vector<std::string>& paths) {
    std::vector<std::string> seen;
    for (const std::string& path : paths) {
        if (path.empty()) {
            continue;
        }
        const std::string identity = FileIdentity(path);
        for (std::size_t i = 0; i < seen.size(); ++i) {
            if (!identity.empty() && identity == seen[i]) {
                return path;
            }
        }
        seen.push_back(identity);
    }
    return std::nullopt;
}
