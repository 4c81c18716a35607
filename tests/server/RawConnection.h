#pragma once

#include <openssl/ssl.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace Torvane::Testing {

// A bare TCP connection to a loopback port, with TLS on top if asked: for feeding a server what
// no HTTP client would send. Blocking; a 30 s receive time-out keeps a broken server from
// hanging the test.
class RawConnection {
public:
    explicit RawConnection(std::uint16_t port);
    ~RawConnection();
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    // Handshakes, verifying the server against the CA file. Throws on failure.
    void StartTls(const std::filesystem::path& caFile);
    // Over TLS once started. A connection the server has closed takes the bytes silently.
    void Send(std::string_view bytes);
    // Everything that arrives until the server closes the connection.
    std::string ReadUntilClosed();
    // Sends `bytes` one at a time, each after waiting up to `pause` for the server to close the
    // connection; how many it sent before the server did (all of them when it never did).
    std::size_t Trickle(std::string_view bytes, std::chrono::milliseconds pause);

private:
    int _socket;
    SSL_CTX* _context = nullptr;
    SSL* _tls = nullptr;
};

}  // namespace Torvane::Testing
