#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace Torvane::DevServer {
class DevServer;
}

namespace Torvane::Testing {

// A plain JSON request to one of the dev server's own endpoints (its identity provider, its ad
// network) through the engine's web client over the server's TLS, run on the loop until it
// answers. The reply's JSON, null when it is none; a status other than success fails the test.
nlohmann::ordered_json PostDevServerJson(const DevServer::DevServer& server, const std::string& path,
                                         const nlohmann::ordered_json& body);

}  // namespace Torvane::Testing
