#pragma once

#include <stdexcept>
#include <string>

namespace Torvane::DevServer {

// The "error" of a reply: 0 is success, and the client shows the "message" of any other value.
// 1000 is kept for a login token that is unknown or expired: the client then logs in again.
enum class ErrorCode : int {
    None = 0,
    BadRequest = 1001,  // the envelope cannot be read
    UnknownEndpoint = 1002,
    InvalidParameter = 1003,
    InternalError = 1004,
};

// A request an endpoint refuses; its code and text become the reply's "error" and "message".
class EndpointError : public std::runtime_error {
public:
    EndpointError(ErrorCode code, const std::string& message) : std::runtime_error(message), _code(code) {}

    ErrorCode Code() const { return _code; }

private:
    ErrorCode _code;
};

}  // namespace Torvane::DevServer
