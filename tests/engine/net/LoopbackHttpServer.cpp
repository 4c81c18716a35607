/*
 * Serves scripted HTTP replies over IPv4 loopback sockets. The constructor opens the listener and
 * starts an accept thread, which starts one more thread per connection; that one cuts requests out
 * of its byte stream, records them under a mutex, calls the handler and sends the reply. Waiting
 * for connections or bytes goes through a short poll that also watches the stop flag, so the
 * destructor can set the flag and join. Connections may call the handler at the same time, so a
 * handler that changes shared state needs its own lock.
 */
#include "tests/engine/net/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <sstream>
#include <stdexcept>

namespace Torvane::Testing {
namespace {

// A waiting thread notices the stop flag after about this long at most.
constexpr int kPollMilliseconds = 20;

// Waits for `fd` to become readable while the server runs; false once it stops.
bool WaitReadable(int fd, const std::atomic<bool>& stopping) {
    while (!stopping) {
        pollfd entry{fd, POLLIN, 0};
        // A hang-up or socket error also gives a result above 0, so the caller's accept or recv
        // meets it. A time-out (0) or an interrupted call (-1) goes round again.
        if (::poll(&entry, 1, kPollMilliseconds) > 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer(Handler handler) : _handler(std::move(handler)) {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays zero, which lets the system pick a free one; getsockname then reads it back
    // into this same structure.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (_listener < 0 || ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(_listener, 8) != 0 || ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("cannot listen on a loopback port");
    }
    _port = ntohs(address.sin_port);
    // Started last because Serve uses the listener at once. Clients can connect from here on, as
    // the socket is already listening.
    _thread = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    // Set before the join, since Serve returns only after seeing it. The listener is closed after
    // the join so that no thread polls a closed descriptor.
    _stopping = true;
    _thread.join();
    ::close(_listener);
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

void LoopbackHttpServer::Serve() {
    std::vector<std::thread> connections;
    int count = 0;
    while (WaitReadable(_listener, _stopping)) {
        const int fd = ::accept(_listener, nullptr, nullptr);
        if (fd >= 0) {
            connections.emplace_back([this, fd, connection = ++count] { ServeConnection(fd, connection); });
        }
    }
    // Joined here so that no connection thread outlives the server members it uses.
    for (auto& connection : connections) {
        connection.join();
    }
}

void LoopbackHttpServer::ServeConnection(int fd, int connection) {
    std::string buffer;
    char chunk[4096];
    while (WaitReadable(fd, _stopping)) {
        const ssize_t received = ::recv(fd, chunk, sizeof chunk, 0);
        if (received <= 0) {
            break;
        }
        buffer.append(chunk, static_cast<std::size_t>(received));
        const auto headerEnd = buffer.find("\r\n\r\n");
        if (headerEnd == std::string::npos) {
            continue;
        }
        Request request;
        request.connection = connection;
        std::istringstream head(buffer.substr(0, headerEnd));
        std::string line;
        std::getline(head, line);
        std::istringstream(line) >> request.method >> request.target;
        std::size_t contentLength = 0;
        while (std::getline(head, line)) {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            // The skipped 15 characters are the header name with its colon; stoul passes over the
            // space that follows. Without this header the body counts as empty.
            if (line.rfind("Content-Length:", 0) == 0) {
                contentLength = std::stoul(line.substr(15));
            }
            request.headerLines.push_back(line);
        }
        // The 4 is the blank line's \r\n\r\n. With a head of 100 bytes and a body of 8, nothing is
        // recorded before 112 bytes are there; until then the head is parsed again after each
        // read.
        if (buffer.size() < headerEnd + 4 + contentLength) {
            continue;
        }
        request.body = buffer.substr(headerEnd + 4, contentLength);
        buffer.erase(0, headerEnd + 4 + contentLength);
        {
            std::lock_guard lock(_mutex);
            // Recorded before the reply goes out, so a client that has its reply finds the request
            // in Requests(). The lock ends before the handler runs, which may therefore call
            // Requests() itself.
            _requests.push_back(request);
        }
        if (const auto reply = _handler(request)) {
            const std::string response =
                "HTTP/1.1 " + std::to_string(reply->status) +
                " Status\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(reply->body.size()) +
                "\r\n\r\n" + reply->body;
            ::send(fd, response.data(), response.size(), MSG_NOSIGNAL);
        }
    }
    ::close(fd);
}

}  // namespace Torvane::Testing
