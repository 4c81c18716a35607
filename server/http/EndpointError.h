#pragma once

#include <stdexcept>
#include <string>

namespace Torvane::DevServer {

// The "error" of a reply: 0 is success, and the client shows the "message" of any other value.
enum class ErrorCode : int {
    None = 0,
    LoginExpired = 1000,  // the login token is unknown or expired: the client logs in again
    BadRequest = 1001,    // the envelope cannot be read
    UnknownEndpoint = 1002,
    InvalidParameter = 1003,
    InternalError = 1004,
    Refused = 1005,        // the game's rules say no: not enough energy or diamonds, a balance full, a limit reached
    Conflict = 1006,       // a once-only thing done before: a reward received, a game settled, a request id used
    NotFound = 1007,       // no such thing for this player: a game, gun, card, record, task or withdrawal option
    SignInRefused = 1008,  // an ID token that is forged, expired or for another client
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
