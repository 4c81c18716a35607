/*
 * Runs the HTTPS server on a local port and meets it with real TLS connections, using certificates
 * made for each test in a temporary directory. HttpsTestClient sends well-formed requests through
 * curl, while RawConnection sends broken, slow or missing ones and sees how the server closes.
 * Handlers run apart from the test's own thread, so the tests steer them with promises, atomics
 * and a condition variable instead of sleeping. Many tests end with an ordinary request, to show
 * that the server still serves or, once stopped, no longer does.
 */
#include "server/http/HttpsServer.h"

#include "engine/core/Log.h"
#include "server/CertificateAuthority.h"
#include "tests/server/HttpsTestClient.h"
#include "tests/server/RawConnection.h"
#include "tests/support/TemporaryDirectory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <thread>

namespace Torvane::DevServer {
namespace {

using namespace std::chrono_literals;
using Testing::HttpsTestClient;
using Testing::RawConnection;

class HttpsServerTest : public ::testing::Test {
protected:
    HttpsServerTest() : _authority(_directory.Path()) {}

    // The handler's type chooses the server's constructor. The port is left at its default, so
    // callers learn the real one from Port(), as Url does.
    template <class Handler>  // HttpHandler or AsyncHttpHandler
    std::unique_ptr<HttpsServer> StartServer(Handler handler, ConnectionLimits limits = {}) {
        HttpsServer::Options options;
        options.certificateFile = _authority.CertificateFile();
        options.privateKeyFile = _authority.PrivateKeyFile();
        options.limits = limits;
        return std::make_unique<HttpsServer>(std::move(options), std::move(handler));
    }

    static std::string Url(const HttpsServer& server, const std::string& path) {
        return "https://127.0.0.1:" + std::to_string(server.Port()) + path;
    }

    // Puts the method, target and body into the reply, so a test can see from the body alone that
    // the request arrived whole.
    static HttpReply Echo(const HttpRequest& request) {
        HttpReply reply;
        reply.body = request.method + " " + request.target + " " + request.body;
        return reply;
    }

    // Must stay declared before _authority, which is constructed from its path; members are built
    // in the order of declaration and destroyed in reverse.
    Testing::TemporaryDirectory _directory;
    CertificateAuthority _authority;
};

TEST_F(HttpsServerTest, AnswersOverVerifiedTlsAndKeepsTheConnectionAlive) {
    auto server = StartServer([](const HttpRequest& request) {
        HttpReply reply = Echo(request);
        // A status other than the usual 200 shows that the handler's own value goes out.
        reply.status = 201;
        return reply;
    });
    HttpsTestClient client(_authority.CaFile());

    const auto first = client.Post(Url(*server, "/api/v1/ping?x=1"), R"({"a":1})");
    const auto second = client.Post(Url(*server, "/api/v1/ping"), "second");

    ASSERT_EQ(first.code, CURLE_OK) << curl_easy_strerror(first.code);
    EXPECT_EQ(first.status, 201);
    EXPECT_EQ(first.body, R"(POST /api/v1/ping?x=1 {"a":1})");
    EXPECT_EQ(first.newConnections, 1);
    ASSERT_EQ(second.code, CURLE_OK);
    EXPECT_EQ(second.body, "POST /api/v1/ping second");
    // No new connection means that the second request went over the first one's.
    EXPECT_EQ(second.newConnections, 0);
    // The certificate names localhost too.
    EXPECT_EQ(client.Get("https://localhost:" + std::to_string(server->Port()) + "/").code, CURLE_OK);
}

TEST_F(HttpsServerTest, MeetsFaultsWithAnErrorOrAClosedConnectionAndServesTheNextRequest) {
    ConnectionLimits limits;
    limits.timeout = 200ms;  // short, for the slow sender
    limits.headerLimit = 1024;
    limits.bodyLimit = 1024;
    auto server = StartServer(Echo, limits);
    struct Fault {
        const char* name;
        bool tls;
        std::string bytes;
        std::string answer;  // how the reply starts; empty: closed without one (a TLS alert aside)
    };
    // The padding of 2000 bytes is over the header limit of 1024. The large body is only
    // announced: 10,000,000 in Content-Length with a single byte sent, so the 413 must come from
    // the header and not from counting what arrives.
    const Fault faults[] = {
        {"bytes that are not TLS", false, "\x16\x03\x01 not a handshake \xff\xfe\r\n\r\n", ""},
        {"a silent peer", false, "", ""},
        {"bytes that are not HTTP", true, "\x01\x02 what is this\r\n\r\n", "HTTP/1.1 400"},
        {"a header over the limit", true,
         "POST / HTTP/1.1\r\nHost: x\r\nX-Padding: " + std::string(2000, 'p') + "\r\n\r\n", "HTTP/1.1 431"},
        {"a body over the limit", true, "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 10000000\r\n\r\n{",
         "HTTP/1.1 413"},
        {"a sender that stops halfway", true, "POST / HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\n{\"a\"", ""},
        {"a TLS peer that never asks", true, "", ""},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.name);
        RawConnection connection(server->Port());
        if (fault.tls) {
            connection.StartTls(_authority.CaFile());
        }
        if (!fault.bytes.empty()) {
            connection.Send(fault.bytes);
        }

        // Returns only once the server has closed, so every fault, answered or not, has to end its
        // connection.
        const std::string received = connection.ReadUntilClosed();

        EXPECT_EQ(received.substr(0, fault.answer.size()), fault.answer);
        // With an empty answer the comparison above holds for whatever was received, so silence is
        // checked here. Without TLS the bytes may include an alert, and are left alone.
        if (fault.tls && fault.answer.empty()) {
            EXPECT_EQ(received, "");
        }
        // A new client for each fault, so that the request needs a new connection and shows the
        // server is still accepting.
        HttpsTestClient client(_authority.CaFile());
        EXPECT_EQ(client.Post(Url(*server, "/next"), "good").body, "POST /next good");
    }
}

TEST_F(HttpsServerTest, ASenderOfAByteAtATimeIsDroppedWhenItsRequestIsNotInByTheTimeOut) {
    ConnectionLimits limits;
    limits.timeout = 200ms;
    auto server = StartServer(Echo, limits);
    RawConnection connection(server->Port());
    connection.StartTls(_authority.CaFile());

    // A byte each 20 ms keeps every single read well within the time-out.
    const std::string headers = "POST / HTTP/1.1\r\nHost: x\r\nX-Slow: " + std::string(400, 's') + "\r\n\r\n";
    // The headers are 438 bytes, which at 20 ms each take over 8 seconds, while the time-out is
    // 200 ms. Only a limit on the whole request, not on each read, cuts this sender off.
    const std::size_t sent = connection.Trickle(headers, 20ms);

    EXPECT_LT(sent, headers.size()) << "the server waited for all of it";
    HttpsTestClient client(_authority.CaFile());
    EXPECT_EQ(client.Post(Url(*server, "/next"), "good").body, "POST /next good");
}

TEST_F(HttpsServerTest, AtItsMostConnectionsTheNextWaitsUntilOneEnds) {
    ConnectionLimits limits;
    limits.maxConnections = 2;
    std::atomic<bool> released{false};
    std::atomic<bool> servedBeforeRelease{false};
    auto server = StartServer(
        [&](const HttpRequest& request) {
            // Remembers whether a request was handled while both places were still taken. The two
            // raw connections send no request, so only the third client gets here.
            servedBeforeRelease = servedBeforeRelease || !released;
            return Echo(request);
        },
        limits);
    std::mutex mutex;
    std::condition_variable changed;
    bool full = false;
    // The server's log line tells when both places are taken, which spares the test a guess at how
    // long to sleep. The sink refers to local variables, so it has to be removed before they go
    // out of scope.
    const int sink = Engine::Log::AddSink([&](const Engine::LogLine& line) {
        if (line.text.find("holds 2 connections, its most") != std::string::npos) {
            std::lock_guard lock(mutex);
            full = true;
            changed.notify_all();
        }
    });
    // Held by pointer so that it can be closed in the middle of the test, to make room for the
    // third.
    auto first = std::make_unique<RawConnection>(server->Port());
    first->StartTls(_authority.CaFile());
    RawConnection second(server->Port());
    second.StartTls(_authority.CaFile());

    auto waiting = std::async(std::launch::async, [&] {
        HttpsTestClient client(_authority.CaFile());
        return client.Post(Url(*server, "/third"), "waited").body;
    });
    {
        std::unique_lock lock(mutex);
        // The condition is tested before waiting, so a log line that came earlier is not missed.
        changed.wait(lock, [&] { return full; });
    }
    // Set before the connection is closed; the other way round, the third request could be handled
    // while this is still false and fail the test.
    released = true;
    first.reset();

    EXPECT_EQ(waiting.get(), "POST /third waited");
    EXPECT_FALSE(servedBeforeRelease);
    Engine::Log::RemoveSink(sink);
}

TEST_F(HttpsServerTest, StallsWithoutHoldingOthersUpAndHangsUpWhenTold) {
    auto server = StartServer([](const HttpRequest& request) {
        if (request.target == "/stall") {
            return HttpReply::Withheld(HttpReply::Delivery::Stall);
        }
        if (request.target == "/hang-up") {
            return HttpReply::Withheld(HttpReply::Delivery::HangUp);
        }
        return Echo(request);
    });
    // Opened first, so that the stalled request is pending while the other two are served.
    RawConnection stalled(server->Port());
    stalled.StartTls(_authority.CaFile());
    stalled.Send("POST /stall HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n");
    HttpsTestClient client(_authority.CaFile());

    // The connection ends without a single byte of reply, which curl reports with this code.
    EXPECT_EQ(client.Post(Url(*server, "/hang-up"), "").code, CURLE_GOT_NOTHING);
    EXPECT_EQ(client.Post(Url(*server, "/other"), "x").body, "POST /other x");

    server->Stop();
    // The stalled connection gets no reply even at the stop; it is just closed.
    EXPECT_EQ(stalled.ReadUntilClosed(), "");
}

TEST_F(HttpsServerTest, StopLetsTheReplyInHandFinishThenAcceptsNoMore) {
    std::promise<void> entered;
    std::promise<void> release;
    // The promises allow the handler to run only once: a second set_value would throw. The last
    // request must therefore fail to connect and not reach it.
    auto server = StartServer([&](const HttpRequest& request) {
        entered.set_value();
        release.get_future().wait();
        return Echo(request);
    });
    const std::string url = Url(*server, "/slow");
    auto answered = std::async(std::launch::async, [&] { return HttpsTestClient(_authority.CaFile()).Post(url, "x"); });
    entered.get_future().wait();

    // On a thread of its own, because Stop waits for the handler and the handler waits for the
    // release that follows; called directly, it would block for good.
    auto stopped = std::async(std::launch::async, [&] { server->Stop(); });
    release.set_value();
    stopped.wait();

    const auto response = answered.get();
    EXPECT_EQ(response.code, CURLE_OK);
    EXPECT_EQ(response.body, "POST /slow x");
    EXPECT_EQ(HttpsTestClient(_authority.CaFile()).Post(url, "x").code, CURLE_COULDNT_CONNECT);
}

// A handler that answers later, from a thread of its own, holds up neither the I/O thread nor
// other connections, and a stop waits for its answer.
TEST_F(HttpsServerTest, AnAnswerGivenLaterFromAnotherThreadGoesOutAndAStopWaitsForIt) {
    // Carries the callback out of the handler, which returns without having answered; the test
    // then holds the only way to finish that request.
    std::promise<Respond> waiting;
    auto server = StartServer(AsyncHttpHandler([&](HttpRequest request, Respond respond) {
        if (request.target == "/later") {
            waiting.set_value(std::move(respond));
        } else {
            respond(Echo(request));
        }
    }));
    const std::string url = Url(*server, "/later");
    auto later = std::async(std::launch::async, [&] { return HttpsTestClient(_authority.CaFile()).Post(url, "x"); });
    Respond respond = waiting.get_future().get();

    // Answered while /later is still open, so the pending reply keeps no one else waiting.
    EXPECT_EQ(HttpsTestClient(_authority.CaFile()).Post(Url(*server, "/now"), "y").body, "POST /now y");
    auto stopped = std::async(std::launch::async, [&] { server->Stop(); });
    // The handler did not keep its request, so an equal one is written out here for the echo.
    // Joining ends the thread before the test goes on.
    std::thread([&respond] { respond(Echo({"POST", "/later", "x"})); }).join();
    stopped.wait();

    const auto response = later.get();
    EXPECT_EQ(response.code, CURLE_OK);
    EXPECT_EQ(response.body, "POST /later x");
}

TEST_F(HttpsServerTest, AHandlerThatThrowsGivesStatus500) {
    // The return type has to be written out, since a body that only throws would be deduced as
    // void.
    auto server = StartServer([](const HttpRequest&) -> HttpReply { throw std::runtime_error("broken"); });

    const auto response = HttpsTestClient(_authority.CaFile()).Post(Url(*server, "/"), "");

    EXPECT_EQ(response.status, 500);
}

TEST_F(HttpsServerTest, RefusesAPortInUseAndAnUnusableCertificate) {
    auto first = StartServer(Echo);
    HttpsServer::Options taken;
    taken.port = first->Port();
    taken.certificateFile = _authority.CertificateFile();
    taken.privateKeyFile = _authority.PrivateKeyFile();
    HttpsServer::Options missing = taken;
    // Port 0 lets the system pick a free one, so this server can fail only over its certificate
    // and not over the port in use.
    missing.port = 0;
    missing.certificateFile = _directory / "none.pem";

    EXPECT_THROW(
        {
            try {
                HttpsServer(taken, Echo);
            } catch (const std::runtime_error& error) {
                EXPECT_EQ(std::string(error.what()),
                          "cannot listen on 127.0.0.1:" + std::to_string(taken.port) + ": Address already in use");
                // Thrown on after the message is checked, so that EXPECT_THROW still sees the
                // exception and its type.
                throw;
            }
        },
        std::runtime_error);
    EXPECT_THROW(HttpsServer(missing, Echo), std::runtime_error);
}

}  // namespace
}  // namespace Torvane::DevServer
