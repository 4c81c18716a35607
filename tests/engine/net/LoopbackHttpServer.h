#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Torvane::Testing {

// A plain HTTP/1.1 server on a loopback port, on a thread of its own, for the web client's tests:
// it keeps connections open between requests and answers each with what the handler returns,
// or not at all when the handler returns nothing.
class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        std::string target;
        std::vector<std::string> headerLines;
        std::string body;
        int connection = 0;  // counted from 1 in accept order
    };
    struct Reply {
        int status = 200;
        std::string body;
    };
    using Handler = std::function<std::optional<Reply>(const Request&)>;

    explicit LoopbackHttpServer(Handler handler);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    std::string Origin() const { return "http://127.0.0.1:" + std::to_string(_port); }
    std::vector<Request> Requests() const;

private:
    void Serve();
    void ServeConnection(int fd, int connection);

    Handler _handler;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    std::vector<Request> _requests;
    std::thread _thread;
};

}  // namespace Torvane::Testing
