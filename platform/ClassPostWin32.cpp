/*
 * Sends one POST with WinHTTP, blocking the calling thread through each step. Session, connection
 * and request are opened in that order, each from the one before, and their owners close them in
 * reverse on every way out. A failing call leaves through Failed with the system's error code.
 * Once the answer's head has come, its status and content type are read first, then the body in
 * pieces, bounded in time and size.
 */
#include <windows.h>
#include <winhttp.h>

#include <memory>
#include <type_traits>

#include "platform/ClassPost.h"
#include "platform/win32/Utf16.h"

namespace {

struct HandleClose {
    void operator()(HINTERNET handle) const { ::WinHttpCloseHandle(handle); }
};
using Handle = std::unique_ptr<std::remove_pointer_t<HINTERNET>, HandleClose>;

// Takes the code as an argument, so the caller reads GetLastError before closing its handles can
// change it. Detail is filled for the known failures as well.
PostAnswer Failed(DWORD error) {
    PostAnswer answer;
    switch (error) {
        case ERROR_WINHTTP_NAME_NOT_RESOLVED:
            answer.Failure = PostFailure::NoSuchHost;
            break;
        // The socket's own errors come through as they are in some versions (wine's
        // among them).
        case ERROR_WINHTTP_CANNOT_CONNECT:
        case WSAECONNREFUSED:
        case WSAENETUNREACH:
        case WSAEHOSTUNREACH:
            answer.Failure = PostFailure::Unreachable;
            break;
        case ERROR_WINHTTP_TIMEOUT:
        case WSAETIMEDOUT:
            answer.Failure = PostFailure::TimedOut;
            break;
        default:
            answer.Failure = PostFailure::Other;
            break;
    }
    answer.Detail = "WinHTTP error " + std::to_string(error);
    return answer;
}

// A header of the answer as text; empty when it has none.
std::string HeaderText(HINTERNET request, DWORD which) {
    // The first query has no buffer and is meant to fail: "insufficient buffer" is the good case
    // and leaves the size needed in `bytes`. An absent header gives another error and so an empty
    // text.
    DWORD bytes = 0;
    ::WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER,
                          &bytes, WINHTTP_NO_HEADER_INDEX);
    if (::GetLastError() != ERROR_INSUFFICIENT_BUFFER || bytes == 0) {
        return {};
    }
    // Sizes are in bytes, not characters. "application/json" first asks for 34 bytes, its
    // terminating zero included, and the buffer gets 18 characters; after the second query `bytes`
    // is 32, and the text is cut to 16.
    std::wstring text(bytes / sizeof(wchar_t) + 1, L'\0');
    if (!::WinHttpQueryHeaders(request, which, WINHTTP_HEADER_NAME_BY_INDEX, text.data(), &bytes,
                               WINHTTP_NO_HEADER_INDEX)) {
        return {};
    }
    text.resize(bytes / sizeof(wchar_t));
    return ToUtf8(text);
}

}  // namespace

PostAnswer PostToClassBoard(const PostRequest& request) {
    // Without the asynchronous flag each WinHTTP call returns when its work is done.
    const Handle session(::WinHttpOpen(L"watki", WINHTTP_ACCESS_TYPE_NO_PROXY,
                                       WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
    if (!session) {
        return Failed(::GetLastError());
    }
    // WinHTTP bounds each step, not the whole: the name and the connection within the
    // connection's time, sending and each wait for the answer within the total; the
    // reading below keeps to the total itself.
    const int connectMs = PostConnectSeconds * 1000;
    const int totalMs = PostTotalSeconds * 1000;
    // Taken before the first network step, so the time spent connecting and sending counts too.
    const ULONGLONG deadline = ::GetTickCount64() + static_cast<ULONGLONG>(totalMs);
    ::WinHttpSetTimeouts(session.get(), connectMs, connectMs, totalMs, totalMs);
    const Handle connection(::WinHttpConnect(session.get(), ToUtf16(request.Host).c_str(),
                                             static_cast<INTERNET_PORT>(request.Port), 0));
    if (!connection) {
        return Failed(::GetLastError());
    }
    // No secure flag, so the request goes over plain HTTP.
    const Handle call(::WinHttpOpenRequest(connection.get(), L"POST", ToUtf16(request.Path).c_str(),
                                           nullptr, WINHTTP_NO_REFERER,
                                           WINHTTP_DEFAULT_ACCEPT_TYPES, 0));
    if (!call) {
        return Failed(::GetLastError());
    }
    // The wait for the answer's head has a limit of its own, which WinHttpSetTimeouts
    // does not set everywhere (wine leaves it unbounded).
    DWORD answerMs = static_cast<DWORD>(totalMs);
    ::WinHttpSetOption(call.get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &answerMs,
                       sizeof answerMs);
    DWORD never = WINHTTP_OPTION_REDIRECT_POLICY_NEVER;
    // If the redirect policy cannot be set, redirects are switched off as a feature; if that fails
    // too, nothing is sent, as the run must not follow a redirect elsewhere.
    if (!::WinHttpSetOption(call.get(), WINHTTP_OPTION_REDIRECT_POLICY, &never, sizeof never)) {
        DWORD disable = WINHTTP_DISABLE_REDIRECTS;
        if (!::WinHttpSetOption(call.get(), WINHTTP_OPTION_DISABLE_FEATURE, &disable,
                                sizeof disable)) {
            return Failed(::GetLastError());
        }
    }
    const std::wstring headers =
        L"Content-Type: application/json\r\nX-Class-Code: " + ToUtf16(request.ClassCode) + L"\r\n";
    // Given twice below, as the part sent along with the headers and as the total, so no separate
    // write of the body follows.
    const DWORD size = static_cast<DWORD>(request.Body.size());
    // The answer is waited for only after the sending succeeded, so the error code belongs to
    // whichever of the two calls failed.
    if (!::WinHttpSendRequest(call.get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                              const_cast<char*>(request.Body.data()), size, size, 0) ||
        !::WinHttpReceiveResponse(call.get(), nullptr)) {
        return Failed(::GetLastError());
    }
    PostAnswer answer;
    DWORD status = 0;
    DWORD statusBytes = sizeof status;
    // The number flag gives the status as a DWORD instead of text.
    if (!::WinHttpQueryHeaders(call.get(), WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER,
                               WINHTTP_HEADER_NAME_BY_INDEX, &status, &statusBytes,
                               WINHTTP_NO_HEADER_INDEX)) {
        return Failed(::GetLastError());
    }
    answer.Status = static_cast<int>(status);
    answer.ContentType = HeaderText(call.get(), WINHTTP_QUERY_CONTENT_TYPE);
    char buffer[8192];
    for (;;) {
        // Checked before each read: an answer that trickles in would otherwise start the timeout
        // of a single read afresh each time and never end.
        if (::GetTickCount64() > deadline) {
            return Failed(ERROR_WINHTTP_TIMEOUT);
        }
        DWORD read = 0;
        if (!::WinHttpReadData(call.get(), buffer, sizeof buffer, &read)) {
            return Failed(::GetLastError());
        }
        // A successful read of no bytes marks the end of the answer.
        if (read == 0) {
            break;
        }
        // Checked before the piece is added. A new PostAnswer is returned, so neither the status
        // nor the part already read goes with the failure.
        if (answer.Body.size() + read > LargestPostAnswer) {
            PostAnswer tooLarge;
            tooLarge.Failure = PostFailure::AnswerTooLarge;
            return tooLarge;
        }
        answer.Body.append(buffer, read);
    }
    return answer;
}

std::string ThisMachineName() {
    // The first call only asks for the length, terminating zero included; the second sets it
    // without. For "sala2-k07" that is 10, then 9, and the resize drops the zero.
    DWORD length = 0;
    ::GetComputerNameExW(ComputerNamePhysicalDnsHostname, nullptr, &length);
    if (length == 0) {
        return {};
    }
    std::wstring name(length, L'\0');
    if (!::GetComputerNameExW(ComputerNamePhysicalDnsHostname, name.data(), &length)) {
        return {};
    }
    name.resize(length);
    return ToUtf8(name);
}
