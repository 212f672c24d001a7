/*
 * Writes a file under a temporary ".part" name and renames it only once the text is written and
 * closed, so a failure leaves no half-written file under the real name. Open has to succeed before
 * Commit.
 */
#include "comparebench/OutputFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

// part_ is built from path_, so path_ has to be declared first in the class.
OutputFile::OutputFile(std::string path) : path_(std::move(path)), part_(path_ + ".part") {}

OutputFile::~OutputFile() {
    Discard();
}

bool OutputFile::Open(std::string& reason) {
    if (!Wanted()) {
        return true;
    }
    std::error_code error;
    if (fs::is_directory(path_, error)) {
        reason = "to jest folder";
        return false;
    }
    file_ = std::fopen(part_.c_str(), "wb");
    if (file_ == nullptr) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

bool OutputFile::Commit(const std::string& text, std::string& reason) {
    if (!Wanted()) {
        return true;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file_) == text.size();
    // Closed even after a failed write; buffered data may fail only here.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    std::error_code error;
    if (written && closed) {
        fs::rename(part_, path_, error);
        if (!error) {
            return true;
        }
        reason = error.message();
    } else {
        reason = std::strerror(errno);
    }
    // file_ is already null, so this only removes the temporary file.
    Discard();
    return false;
}

void OutputFile::Discard() {
    if (file_ != nullptr) {
        std::fclose(file_);
        file_ = nullptr;
    }
    if (Wanted()) {
        std::error_code ignored;
        fs::remove(part_, ignored);
    }
}
