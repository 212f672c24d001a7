#pragma once

// One upload to a class board on the local network: an HTTP POST of a JSON body, its
// answer read back. Linux: libcurl; Windows: WinHTTP, the system's own client. Both
// alike: plain HTTP only, no proxy (the board is on the class's own network, where a
// proxy set for the web would only stand between them), no redirect followed (an answer
// that points elsewhere is an answer, not a place to send the run to), bounded times and
// a bounded answer.

#include <cstddef>
#include <string>

struct PostRequest {
    std::string Host;  // a name, an IPv4 address, or an IPv6 address without brackets
    int Port = 0;
    std::string Path;       // "/api/runs"
    std::string ClassCode;  // the X-Class-Code header: letters and digits only
    std::string Body;       // sent as application/json
};

enum class PostFailure {
    None,            // an answer came, whatever its status
    NoSuchHost,      // the name is not known on this network
    Unreachable,     // nothing took the connection: nothing listens, or no route
    TimedOut,        // no connection within PostConnectSeconds, or no whole answer within
                     // PostTotalSeconds
    AnswerTooLarge,  // more than LargestPostAnswer bytes came back
    Other            // anything else the client reports, with its own words
};

struct PostAnswer {
    PostFailure Failure = PostFailure::None;
    int Status = 0;  // the HTTP status, when an answer came
    std::string ContentType;
    std::string Body;
    std::string Detail;  // the client's own words (English), for Other
};

inline constexpr int PostConnectSeconds = 4;
inline constexpr int PostTotalSeconds = 10;
inline constexpr std::size_t LargestPostAnswer = 64 * 1024;

PostAnswer PostToClassBoard(const PostRequest& request);

// The machine's own name on the network ("sala2-k07"), UTF-8; empty when the system
// names none.
std::string ThisMachineName();
