#pragma once

#include <string>
#include <string_view>

enum class FileWriteOutcome {
    Written,
    NotCreated,  // no file could be had, or another writer holds it: nothing was touched
    WriteFailed  // the file was created or truncated but the text did not all reach it
};

// Creates the file, or truncates an existing one, writes the whole text and closes it.
// The file is held under an exclusive lock from before the truncation until it is
// closed, so two writers never interleave and a file another writer holds is left as
// it is.
FileWriteOutcome WriteWholeFile(const std::string& path, std::string_view text);
