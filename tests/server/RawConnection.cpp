/*
 * Implements a blocking client socket that sends raw bytes to a loopback port and watches when the
 * server closes. The constructor connects; StartTls() may then put TLS on the same socket, and
 * from there on a non-null _tls makes sending and reading go through OpenSSL. ReadUntilClosed()
 * collects a whole answer, while Trickle() measures how many single bytes the server accepts
 * before it hangs up.
 */
#include "tests/server/RawConnection.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/x509v3.h>

#include <cerrno>
#include <csignal>
#include <stdexcept>

namespace Torvane::Testing {

RawConnection::RawConnection(std::uint16_t port) : _socket(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    if (_socket < 0) {
        throw std::runtime_error("cannot create a socket");
    }
    // OpenSSL writes with write(): a server that hung up must not kill the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
    // After 30 s without data a read fails with EAGAIN, which ReadUntilClosed() reports as an
    // exception.
    const timeval safetyNet{30, 0};
    ::setsockopt(_socket, SOL_SOCKET, SO_RCVTIMEO, &safetyNet, sizeof safetyNet);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // A constructor that throws gets no destructor call, so the socket is closed here first.
    if (::connect(_socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(_socket);
        throw std::runtime_error("cannot connect to 127.0.0.1:" + std::to_string(port));
    }
}

// Both OpenSSL calls accept null, as when TLS was never started. SSL_set_fd leaves the descriptor
// with its owner, so it still needs its own close.
RawConnection::~RawConnection() {
    SSL_free(_tls);
    SSL_CTX_free(_context);
    ::close(_socket);
}

void RawConnection::StartTls(const std::filesystem::path& caFile) {
    _context = SSL_CTX_new(TLS_client_method());
    SSL_CTX_set_verify(_context, SSL_VERIFY_PEER, nullptr);
    if (SSL_CTX_load_verify_locations(_context, caFile.c_str(), nullptr) != 1) {
        throw std::runtime_error("cannot load the CA file " + caFile.string());
    }
    _tls = SSL_new(_context);
    // Without the name check, a certificate the CA issued for another host would pass too.
    SSL_set1_host(_tls, "127.0.0.1");
    SSL_set_fd(_tls, _socket);
    if (SSL_connect(_tls) != 1) {
        ERR_clear_error();
        throw std::runtime_error("the TLS handshake failed");
    }
}

void RawConnection::Send(std::string_view bytes) {
    if (_tls != nullptr) {
        SSL_write(_tls, bytes.data(), static_cast<int>(bytes.size()));
        // OpenSSL's error queue belongs to the thread, and an entry left here would distort a
        // later SSL_get_error().
        ERR_clear_error();
    } else {
        ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    }
}

std::string RawConnection::ReadUntilClosed() {
    std::string received;
    char buffer[4096];
    for (;;) {
        // An orderly close does not set errno, so a stale EAGAIN would pass for a time-out.
        errno = 0;
        const int count = _tls != nullptr ? SSL_read(_tls, buffer, sizeof buffer)
                                          : static_cast<int>(::recv(_socket, buffer, sizeof buffer, 0));
        if (count > 0) {
            received.append(buffer, static_cast<std::size_t>(count));
            continue;
        }
        if (errno == EAGAIN || errno == EWOULDBLOCK) {
            throw std::runtime_error("the server kept the connection open for 30 s");
        }
        ERR_clear_error();
        return received;  // closed, with or without TLS shutdown, or reset
    }
}

std::size_t RawConnection::Trickle(std::string_view bytes, std::chrono::milliseconds pause) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        Send(bytes.substr(i, 1));
        pollfd readable{_socket, POLLIN, 0};
        if (::poll(&readable, 1, static_cast<int>(pause.count())) <= 0) {
            continue;
        }
        // Readable: the end, or TLS records after the handshake (session tickets), read without
        // waiting for more.
        const int flags = ::fcntl(_socket, F_GETFL);
        ::fcntl(_socket, F_SETFL, flags | O_NONBLOCK);
        char buffer[4096];
        errno = 0;
        const int count = _tls != nullptr ? SSL_read(_tls, buffer, sizeof buffer)
                                          : static_cast<int>(::recv(_socket, buffer, sizeof buffer, 0));
        // SSL_get_error() looks at the error queue, so it has to run before the queue is cleared.
        const bool waiting = _tls != nullptr ? SSL_get_error(_tls, count) == SSL_ERROR_WANT_READ
                                             : errno == EAGAIN || errno == EWOULDBLOCK;
        ERR_clear_error();
        ::fcntl(_socket, F_SETFL, flags);
        if (count <= 0 && !waiting) {
            // Counts the byte just sent: a close noticed after the third byte (i = 2) gives 3.
            return i + 1;
        }
    }
    return bytes.size();
}

}  // namespace Torvane::Testing
