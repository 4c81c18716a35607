#pragma once

#include <string>

namespace Torvane::Engine {

// How an exchange ended: a reply with its status (whatever the status), or a transport failure
// (no connection, TLS refused, time-out) described by `error`, with no status.
struct WebResponse {
    long status = 0;
    std::string body;
    std::string error;

    bool HasReply() const { return error.empty(); }
    bool IsSuccessStatus() const { return status >= 200 && status <= 299; }

    static WebResponse Reply(long status, std::string body) { return {status, std::move(body), {}}; }
    static WebResponse Failure(std::string error) { return {0, {}, std::move(error)}; }
};

}  // namespace Torvane::Engine
