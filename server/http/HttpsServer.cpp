/*
 * Serves HTTPS on the loopback address: a pool of threads runs one io_context, an accept strand
 * takes connections and counts them, and each connection works through its requests on a strand of
 * its own. A request goes to the handler with a callback; the reply is posted back to the
 * connection's strand, written, and followed by the next read or a close. Pending operations and
 * callbacks hold the connection by shared_ptr, and its destructor frees its place under the cap. A
 * stop closes the listener first, then tells the connections, and joins the threads last.
 */
#include "server/http/HttpsServer.h"

#include "engine/core/Log.h"

#include <openssl/ssl.h>
#include <sys/resource.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

namespace Torvane::DevServer {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using TlsStream = asio::ssl::stream<beast::tcp_stream>;

constexpr std::string_view kServerName = "torvane-devserver";

// The store, the log and the listener need descriptors beside the connections.
constexpr std::size_t kReservedDescriptors = 64;
constexpr std::chrono::milliseconds kLongestAcceptPause{1'000};

// The category object is reached through one of its codes; any other http::error value would give
// the same one.
bool IsHttpError(const beast::error_code& error) {
    return error.category() == http::make_error_code(http::error::bad_method).category();
}

// The connections this process can hold open: the limit asked, below its descriptor limit.
std::size_t ConnectionCap(std::size_t asked) {
    rlimit limit{};
    // Without a readable, finite limit there is nothing to hold a reserve back from, so the number
    // asked stands.
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return asked;
    }
    const auto descriptors = static_cast<std::size_t>(limit.rlim_cur);
    // With 1024 descriptors and 4096 connections asked, the cap is 1024 - 64 = 960. At 128
    // descriptors or fewer the reserve would take half of them or more, so the cap is half
    // instead: 100 give 50.
    return std::min(asked,
                    descriptors > 2 * kReservedDescriptors ? descriptors - kReservedDescriptors : descriptors / 2);
}

}  // namespace

class HttpsServer::Impl {
public:
    Impl(Options options, AsyncHttpHandler handler);

    std::uint16_t Port() const { return _port; }
    void Stop();

    // For the connections, on their own strands.
    const ConnectionLimits& Limits() const { return _options.limits; }
    bool IsStopping() const { return _stopping; }
    asio::io_context& Context() { return _io; }
    void Handle(HttpRequest request, Respond respond) const { _handler(std::move(request), std::move(respond)); }
    void OnConnectionEnded();

private:
    class Connection;

    void Accept();
    void OnAccepted(const beast::error_code& error, tcp::socket socket);
    void BeginStop();

    Options _options;
    AsyncHttpHandler _handler;
    // Declared ahead of the strand, the acceptor and the timer, which are built on it in
    // declaration order.
    asio::io_context _io;
    asio::ssl::context _tls{asio::ssl::context::tls_server};
    // The listener's state is the accept strand's alone.
    asio::strand<asio::io_context::executor_type> _acceptStrand{asio::make_strand(_io)};
    tcp::acceptor _acceptor{_acceptStrand};
    // Written before the threads start and constant from then on, so Port() needs no lock.
    std::uint16_t _port = 0;
    // Weak, so that the list keeps no finished connection alive; it serves to reach the open ones
    // at a stop.
    std::vector<std::weak_ptr<Connection>> _connections;
    // Lowered by a task that the connection's destructor posts, so for a moment it can still count
    // a connection that is gone.
    std::size_t _open = 0;
    std::size_t _cap = 0;
    bool _waitingForRoom = false;  // at the cap, the next accept waits for a connection to end
    asio::steady_timer _acceptPauseTimer{_acceptStrand};
    // Zero while accepts succeed. With a configured pause of 10 ms, failures in a row wait 10, 20,
    // 40 and so on to 640 ms, then 1000, because the doubled 1280 is cut to the longest pause.
    std::chrono::milliseconds _acceptPause{0};
    // Set on the accept strand and read on the connections' strands, hence atomic.
    std::atomic<bool> _stopping{false};
    // Held through the whole of Stop, so a second caller waits for the joins and then finds
    // _threads empty.
    std::mutex _stopMutex;
    std::vector<std::thread> _threads;
};

// One client connection: handshake, then requests and replies in turn until either side ends it.
// Everything it does runs on its own strand.
class HttpsServer::Impl::Connection : public std::enable_shared_from_this<Connection> {
public:
    Connection(tcp::socket socket, asio::ssl::context& tls, Impl& server)
        : _stream(beast::tcp_stream(std::move(socket)), tls), _server(server) {}
    // Reached when the last pending operation or reply callback drops its shared_ptr; this alone
    // gives the place under the cap back.
    ~Connection() { _server.OnConnectionEnded(); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The connection must be owned by a shared_ptr already, since shared_from_this throws
    // otherwise.
    void Start() {
        _state = State::Handshaking;
        Lowest().expires_after(_server.Limits().timeout);
        _stream.async_handshake(asio::ssl::stream_base::server, [self = shared_from_this()](beast::error_code error) {
            if (error) {
                self->Close();  // not TLS, a stalled peer or a refused certificate
                return;
            }
            self->ReadRequest();
        });
    }

    // The server stops: a connection waiting for its peer is cut, one answering a request finishes
    // the reply.
    void Shutdown() {
        // Posted because the caller runs on the accept strand, while _state belongs to this
        // connection's.
        asio::post(_stream.get_executor(), [self = shared_from_this()] {
            if (self->_state != State::Answering && self->_state != State::Writing) {
                self->Close();
            }
        });
    }

private:
    // The usual round is Handshaking, Reading, Answering, Writing and back to Reading. A refused
    // request goes from Reading straight to Writing, a stalled reply from Answering to Holding,
    // and Closed is final.
    enum class State { Handshaking, Reading, Answering, Writing, Holding, Closed };

    beast::tcp_stream& Lowest() { return beast::get_lowest_layer(_stream); }

    void ReadRequest() {
        // Completes what Shutdown leaves alone: a connection that was writing its reply when the
        // stop began ends here instead of waiting for another request.
        if (_server.IsStopping()) {
            Close();
            return;
        }
        _state = State::Reading;
        // A Beast parser takes a single message, so each request gets a new one. _buffer is kept,
        // because it may already hold the start of the next request.
        _parser.emplace();
        _parser->header_limit(static_cast<std::uint32_t>(_server.Limits().headerLimit));
        _parser->body_limit(_server.Limits().bodyLimit);
        Lowest().expires_after(_server.Limits().timeout);
        http::async_read(_stream, _buffer, *_parser,
                         [self = shared_from_this()](beast::error_code error, std::size_t) { self->OnRead(error); });
    }

    void OnRead(const beast::error_code& error) {
        // Close aborts a pending read, for instance during a stop, and the completion of that read
        // still arrives here.
        if (_state == State::Closed) {
            return;
        }
        // Both limit errors belong to the HTTP category as well, so they are tested before the
        // general 400. These refusals give up keep-alive, because the unread rest of the message
        // would be parsed as the next request.
        if (error == http::error::body_limit) {
            Answer(Refusal(413,
                           "the request body is larger than " + std::to_string(_server.Limits().bodyLimit) + " bytes"),
                   false);
        } else if (error == http::error::header_limit) {
            Answer(Refusal(431, "the request header is larger than " + std::to_string(_server.Limits().headerLimit) +
                                    " bytes"),
                   false);
        } else if (error && IsHttpError(error) && error != http::error::end_of_stream &&
                   error != http::error::partial_message) {
            // A stream that ended, between messages or inside one, is kept out of this branch:
            // there is no complete request to refuse, so it is just closed below.
            Answer(Refusal(400, "malformed HTTP request: " + error.message()), false);
        } else if (error) {
            Close();  // the peer left, went silent past the time-out, or the server stops
        } else {
            Serve();
        }
    }

    void Serve() {
        auto message = _parser->release();
        // Taken now because the message does not outlive this call, while the reply may come much
        // later.
        const bool keepAlive = message.keep_alive();
        _state = State::Answering;
        // No operation of the connection is pending while the handler answers: the work guard
        // keeps the server's threads (and so its io_context) for the reply all the same, until
        // whatever thread answers has let go of every asio object.
        auto working = asio::make_work_guard(_server.Context());
        // The reply callback may run on another thread, so it posts to the strand instead of
        // touching the connection. It is good for one call, which moves self out of it.
        _server.Handle({std::string(message.method_string()), std::string(message.target()), std::move(message.body())},
                       [self = shared_from_this(), keepAlive, working](HttpReply reply) mutable {
                           {
                               // Moved on, so the handler's copy holds no connection once it has answered.
                               auto executor = self->_stream.get_executor();
                               asio::post(executor,
                                          [self = std::move(self), keepAlive, reply = std::move(reply)]() mutable {
                                              self->Deliver(std::move(reply), keepAlive);
                                          });
                           }
                           // Let go only after the reply is queued, since the queued task then
                           // keeps the context at work by itself, and after the executor copy
                           // above is destroyed.
                           working.reset();
                       });
    }

    void Deliver(HttpReply reply, bool keepAlive) {
        if (_state == State::Closed) {
            return;
        }
        switch (reply.delivery) {
            case HttpReply::Delivery::Send: Answer(std::move(reply), keepAlive); break;
            case HttpReply::Delivery::Stall: Hold(); break;
            case HttpReply::Delivery::HangUp: Close(); break;
        }
    }

    static HttpReply Refusal(int status, std::string text) {
        return {.status = status, .body = std::move(text) + "\n", .contentType = "text/plain"};
    }

    void Answer(HttpReply reply, bool keepAlive) {
        _state = State::Writing;
        // A reply that goes out during a stop tells the client that the connection closes. A stop
        // that begins after this line is caught by ReadRequest.
        keepAlive = keepAlive && !_server.IsStopping();
        // The response is a member because the write refers to it until it completes. It is
        // emptied first, so no field of the last reply carries over.
        _response = {};
        _response.version(11);
        _response.result(static_cast<unsigned>(reply.status));
        _response.set(http::field::server, kServerName);
        _response.set(http::field::content_type, reply.contentType);
        // Follows the version, which decides how keep-alive is expressed in the Connection field.
        _response.keep_alive(keepAlive);
        _response.body() = std::move(reply.body);
        // Derives Content-Length from the body, so the body must be in place by now.
        _response.prepare_payload();
        Lowest().expires_after(_server.Limits().timeout);
        http::async_write(_stream, _response,
                          [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
                              if (error || !keepAlive) {
                                  // Replies carry their length, so a close without TLS shutdown loses nothing.
                                  self->Close();
                                  return;
                              }
                              self->ReadRequest();
                          });
    }

    // No reply: wait without a deadline until the peer closes or sends anything more.
    void Hold() {
        _state = State::Holding;
        // Without this the deadline set for reading the request would apply to the wait as well.
        Lowest().expires_never();
        // Bytes, an error and the abort caused by Shutdown all lead to Close. The buffer is a
        // member because the read outlives this call.
        _stream.async_read_some(asio::buffer(_discard),
                                [self = shared_from_this()](beast::error_code, std::size_t) { self->Close(); });
    }

    void Close() {
        // Closing aborts the pending operation, whose handler may call Close again; that second
        // call must do nothing.
        if (_state == State::Closed) {
            return;
        }
        _state = State::Closed;
        beast::error_code ignored;
        // Fails when the peer has already gone, which makes no difference because the socket is
        // closed next.
        Lowest().socket().shutdown(tcp::socket::shutdown_both, ignored);
        Lowest().close();
    }

    TlsStream _stream;
    Impl& _server;
    State _state = State::Handshaking;
    beast::flat_buffer _buffer;
    std::optional<http::request_parser<http::string_body>> _parser;
    http::response<http::string_body> _response;
    std::array<char, 512> _discard{};
};

HttpsServer::Impl::Impl(Options options, AsyncHttpHandler handler)
    : _options(std::move(options)), _handler(std::move(handler)) {
    // The certificate and key are loaded before the port is opened, so an unusable file fails the
    // constructor with nothing listening.
    try {
        _tls.set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                         asio::ssl::context::no_sslv3 | asio::ssl::context::single_dh_use);
        SSL_CTX_set_min_proto_version(_tls.native_handle(), TLS1_2_VERSION);
        _tls.use_certificate_chain_file(_options.certificateFile.string());
        _tls.use_private_key_file(_options.privateKeyFile.string(), asio::ssl::context::pem);
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error("cannot use the TLS certificate " + _options.certificateFile.string() +
                                 " with the key " + _options.privateKeyFile.string() + ": " + error.what());
    }
    const tcp::endpoint endpoint(asio::ip::address_v4::loopback(), _options.port);
    try {
        _acceptor.open(endpoint.protocol());
        _acceptor.set_option(asio::socket_base::reuse_address(true));
        _acceptor.bind(endpoint);
        _acceptor.listen();
    } catch (const boost::system::system_error& error) {
        throw std::runtime_error("cannot listen on 127.0.0.1:" + std::to_string(_options.port) + ": " +
                                 error.code().message());
    }
    // Asked back from the socket, because with port 0 the system chooses the number.
    _port = _acceptor.local_endpoint().port();
    _cap = ConnectionCap(_options.limits.maxConnections);
    // Queued before the threads start, because run() returns as soon as it has no work and this is
    // the first of it. _port and _cap are set by now, so the threads see their final values.
    asio::post(_acceptStrand, [this] { Accept(); });
    // A count of zero or less still gets one thread.
    for (int i = 0; i < std::max(1, _options.ioThreads); ++i) {
        _threads.emplace_back([this] {
            // An exception that left the thread's function would terminate the process.
            try {
                _io.run();
            } catch (const std::exception& error) {
                Engine::Log::Error(std::string(kServerName) + " stopped on an error: " + error.what());
            }
        });
    }
}

// Runs on the accept strand and keeps one accept pending at most. The next call comes from the
// completed accept, from the end of a pause or, once the cap was reached, from a connection that
// ends.
void HttpsServer::Impl::Accept() {
    if (_open >= _cap) {
        if (!_waitingForRoom) {
            Engine::Log::Warning(std::string(kServerName) + " holds " + std::to_string(_open) +
                                 " connections, its most; new ones wait until one ends");
        }
        _waitingForRoom = true;
        return;
    }
    // The executor passed here becomes the new socket's, which is how each connection gets its own
    // strand; the completion runs on the acceptor's.
    _acceptor.async_accept(asio::make_strand(_io), [this](beast::error_code error, tcp::socket socket) {
        OnAccepted(error, std::move(socket));
    });
}

void HttpsServer::Impl::OnAccepted(const beast::error_code& error, tcp::socket socket) {
    // A connection accepted just as the stop began is dropped here together with its socket.
    if (_stopping || error == asio::error::operation_aborted) {
        return;
    }
    if (error) {
        // Out of descriptors, most likely: the pending connection stays queued, so accepting at once
        // would fail again at once. Pause, longer while it goes on, and say so once per pause.
        _acceptPause = std::min(std::max(_acceptPause * 2, _options.limits.acceptPause), kLongestAcceptPause);
        Engine::Log::Warning(std::string(kServerName) + " cannot accept a connection (" + error.message() +
                             "); trying again in " + std::to_string(_acceptPause.count()) + " ms");
        _acceptPauseTimer.expires_after(_acceptPause);
        _acceptPauseTimer.async_wait([this](const beast::error_code& waited) {
            // A cancelled wait reports an error; one that had already expired when the stop came
            // is caught by _stopping.
            if (!waited && !_stopping) {
                Accept();
            }
        });
        return;
    }
    _acceptPause = std::chrono::milliseconds{0};
    beast::error_code ignored;
    // A reply goes out at once instead of after the peer's delayed ACK of the last one.
    socket.set_option(tcp::no_delay(true), ignored);
    auto connection = std::make_shared<Connection>(std::move(socket), _tls, *this);
    ++_open;
    // Swept at each accept, or the list would grow by an entry for every connection ever served.
    std::erase_if(_connections, [](const std::weak_ptr<Connection>& known) { return known.expired(); });
    _connections.push_back(connection);
    connection->Start();
    Accept();
}

// From the connection's destructor, on whichever thread let it go.
void HttpsServer::Impl::OnConnectionEnded() {
    // _open belongs to the accept strand, and the destructor may run on another.
    asio::post(_acceptStrand, [this] {
        --_open;
        // Only a listener halted at the cap needs a restart. Otherwise an accept or a pause is
        // already pending, and calling Accept would start a second chain beside it.
        if (_waitingForRoom && !_stopping) {
            _waitingForRoom = false;
            Accept();
        }
    });
}

void HttpsServer::Impl::Stop() {
    std::lock_guard lock(_stopMutex);
    if (_threads.empty()) {
        return;
    }
    // A thread cannot join itself. The check comes before anything is posted, so a refused call
    // leaves the server running.
    for (const auto& thread : _threads) {
        if (thread.get_id() == std::this_thread::get_id()) {
            throw std::logic_error("the HTTPS server cannot be stopped from its own handler");
        }
    }
    asio::post(_acceptStrand, [this] { BeginStop(); });
    for (auto& thread : _threads) {
        thread.join();  // returns once the last connection is gone
    }
    _threads.clear();
}

void HttpsServer::Impl::BeginStop() {
    // Set before the connections are told, so one that finishes a reply in between sees it in
    // ReadRequest and reads no further request.
    _stopping = true;
    beast::error_code ignored;
    // The pending accept completes with operation_aborted; with the timer cancelled too, the
    // listener leaves run() no more work.
    _acceptor.close(ignored);
    _acceptPauseTimer.cancel();
    for (const auto& known : _connections) {
        if (const auto connection = known.lock()) {
            connection->Shutdown();
        }
    }
    _connections.clear();
}

HttpsServer::HttpsServer(Options options, AsyncHttpHandler handler)
    : _impl(std::make_unique<Impl>(std::move(options), std::move(handler))) {}

// Wraps a synchronous handler as an asynchronous one. It runs to its end on the I/O thread that
// read the request, so a slow handler holds up the other connections which that thread would run.
// An exception is logged with the request's method and target, and the client gets the general
// failure reply.
HttpsServer::HttpsServer(Options options, HttpHandler handler)
    : HttpsServer(std::move(options), [handler = std::move(handler)](HttpRequest request, Respond respond) {
          try {
              respond(handler(request));
              return;
          } catch (const std::exception& error) {
              Engine::Log::Error(std::string(kServerName) + " failed on " + request.method + " " + request.target +
                                 ": " + error.what());
          } catch (...) {
              Engine::Log::Error(std::string(kServerName) + " failed on " + request.method + " " + request.target);
          }
          respond(HttpReply::ServerFailure());
      }) {}

// After an explicit Stop there are no threads left, so this second call returns at once.
HttpsServer::~HttpsServer() { Stop(); }

std::uint16_t HttpsServer::Port() const { return _impl->Port(); }

void HttpsServer::Stop() { _impl->Stop(); }

}  // namespace Torvane::DevServer
