/*
 * Turns the given path into a full one, checks that it names an existing page, and hands it to the
 * shell's "open". A failure at any step gives false.
 */
#include "platform/Browser.h"

#include <windows.h>
// After windows.h, which they build on.
#include <objbase.h>
#include <shellapi.h>

#include <cwctype>
#include <string>

#include "platform/win32/Utf16.h"

namespace {

bool IsPage(const std::wstring& path) {
    static constexpr std::wstring_view Extension = L".html";
    if (path.size() <= Extension.size()) {
        return false;
    }
    for (std::size_t i = 0; i < Extension.size(); ++i) {
        // Letter case does not matter, so ".HTML" passes too.
        if (std::towlower(path[path.size() - Extension.size() + i]) != Extension[i]) {
            return false;
        }
    }
    const DWORD attributes = ::GetFileAttributesW(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

}  // namespace

bool OpenInBrowser(const std::string& path) {
    const std::wstring given = ToUtf16(path);
    // With no buffer the length returned includes the terminating zero; the second call returns it
    // without, and the resize cuts the string to that.
    const DWORD length = ::GetFullPathNameW(given.c_str(), 0, nullptr, nullptr);
    if (length == 0) {
        return false;
    }
    std::wstring page(length, L'\0');
    page.resize(::GetFullPathNameW(given.c_str(), length, page.data(), nullptr));
    if (page.empty() || !IsPage(page)) {
        return false;
    }
    // As ShellExecute's documentation asks: COM initialised, single-threaded, without
    // OLE1's DDE.
    const HRESULT com =
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // Balanced only when the initialisation succeeded. It fails when the thread already uses
    // another COM model, and the page is opened all the same.
    if (SUCCEEDED(com)) {
        ::CoUninitialize();
    }
    // ShellExecuteW reports success with a value above 32.
    return result > 32;
}
