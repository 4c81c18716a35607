#pragma once

#include "engine/core/Task.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>

namespace Torvane::Engine::UI {
class Element;
}

namespace Torvane::Data {

// The element a failing call shows the standard error alert over, normally the calling screen's
// root; without one the failure only goes to the error log.
using HostElement = std::shared_ptr<Engine::UI::Element>;

// The API between the screens and the transport: one operation per server endpoint, all built on
// Request and RequestWithToken. The frame judges the reply's "error", tells the player about a
// failure, and hands the caller the whole reply or nothing; screens only test for nothing.
class HttpApi {
public:
    using Json = nlohmann::ordered_json;
    using Reply = std::optional<Json>;

    // The login token is no longer valid: confirming the alert logs the player out.
    static constexpr int kTokenInvalidCode = 1000;
    // The frame's own code for a transport that yielded no result object.
    static constexpr int kNoResultCode = 500;

    HttpApi() = delete;

    // Sends `data` (null for none) to the endpoint path `url` and judges the result: the reply when
    // its "error" is 0 or absent, else nothing after the failure was shown or logged.
    static Engine::Task<Reply> Request(std::string url, Json data, HostElement el);
    // As Request with the login token added as "token". Without a stored token nothing is sent:
    // the login scene is loaded and the result is nothing.
    static Engine::Task<Reply> RequestWithToken(std::string url, Json data, HostElement el);

    // The remote configuration: stores "data"'s "config" object in DataManager (or none) and
    // yields the reply.
    static Engine::Task<Reply> GetConfig(HostElement el);

private:
    static void ShowErrorAlert(const HostElement& el, int code, const std::string& text);
    static void LoadLoginScene();
};

}  // namespace Torvane::Data
