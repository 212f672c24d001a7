#include <windows.h>

#include "platform/WriteWholeFile.h"
#include "platform/win32/Utf16.h"

FileWriteOutcome WriteWholeFile(const std::string& path, std::string_view text) {
    if (path.empty()) {
        return FileWriteOutcome::NotCreated;
    }
    // Share mode 0: while the file is open nobody else may open it, and a file that
    // another program holds fails here with a sharing violation, before it is cut.
    const HANDLE file = ::CreateFileW(ToUtf16(path).c_str(), GENERIC_WRITE, 0, nullptr,
                                      CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        return FileWriteOutcome::NotCreated;
    }
    // The longest text is a few kilobytes: one WriteFile takes it whole.
    DWORD written = 0;
    const BOOL ok =
        ::WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
    ::CloseHandle(file);
    return ok && written == text.size() ? FileWriteOutcome::Written : FileWriteOutcome::WriteFailed;
}
