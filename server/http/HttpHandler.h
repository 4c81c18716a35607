#pragma once

#include <functional>
#include <string>

namespace Torvane::DevServer {

// One request as the server read it off the wire.
struct HttpRequest {
    std::string method;  // "POST"
    std::string target;  // "/api/v1/config/app_config", with any query
    std::string body;
};

// What the server sends back. A reply can also be withheld: tests of a client's time-outs and
// retries script a server that stalls or hangs up.
struct HttpReply {
    enum class Delivery {
        Send,    // status and body
        Stall,   // nothing; the connection stays open and silent until the peer or a stop closes it
        HangUp,  // the connection is closed without a word
    };

    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    Delivery delivery = Delivery::Send;

    // The server failed on the request and kept nothing of it: the client may send it again.
    static HttpReply ServerFailure() {
        return {.status = 500, .body = "internal server error\n", .contentType = "text/plain"};
    }

    static HttpReply Withheld(Delivery delivery) {
        HttpReply reply;
        reply.delivery = delivery;
        return reply;
    }
};

// Answers at once, on the server's I/O thread (on several at once when the server has several).
// An exception becomes a 500 reply.
using HttpHandler = std::function<HttpReply(const HttpRequest&)>;

// Sends the reply to a request: called exactly once, from any thread.
using Respond = std::function<void(HttpReply)>;
// Answers now or later through `respond`; the connection reads nothing more until then. Called on
// an I/O thread of the server; must not throw.
using AsyncHttpHandler = std::function<void(HttpRequest, Respond)>;

}  // namespace Torvane::DevServer
