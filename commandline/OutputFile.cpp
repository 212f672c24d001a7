#include "commandline/OutputFile.h"

#include <cerrno>
#include <cstring>

#include "platform/Interruption.h"
#include "platform/NamedFiles.h"

OutputFile::OutputFile(std::string path) : path_(std::move(path)), part_(path_ + ".part") {}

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
    // Registered before it exists: an interruption in between removes nothing there is.
    RemoveIfInterrupted(part_);
    file_ = OpenFileForWriting(part_, reason);
    if (file_ == nullptr) {
        KeepIfInterrupted(part_);
    }
    return file_ != nullptr;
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
            return true;
        }
    } else {
        reason = std::strerror(errno);
    }
    Discard();
    return false;
}

void OutputFile::Discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (Wanted()) {
        RemoveFile(part_);
        KeepIfInterrupted(part_);
    }
}
