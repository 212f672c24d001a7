#include "classboard/http/HttpServer.h"

#include <arpa/inet.h>
#include <microhttpd.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <cctype>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// How often an idle event stream sends a comment: a closed board is then noticed, and
// nothing between the board and the server takes the stream for idle.
constexpr std::chrono::seconds KeepAliveEvery{15};

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// How often the keeper looks for connections whose request has not come whole in time.
constexpr std::chrono::seconds SweepEvery{1};

// A connection between its requests: each request's time is counted from the moment the
// connection was ready for it (opened, or done with the request before), so that headers
// sent slowly count too. One whose headers never end is closed by the keeper, since the
// library hands a request over only once its headers are whole.
struct ConnectionState {
    MHD_socket Socket = MHD_INVALID_SOCKET;
    Clock::time_point ReadySince = Clock::now();
    bool InRequest = false;
};

// One request while its body arrives.
struct RequestState {
    Clock::time_point Started;
    HttpRequest Request;
    int Refused = 0;
    bool Answered = false;
};

}  // namespace

struct HttpServer::Inside {
    HttpLimits Limits;
    Handler Handle;
    Refusal Refuse;
    MHD_Daemon* Daemon = nullptr;

    // The event streams: the newest event, its number, and the streams that wait for one.
    std::mutex Events;
    std::uint64_t Version = 0;
    std::string Latest;
    std::set<MHD_Connection*> Waiting;
    bool Stopping = false;
    std::condition_variable KeeperWakes;
    std::thread Keeper;

    // The open connections, for the keeper (a connection is taken out before the library
    // closes its socket).
    std::mutex Open;
    std::set<ConnectionState*> Connections;

    void ResumeAll() {
        for (MHD_Connection* connection : Waiting) {
            MHD_resume_connection(connection);
        }
        Waiting.clear();
    }
};

namespace {

struct StreamState {
    HttpServer::Inside* In = nullptr;
    MHD_Connection* Connection = nullptr;
    std::uint64_t Sent = 0;
    Clock::time_point LastWritten = Clock::now();
    std::string Pending;
    std::size_t PendingAt = 0;
};

// Fills the stream's buffer with the newest event not yet sent, or a keep-alive comment
// when it has been quiet; otherwise parks the connection until Publish wakes it.
ssize_t StreamRead(void* context, std::uint64_t, char* buffer, std::size_t room) {
    auto* stream = static_cast<StreamState*>(context);
    HttpServer::Inside* in = stream->In;
    if (stream->PendingAt >= stream->Pending.size()) {
        const std::lock_guard<std::mutex> hold(in->Events);
        if (in->Stopping) {
            return MHD_CONTENT_READER_END_OF_STREAM;
        }
        stream->Pending.clear();
        stream->PendingAt = 0;
        if (stream->Sent < in->Version) {
            stream->Sent = in->Version;
            stream->Pending =
                "id: " + std::to_string(in->Version) + "\ndata: " + in->Latest + "\n\n";
        } else if (Clock::now() - stream->LastWritten >= KeepAliveEvery) {
            stream->Pending = ": \n\n";
        } else {
            in->Waiting.insert(stream->Connection);
            MHD_suspend_connection(stream->Connection);
            return 0;
        }
    }
    const std::size_t count = std::min(room, stream->Pending.size() - stream->PendingAt);
    std::memcpy(buffer, stream->Pending.data() + stream->PendingAt, count);
    stream->PendingAt += count;
    stream->LastWritten = Clock::now();
    return static_cast<ssize_t>(count);
}

void StreamFree(void* context) {
    auto* stream = static_cast<StreamState*>(context);
    {
        const std::lock_guard<std::mutex> hold(stream->In->Events);
        stream->In->Waiting.erase(stream->Connection);
    }
    delete stream;
}

MHD_Result Queue(MHD_Connection* connection, const HttpResponse& answer, HttpServer::Inside* in) {
    MHD_Response* response = nullptr;
    if (answer.EventStream) {
        auto* stream = new StreamState;
        stream->In = in;
        stream->Connection = connection;
        response = MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 4096, StreamRead, stream,
                                                     StreamFree);
        if (response == nullptr) {
            delete stream;
            return MHD_NO;
        }
        MHD_add_response_header(response, "Content-Type", "text/event-stream; charset=utf-8");
        MHD_add_response_header(response, "Cache-Control", "no-store");
    } else {
        response = MHD_create_response_from_buffer(
            answer.Body.size(), const_cast<char*>(answer.Body.data()), MHD_RESPMEM_MUST_COPY);
        if (response == nullptr) {
            return MHD_NO;
        }
        MHD_add_response_header(response, "Content-Type", answer.ContentType.c_str());
    }
    for (const auto& [name, value] : answer.Headers) {
        MHD_add_response_header(response, name.c_str(), value.c_str());
    }
    const MHD_Result queued =
        MHD_queue_response(connection, static_cast<unsigned>(answer.Status), response);
    MHD_destroy_response(response);
    return queued;
}

MHD_Result CollectHeader(void* context, MHD_ValueKind kind, const char* key, std::size_t,
                         const char* value, std::size_t valueSize) {
    auto* request = static_cast<HttpRequest*>(context);
    if (key == nullptr) {
        return MHD_YES;
    }
    const std::string text = value == nullptr ? std::string() : std::string(value, valueSize);
    if (kind == MHD_HEADER_KIND) {
        request->Headers[Lower(key)] = text;
    } else if (kind == MHD_GET_ARGUMENT_KIND) {
        request->Query[key] = text;
    }
    return MHD_YES;
}

void PeerOf(MHD_Connection* connection, HttpRequest& request) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
    if (info == nullptr || info->client_addr == nullptr) {
        return;
    }
    char text[INET6_ADDRSTRLEN] = {};
    const sockaddr* address = info->client_addr;
    if (address->sa_family == AF_INET) {
        const auto* v4 = reinterpret_cast<const sockaddr_in*>(address);
        ::inet_ntop(AF_INET, &v4->sin_addr, text, sizeof text);
        request.FromLoopback = (ntohl(v4->sin_addr.s_addr) >> 24) == 127;
    } else if (address->sa_family == AF_INET6) {
        const auto* v6 = reinterpret_cast<const sockaddr_in6*>(address);
        ::inet_ntop(AF_INET6, &v6->sin6_addr, text, sizeof text);
        request.FromLoopback =
            IN6_IS_ADDR_LOOPBACK(&v6->sin6_addr) ||
            (IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr) && v6->sin6_addr.s6_addr[12] == 127);
        if (IN6_IS_ADDR_V4MAPPED(&v6->sin6_addr)) {
            ::inet_ntop(AF_INET, &v6->sin6_addr.s6_addr[12], text, sizeof text);
        }
    }
    request.Peer = text;
}

ConnectionState* ConnectionOf(MHD_Connection* connection) {
    const MHD_ConnectionInfo* info =
        MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info == nullptr ? nullptr : static_cast<ConnectionState*>(info->socket_context);
}

// The handler's answer; a fault in it answers this request alone with 500, and the board
// goes on serving the others.
HttpResponse Handled(HttpServer::Inside* in, const HttpRequest& request) {
    try {
        return in->Handle(request);
    } catch (const std::exception&) {
        return in->Refuse(500);
    }
}

MHD_Result Access(void* context, MHD_Connection* connection, const char* url, const char* method,
                  const char*, const char* upload, std::size_t* uploadSize, void** requestContext) {
    auto* in = static_cast<HttpServer::Inside*>(context);
    auto* state = static_cast<RequestState*>(*requestContext);
    if (state == nullptr) {
        state = new RequestState;
        *requestContext = state;
        state->Started = Clock::now();
        if (ConnectionState* whole = ConnectionOf(connection)) {
            const std::lock_guard<std::mutex> hold(in->Open);
            state->Started = whole->ReadySince;
            whole->InRequest = true;
        }
        HttpRequest& request = state->Request;
        request.Method = method;
        request.Path = url;
        MHD_get_connection_values_n(
            connection, static_cast<MHD_ValueKind>(MHD_HEADER_KIND | MHD_GET_ARGUMENT_KIND),
            CollectHeader, &request);
        PeerOf(connection, request);
        // Refused before a byte of the body is read: it is said to be too large, or the
        // headers alone took too long.
        const std::string length = request.Header("content-length");
        const bool digits = !length.empty() && length.size() <= 12 &&
                            std::all_of(length.begin(), length.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
        if (!length.empty() && (!digits || std::stoull(length) > in->Limits.LargestBody)) {
            state->Refused = 413;
        } else if (Clock::now() - state->Started > in->Limits.RequestTime) {
            state->Refused = 408;
        }
        if (state->Refused != 0) {
            state->Answered = true;
            return Queue(connection, in->Refuse(state->Refused), in);
        }
        return MHD_YES;
    }
    if (*uploadSize > 0) {
        // Past its time a body is cut off even when it was refused already as too large:
        // a sender must not hold the connection by dripping what is thrown away.
        if (Clock::now() - state->Started > in->Limits.RequestTime) {
            state->Refused = 408;
        } else if (state->Refused == 0) {
            if (state->Request.Body.size() + *uploadSize > in->Limits.LargestBody) {
                state->Refused = 413;
            } else {
                state->Request.Body.append(upload, *uploadSize);
            }
        }
        *uploadSize = 0;
        // A sender past its time is not waited for to the end of its body: the connection
        // is closed (the status is sent where the library still lets it be).
        if (state->Refused == 408) {
            return MHD_NO;
        }
        return MHD_YES;
    }
    if (state->Answered) {
        return MHD_YES;
    }
    state->Answered = true;
    if (state->Refused != 0) {
        return Queue(connection, in->Refuse(state->Refused), in);
    }
    return Queue(connection, Handled(in, state->Request), in);
}

void Completed(void* context, MHD_Connection* connection, void** requestContext,
               MHD_RequestTerminationCode) {
    delete static_cast<RequestState*>(*requestContext);
    *requestContext = nullptr;
    if (ConnectionState* whole = ConnectionOf(connection)) {
        auto* in = static_cast<HttpServer::Inside*>(context);
        const std::lock_guard<std::mutex> hold(in->Open);
        whole->ReadySince = Clock::now();
        whole->InRequest = false;
    }
}

void ConnectionNotice(void* context, MHD_Connection* connection, void** socketContext,
                      MHD_ConnectionNotificationCode code) {
    auto* in = static_cast<HttpServer::Inside*>(context);
    if (code == MHD_CONNECTION_NOTIFY_STARTED) {
        auto* whole = new ConnectionState;
        const MHD_ConnectionInfo* info =
            MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        if (info != nullptr) {
            whole->Socket = info->connect_fd;
        }
        const std::lock_guard<std::mutex> hold(in->Open);
        in->Connections.insert(whole);
        *socketContext = whole;
    } else {
        auto* whole = static_cast<ConnectionState*>(*socketContext);
        {
            const std::lock_guard<std::mutex> hold(in->Open);
            in->Connections.erase(whole);
        }
        delete whole;
        *socketContext = nullptr;
    }
}

// Connections whose request's headers have not come whole in twice the request's time
// are shut, and the library, seeing the end of the stream, closes them. Headers that come
// whole late, but within that, are still answered 408, which tells the sender why.
void CloseTheLate(HttpServer::Inside* in) {
    const std::lock_guard<std::mutex> hold(in->Open);
    const Clock::time_point now = Clock::now();
    for (ConnectionState* whole : in->Connections) {
        if (!whole->InRequest && whole->Socket != MHD_INVALID_SOCKET &&
            now - whole->ReadySince > 2 * in->Limits.RequestTime) {
            ::shutdown(whole->Socket, SHUT_RDWR);
            whole->Socket = MHD_INVALID_SOCKET;
        }
    }
}

}  // namespace

std::string HttpRequest::Header(const std::string& lowerCaseName) const {
    const auto found = Headers.find(lowerCaseName);
    return found == Headers.end() ? std::string() : found->second;
}

HttpServer::HttpServer(const std::string& address, std::uint16_t port, const HttpLimits& limits,
                       Handler handler, Refusal refusal)
    : inside_(std::make_unique<Inside>()) {
    inside_->Limits = limits;
    inside_->Handle = std::move(handler);
    inside_->Refuse = std::move(refusal);
    sockaddr_storage bound{};
    const sockaddr* where = nullptr;
    unsigned flags = MHD_USE_INTERNAL_POLLING_THREAD | MHD_USE_EPOLL | MHD_ALLOW_SUSPEND_RESUME;
    if (address.empty()) {
        flags |= MHD_USE_DUAL_STACK;
    } else {
        auto* v4 = reinterpret_cast<sockaddr_in*>(&bound);
        auto* v6 = reinterpret_cast<sockaddr_in6*>(&bound);
        if (::inet_pton(AF_INET, address.c_str(), &v4->sin_addr) == 1) {
            v4->sin_family = AF_INET;
            v4->sin_port = htons(port);
        } else if (::inet_pton(AF_INET6, address.c_str(), &v6->sin6_addr) == 1) {
            v6->sin6_family = AF_INET6;
            v6->sin6_port = htons(port);
            flags |= MHD_USE_IPv6;
        } else {
            throw std::runtime_error("to nie jest adres IP: " + address);
        }
        where = reinterpret_cast<const sockaddr*>(&bound);
    }
    MHD_OptionItem options[] = {
        {MHD_OPTION_CONNECTION_LIMIT, limits.Connections, nullptr},
        {MHD_OPTION_PER_IP_CONNECTION_LIMIT, limits.ConnectionsPerAddress, nullptr},
        {MHD_OPTION_CONNECTION_TIMEOUT, limits.IdleSeconds, nullptr},
        {MHD_OPTION_CONNECTION_MEMORY_LIMIT, static_cast<intptr_t>(limits.MemoryPerConnection),
         nullptr},
        {MHD_OPTION_THREAD_POOL_SIZE, limits.Threads, nullptr},
        {MHD_OPTION_LISTEN_BACKLOG_SIZE, limits.Backlog, nullptr},
        {MHD_OPTION_NOTIFY_COMPLETED, reinterpret_cast<intptr_t>(&Completed), inside_.get()},
        {MHD_OPTION_NOTIFY_CONNECTION, reinterpret_cast<intptr_t>(&ConnectionNotice),
         inside_.get()},
        {where != nullptr ? MHD_OPTION_SOCK_ADDR : MHD_OPTION_END, 0, const_cast<sockaddr*>(where)},
        {MHD_OPTION_END, 0, nullptr},
    };
    inside_->Daemon = MHD_start_daemon(flags, port, nullptr, nullptr, &Access, inside_.get(),
                                       MHD_OPTION_ARRAY, options, MHD_OPTION_END);
    if (inside_->Daemon == nullptr) {
        throw std::runtime_error("nie można nasłuchiwać na " +
                                 (address.empty() ? std::string("wszystkich adresach") : address) +
                                 ", port " + std::to_string(port) +
                                 " (zajęty przez inny program?)");
    }
    // Idle streams are woken now and then to send their keep-alive comment; late
    // connections are closed.
    inside_->Keeper = std::thread([in = inside_.get()] {
        std::unique_lock<std::mutex> hold(in->Events);
        Clock::time_point resumed = Clock::now();
        while (!in->Stopping) {
            in->KeeperWakes.wait_for(hold, SweepEvery);
            CloseTheLate(in);
            if (Clock::now() - resumed >= KeepAliveEvery) {
                in->ResumeAll();
                resumed = Clock::now();
            }
        }
    });
}

HttpServer::~HttpServer() {
    {
        const std::lock_guard<std::mutex> hold(inside_->Events);
        inside_->Stopping = true;
        inside_->ResumeAll();
    }
    inside_->KeeperWakes.notify_all();
    inside_->Keeper.join();
    MHD_quiesce_daemon(inside_->Daemon);
    // The library must not be stopped with a connection parked: each resumed stream
    // ends at its next read, which the daemon makes at once.
    for (int step = 0; step < 200; ++step) {
        const std::lock_guard<std::mutex> hold(inside_->Events);
        inside_->ResumeAll();
        const MHD_DaemonInfo* info =
            MHD_get_daemon_info(inside_->Daemon, MHD_DAEMON_INFO_CURRENT_CONNECTIONS);
        if (info == nullptr || info->num_connections == 0) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    MHD_stop_daemon(inside_->Daemon);
}

std::uint16_t HttpServer::Port() const {
    const MHD_DaemonInfo* info = MHD_get_daemon_info(inside_->Daemon, MHD_DAEMON_INFO_BIND_PORT);
    return info == nullptr ? 0 : info->port;
}

void HttpServer::Publish(const std::string& data) {
    const std::lock_guard<std::mutex> hold(inside_->Events);
    ++inside_->Version;
    inside_->Latest = data;
    inside_->ResumeAll();
}
