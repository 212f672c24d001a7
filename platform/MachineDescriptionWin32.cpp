/*
 * Takes the same facts from the registry, ntdll, the memory status call, the clock and the known
 * folders. The functions share no state and need no order. Texts come from the system as UTF-16
 * and leave as UTF-8.
 */
#include "platform/MachineDescription.h"

#include <windows.h>
// After windows.h, which it builds on.
#include <shlobj.h>

#include <ctime>

#include "platform/win32/Utf16.h"

std::string ProcessorName() {
    wchar_t name[256] = {};
    // In bytes, as RegGetValueW counts: 512 here, for 256 characters of two bytes.
    DWORD size = sizeof name;
    if (::RegGetValueW(HKEY_LOCAL_MACHINE, L"HARDWARE\\DESCRIPTION\\System\\CentralProcessor\\0",
                       L"ProcessorNameString", RRF_RT_REG_SZ, nullptr, name,
                       &size) != ERROR_SUCCESS) {
        return {};
    }
    const std::string text = ToUtf8(name);
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    // Blanks may stand at both ends: "  AMD EPYC " has first 2 and last 9, so 8 characters are
    // kept.
    return first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
}

std::string SystemName() {
    // The version the system really is: GetVersionEx answers what the manifest allows.
    using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);
    const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    // Looked up by name in ntdll, which is already loaded in the process, so there is no library
    // to load or free.
    const auto getVersion =
        ntdll != nullptr
            ? reinterpret_cast<RtlGetVersionFunction>(::GetProcAddress(ntdll, "RtlGetVersion"))
            : nullptr;
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (getVersion == nullptr || getVersion(&version) != 0) {
        return "Windows";
    }
    return "Windows " + std::to_string(version.dwMajorVersion) + "." +
           std::to_string(version.dwMinorVersion) + "." + std::to_string(version.dwBuildNumber);
}

std::uint64_t MemoryBytes() {
    MEMORYSTATUSEX status{};
    // The call fails unless the size is set first.
    status.dwLength = sizeof status;
    return ::GlobalMemoryStatusEx(&status) ? status.ullTotalPhys : 0;
}

std::string UtcNowIso8601() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    ::gmtime_s(&utc, &now);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string UserReportFolder() {
    PWSTR documents = nullptr;
    if (::SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_CREATE, nullptr, &documents) != S_OK) {
        ::CoTaskMemFree(documents);
        return {};
    }
    // The folder's name is written with an escape for its Polish letter, so it does not depend on
    // the encoding the source is read in.
    std::wstring folder = std::wstring(documents) + L"\\W\u0105tki";
    ::CoTaskMemFree(documents);
    ::CreateDirectoryW(folder.c_str(), nullptr);
    return ToUtf8(folder) + "\\";
}
