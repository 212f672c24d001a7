/*
 * Sends one POST with libcurl's easy interface and blocks the calling thread until the answer is
 * whole or the transfer has failed. PostToClassBoard prepares the headers and the URL, SetTransfer
 * puts them on a new handle, and curl passes the answer piece by piece to Receive. FailureOf turns
 * curl's result into a PostFailure; an HTTP error status is still an answer. Curl keeps pointers
 * to the headers, the body, the Received and the error buffer, so these must live until the
 * transfer ends.
 */
#include "platform/ClassPost.h"

#include <curl/curl.h>
#include <unistd.h>

#include <climits>
#include <memory>
#include <mutex>

namespace {

struct Received {
    std::string Body;
    // Says why Receive stopped the transfer, as curl's own result is just a write error.
    bool TooLarge = false;
};

// Called by curl for each piece of the answer; returning fewer bytes than it was given makes curl
// stop.
std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
    Received& received = *static_cast<Received*>(user);
    const std::size_t bytes = size * count;
    // Tested before the piece is added, so Body never grows past the limit: 65,000 bytes held and
    // 1,000 more would make 66,000, above 65,536. Exactly 65,536 is accepted.
    if (received.Body.size() + bytes > LargestPostAnswer) {
        received.TooLarge = true;
        return 0;  // curl ends the transfer with CURLE_WRITE_ERROR
    }
    received.Body.append(data, bytes);
    return bytes;
}

struct HeaderListFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct EasyCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

using HeaderList = std::unique_ptr<curl_slist, HeaderListFree>;

// The request's headers; none when curl has no memory for them.
HeaderList HeadersOf(const PostRequest& request) {
    HeaderList headers;
    for (const std::string& header :
         {std::string("Content-Type: application/json"), "X-Class-Code: " + request.ClassCode,
          // No "Expect: 100-continue" and its wait before a larger body.
          std::string("Expect:")}) {
        // curl copies the string, so the temporary may go. On failure the old list is untouched
        // and `headers` still frees it.
        curl_slist* longer = curl_slist_append(headers.get(), header.c_str());
        if (longer == nullptr) {
            return nullptr;
        }
        // The append returns the head of the same list, so the old pointer is given up without
        // freeing; a reset alone would free the list it has just taken.
        static_cast<void>(headers.release());
        headers.reset(longer);
    }
    return headers;
}

// One POST of the body to the board over plain HTTP, never through a proxy nor after a
// redirection, bounded in time and in the answer's size.
void SetTransfer(CURL* easy, const PostRequest& request, const std::string& url,
                 const curl_slist* headers, Received& received, char* error) {
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_PROXY, "");
    // No signal for the name lookup's time limit: the program's threads are its own.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // curl_easy_setopt takes its numbers as long through variable arguments, hence the 1000L.
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, PostConnectSeconds * 1000L);
    // Covers the whole transfer, the connection's time included.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, PostTotalSeconds * 1000L);
    // Stops at once an answer whose stated size is too large; Receive catches the ones that come
    // without a size.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(LargestPostAnswer));
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "watki");
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
    // curl does not copy the body: the request must stay unchanged until the transfer is over.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, request.Body.data());
    // With the size given, curl does not look for a terminating zero, so a body with a zero byte
    // in it is sent whole.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                     static_cast<curl_off_t>(request.Body.size()));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &received);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, error);
}

PostFailure FailureOf(CURLcode result, const Received& received) {
    switch (result) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return PostFailure::NoSuchHost;
        case CURLE_COULDNT_CONNECT:
            return PostFailure::Unreachable;
        case CURLE_OPERATION_TIMEDOUT:
            return PostFailure::TimedOut;
        case CURLE_FILESIZE_EXCEEDED:
            return PostFailure::AnswerTooLarge;
        default:
            // A transfer stopped by Receive ends up here, and the flag tells it from other write
            // errors.
            return received.TooLarge ? PostFailure::AnswerTooLarge : PostFailure::Other;
    }
}

}  // namespace

PostAnswer PostToClassBoard(const PostRequest& request) {
    // Not thread-safe by curl's own word: done once, before the first transfer.
    static std::once_flag initialised;
    std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    PostAnswer answer;
    const std::unique_ptr<CURL, EasyCleanup> curl(curl_easy_init());
    if (!curl) {
        answer.Failure = PostFailure::Other;
        answer.Detail = "curl_easy_init failed";
        return answer;
    }
    const HeaderList headers = HeadersOf(request);
    if (!headers) {
        answer.Failure = PostFailure::Other;
        answer.Detail = "out of memory";
        return answer;
    }
    const bool ipv6 = request.Host.find(':') != std::string::npos;
    const std::string url = "http://" + (ipv6 ? "[" + request.Host + "]" : request.Host) + ":" +
                            std::to_string(request.Port) + request.Path;
    Received received;
    // Starts empty, so that an empty text after a failure means curl wrote none and its general
    // message is used.
    char error[CURL_ERROR_SIZE] = {};
    CURL* easy = curl.get();
    SetTransfer(easy, request, url, headers.get(), received, error);
    const CURLcode result = curl_easy_perform(easy);
    // On failure neither a status nor the part of the body already received is passed on.
    if (result != CURLE_OK) {
        answer.Failure = FailureOf(result, received);
        answer.Detail = error[0] != '\0' ? error : curl_easy_strerror(result);
        return answer;
    }
    // curl writes a long here, so an int would not do.
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    answer.Status = static_cast<int>(status);
    // Points into memory the curl handle owns, so it is copied before the handle is cleaned up;
    // null when the answer has no Content-Type.
    char* type = nullptr;
    if (curl_easy_getinfo(easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type != nullptr) {
        answer.ContentType = type;
    }
    answer.Body = std::move(received.Body);
    return answer;
}

std::string ThisMachineName() {
    char name[HOST_NAME_MAX + 1] = {};
    // One byte less than the array, which starts as zeros, so the name is terminated even if the
    // system cuts it short.
    if (::gethostname(name, sizeof name - 1) != 0) {
        return {};
    }
    return name;
}
