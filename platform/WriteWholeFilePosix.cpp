/*
 * Opens the file, locks it, cuts it to nothing and writes the text, in that order. The descriptor
 * object closes the file on every return path, and closing it also drops the lock.
 */
#include "platform/WriteWholeFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    // A copy would close the same descriptor twice.
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }

    int Get() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }

  private:
    int fd_;
};

// write may take only part of the text: if 4096 of 10000 bytes go out, the next round offers the
// remaining 5904. An interrupted call is repeated; any other error, or no progress, ends the loop
// with false.
bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

}  // namespace

FileWriteOutcome WriteWholeFile(const std::string& path, std::string_view text) {
    if (path.empty()) {
        return FileWriteOutcome::NotCreated;
    }
    // No O_TRUNC here: the file may only be cut once the lock shows nobody else has it.
    FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666));
    if (!file.IsOpen()) {
        return FileWriteOutcome::NotCreated;
    }
    // LOCK_NB makes a held lock fail at once instead of waiting for its owner.
    if (::flock(file.Get(), LOCK_EX | LOCK_NB) != 0) {
        return FileWriteOutcome::NotCreated;
    }
    if (::ftruncate(file.Get(), 0) != 0) {
        return FileWriteOutcome::WriteFailed;
    }
    return WriteAll(file.Get(), text) ? FileWriteOutcome::Written : FileWriteOutcome::WriteFailed;
}
