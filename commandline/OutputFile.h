#pragma once

// A file asked for on the command line. It is made at once, as a part file beside its
// place, so that one that cannot be written is refused before any run; it gets its
// whole text at the end and only then takes its place. A file never committed leaves
// nothing behind, also when the program is interrupted. The part file's name is this
// run's own, made exclusively, so that two runs given one path each write their own and
// end with one whole file.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/NamedFiles.h"

class OutputFile {
  public:
    // No file when the path is empty. The option that names it ("--report"), for the
    // advice when it cannot be written.
    explicit OutputFile(std::string path, std::string option = {});
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    bool Wanted() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }
    const std::string& Option() const { return option_; }
    // The kind of the last failure of Open.
    FileTrouble Trouble() const { return trouble_; }

    // Makes the part file; false, with the reason, when it cannot be had.
    bool Open(std::string& reason);
    // Writes the text and puts the file in its place; false, with the reason, on failure,
    // which leaves no file.
    bool Commit(const std::string& text, std::string& reason);

  private:
    void Discard();

    std::string path_;
    std::string option_;
    FileTrouble trouble_ = FileTrouble::Other;
    std::string part_;
    std::FILE* file_ = nullptr;
};

// The first of the paths that names the same file as one before it, however either is
// spelt ("./x", "a/../x", a link); none when each names a file of its own. Empty paths
// (no file asked for) are passed over.
std::optional<std::string> FileNamedTwice(const std::vector<std::string>& paths);
