#pragma once

#include "server/http/HttpHandler.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>

namespace Torvane::DevServer {

// What one connection may cost the server before it is dropped.
struct ConnectionLimits {
    // Each TLS handshake, each request read (the whole of it, so a slow sender counts as a stalled
    // one) and each reply write must finish within this; an idle keep-alive connection is closed
    // after it too.
    std::chrono::milliseconds timeout{15'000};
    std::size_t headerLimit = 16 * 1024;
    std::size_t bodyLimit = 1024 * 1024;
    // Connections open at once, kept below the process's file descriptor limit too; beyond it new
    // ones wait in the listen queue until one closes.
    std::size_t maxConnections = 4096;
    // After a failed accept (out of file descriptors) the listener pauses this long, doubling up to
    // a second while the failures go on, instead of spinning.
    std::chrono::milliseconds acceptPause{10};
};

// HTTPS on 127.0.0.1 only: I/O threads run the connections asynchronously (TLS, HTTP, deadlines),
// with keep-alive and TCP_NODELAY, and hand each request to the handler. Listening starts in the
// constructor.
class HttpsServer {
public:
    struct Options {
        std::uint16_t port = 0;                 // 0: a free port
        std::filesystem::path certificateFile;  // PEM, the server's certificate first
        std::filesystem::path privateKeyFile;   // PEM
        ConnectionLimits limits{};
        // Threads that run the connections; the handler may be called on several at once.
        int ioThreads = 1;
    };

    // Throws std::runtime_error when the port cannot be bound or the certificate is unusable.
    HttpsServer(Options options, AsyncHttpHandler handler);
    HttpsServer(Options options, HttpHandler handler);
    // Stops, if Stop was not called.
    ~HttpsServer();
    HttpsServer(const HttpsServer&) = delete;
    HttpsServer& operator=(const HttpsServer&) = delete;

    std::uint16_t Port() const;

    // Stops accepting, cuts connections that wait for a request, lets the replies of requests
    // being answered finish (their writing within the time-out), then joins the threads. Not from
    // the handler; idempotent.
    void Stop();

private:
    class Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace Torvane::DevServer
