/*
 * Works on files through the system's wide calls, turning UTF-8 paths into UTF-16 on the way in
 * and texts back on the way out. Two sources of reasons meet here: LastErrorText words the errors
 * of system calls, while SystemReason words the errno values that the C runtime leaves.
 * HandleIdentity serves FileIdentity for both a file and the folder it would be made in.
 */
#include "platform/NamedFiles.h"

#include <windows.h>

#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/win32/Utf16.h"

namespace {

// The system's description of its last error, in the user's language.
std::string LastErrorText() {
    // Read before anything else, since another system call may replace the code.
    const DWORD code = ::GetLastError();
    wchar_t* text = nullptr;
    // The system allocates the text and stores its address in `text`, hence the cast of a pointer
    // to a pointer; LocalFree must release it. On failure the length is 0 and `text` stays null,
    // which leaves the message empty.
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message(text != nullptr ? text : L"", length);
    ::LocalFree(text);
    // System messages usually end with a full stop and a line break; without them the text fits
    // inside a longer sentence.
    while (!message.empty() && (message.back() == L'\n' || message.back() == L'\r' ||
                                message.back() == L' ' || message.back() == L'.')) {
        message.pop_back();
    }
    // With no message for code 5 the reason is "błąd 5".
    return message.empty() ? "błąd " + std::to_string(code) : ToUtf8(message);
}

}  // namespace

// The C runtime's texts are English only; the reasons of the system's own calls (the
// files written) come from FormatMessageW in the user's language.
std::string SystemReason(int error) {
    return std::strerror(error);
}

std::string FolderOfFile(const std::string& path) {
    const std::wstring wide = ToUtf16(path);
    // The colon counts as a separator too: "C:x.txt" names a file in the current folder of drive
    // C, so its folder is "C:".
    const std::size_t slash = wide.find_last_of(L"\\/:");
    const std::wstring folder = slash == std::wstring::npos ? L"." : wide.substr(0, slash + 1);
    wchar_t whole[MAX_PATH * 4];
    const DWORD length = ::GetFullPathNameW(folder.c_str(), MAX_PATH * 4, whole, nullptr);
    // 0 means failure. When the buffer is too small the call returns the size it needs, not a
    // length written, so the buffer must not be read then.
    if (length == 0 || length >= MAX_PATH * 4) {
        return ToUtf8(folder);
    }
    return ToUtf8(std::wstring(whole, length));
}

std::FILE* OpenNewFileForWriting(const std::string& path, std::string& reason, bool& existed,
                                 FileTrouble* trouble) {
    existed = false;
    // Shared for deleting: the file may be removed while it is open (an interrupted
    // program removes its unfinished files from another thread).
    HANDLE handle =
        ::CreateFileW(ToUtf16(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                      nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        // LastErrorText asks for the code again, so no system call may come between this line and
        // that one.
        const DWORD error = ::GetLastError();
        existed = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
        reason = LastErrorText();
        if (trouble != nullptr) {
            *trouble = error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT
                           ? FileTrouble::NoRight
                       : error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND
                           ? FileTrouble::Missing
                           : FileTrouble::Other;
        }
        return nullptr;
    }
    // Ownership moves step by step: the descriptor takes over the handle, then the FILE takes over
    // the descriptor. On failure only the last owner is closed, as closing the descriptor closes
    // the handle with it.
    const int descriptor =
        ::_open_osfhandle(reinterpret_cast<std::intptr_t>(handle), _O_WRONLY | _O_BINARY);
    std::FILE* file = descriptor != -1 ? ::_fdopen(descriptor, "wb") : nullptr;
    if (file == nullptr) {
        reason = std::strerror(errno);
        if (descriptor != -1) {
            ::_close(descriptor);
        } else {
            ::CloseHandle(handle);
        }
        ::DeleteFileW(ToUtf16(path).c_str());
    }
    return file;
}

bool RenameReplacing(const std::string& from, const std::string& to, std::string& reason) {
    // Without MOVEFILE_REPLACE_EXISTING an existing `to` would make the call fail. Copying is not
    // allowed for, so a move to another volume fails.
    if (!::MoveFileExW(ToUtf16(from).c_str(), ToUtf16(to).c_str(), MOVEFILE_REPLACE_EXISTING)) {
        reason = LastErrorText();
        return false;
    }
    return true;
}

void RemoveFile(const std::string& path) {
    ::DeleteFileW(ToUtf16(path).c_str());
}

bool IsFolder(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(ToUtf16(path).c_str());
    // INVALID_FILE_ATTRIBUTES has all its bits set, the folder bit among them; without the first
    // test a missing path would pass for a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

namespace {

// The volume and file index of what the path names, opened without any access.
std::string HandleIdentity(const std::wstring& path) {
    // FILE_FLAG_BACKUP_SEMANTICS is what lets a folder be opened. Asking for no access and sharing
    // everything lets files that others hold open be looked at as well.
    HANDLE handle =
        ::CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return {};
    }
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = ::GetFileInformationByHandle(handle, &information) != 0;
    ::CloseHandle(handle);
    if (!known) {
        return {};
    }
    // The index comes in two halves of 32 bits: high 1 and low 5 give 4294967301. The high half is
    // widened before the shift, which would otherwise push its bits out.
    return std::to_string(information.dwVolumeSerialNumber) + ":" +
           std::to_string((static_cast<unsigned long long>(information.nFileIndexHigh) << 32) |
                          information.nFileIndexLow);
}

}  // namespace

std::string FileIdentity(const std::string& path) {
    const std::wstring wide = ToUtf16(path);
    // An empty identity means that the path could not be opened, usually because there is no such
    // file yet; the folder and the name then stand in for it.
    if (const std::string file = HandleIdentity(wide); !file.empty()) {
        return "file " + file;
    }
    const std::size_t slash = wide.find_last_of(L"\\/:");
    const std::wstring folder = slash == std::wstring::npos ? L"." : wide.substr(0, slash + 1);
    std::wstring name = slash == std::wstring::npos ? wide : wide.substr(slash + 1);
    const std::string folderIdentity = HandleIdentity(folder);
    if (folderIdentity.empty()) {
        return {};
    }
    // Names differ in case only name one file.
    ::CharUpperBuffW(name.data(), static_cast<DWORD>(name.size()));
    // The name is in capitals by now, so "Out.txt" and "OUT.TXT" in one folder give the same
    // identity.
    return "in " + folderIdentity + "/" + ToUtf8(name);
}

unsigned long ProcessNumber() {
    return ::GetCurrentProcessId();
}

std::FILE* OpenFileForReading(const std::string& path) {
    // Sets errno on failure, which ReadWholeFile reads right after the call.
    return ::_wfopen(ToUtf16(path).c_str(), L"rb");
}
