#pragma once

// The board's HTTP server over libmicrohttpd: it parses the requests, holds the
// connections within their limits and streams the board's events; what a request means
// is the handler's. A request reaches the handler whole (its body read to the end) or
// not at all: one too large, or whose sender is too slow, is answered by the refusal
// the server is given, with the status that says which.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

struct HttpRequest {
    std::string Method;
    std::string Path;
    std::map<std::string, std::string> Query;
    std::map<std::string, std::string> Headers;  // names in lower case
    std::string Body;
    std::string Peer;  // the sender's address, without its port
    bool FromLoopback = false;

    // The header's value, empty when it is missing.
    std::string Header(const std::string& lowerCaseName) const;
};

struct HttpResponse {
    int Status = 200;
    std::string ContentType = "application/json; charset=utf-8";
    std::string Body;
    std::vector<std::pair<std::string, std::string>> Headers;
    // The answer is the stream of board events (text/event-stream) instead of the body.
    bool EventStream = false;
};

struct HttpLimits {
    std::size_t LargestBody = 1024 * 1024;
    // A request's headers and body must arrive within this time from its first byte (a
    // connection whose headers have not ended in twice the time is closed unanswered).
    std::chrono::seconds RequestTime{10};
    // A connection that sends nothing for this long is closed.
    unsigned IdleSeconds = 10;
    unsigned Connections = 1000;
    unsigned ConnectionsPerAddress = 64;
    unsigned Threads = 4;
    unsigned Backlog = 1024;
    std::size_t MemoryPerConnection = 32 * 1024;
};

class HttpServer {
  public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;
    // The answer to a request refused before the handler saw it (413 too large, 408 too
    // slow), or whose handler failed (500).
    using Refusal = std::function<HttpResponse(int status)>;

    // Listens on `address` ("" for every address of both families) and `port` (0: one
    // the system chooses). Throws std::runtime_error with a Polish message.
    HttpServer(const std::string& address, std::uint16_t port, const HttpLimits& limits,
               Handler handler, Refusal refusal);
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    std::uint16_t Port() const;

    // Every event stream sends `data` as its next event (the newest wins over one not
    // yet sent).
    void Publish(const std::string& data);

    struct Inside;

  private:
    std::unique_ptr<Inside> inside_;
};
