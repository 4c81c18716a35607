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

    static HttpReply Withheld(Delivery delivery) {
        HttpReply reply;
        reply.delivery = delivery;
        return reply;
    }
};

// Runs on the server's own thread, one request at a time. An exception becomes a 500 reply.
using HttpHandler = std::function<HttpReply(const HttpRequest&)>;

}  // namespace Torvane::DevServer
