#include "engine/core/Settings.h"
#include "fuzz/FuzzSupport.h"
#include "server/GameBackend.h"
#include "server/ServerSettings.h"
#include "server/http/Envelope.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// One request through the dev server's whole request path (the identity provider, the ad network,
// the router, the envelope and the endpoint reading its members), over a store in memory. An
// input is "METHOD PATH", a line break and the body; under /api/v1/ the body is the parameters'
// text, which goes into "enc" as the client would send it. "$TOKEN" in the body stands for the
// login token of a guest and "$ID_TOKEN" for an ID token of the provider's first account, both
// made at start. A body over the server's 1 MiB limit never reaches the handler.
namespace {

using Torvane::DevServer::GameBackend;
using Torvane::DevServer::HttpRequest;
using Json = nlohmann::ordered_json;

constexpr std::size_t kBodyLimit = 1 << 20;
constexpr std::string_view kApiPrefix = "/api/v1/";

GameBackend::Options BackendOptions(const Torvane::Engine::Settings& settings, std::function<std::int64_t()> clock) {
    GameBackend::Options options;
    options.dataDirectory = Torvane::Fuzz::ScratchDirectory() / "server";
    options.requestKey = settings.GetString("request_key");
    options.clock = std::move(clock);
    options.oauthClientId = settings.GetString("oauth_client_id");
    return options;
}

struct Server {
    Server()
        : settings(std::filesystem::path(TORVANE_ASSETS_DIR) / "settings.json"),
          envelope(settings.GetString("request_key")),
          backend(BackendOptions(settings, [this] { return unixMicros; }),
                  Torvane::DevServer::ServerSettings::Load(std::filesystem::path(TORVANE_ASSETS_DIR) / "devserver" /
                                                           "settings.json")) {
        token = Result(Post("/api/v1/login/anonymous", R"({"deviceID": "fuzz-device"})")).at("token");
        const auto accounts = Json::parse(backend.Handle({"GET", "/identity/accounts", ""}).body);
        const Json request = {{"subject", accounts.at("accounts").at(0).at("subject")},
                              {"client_id", settings.GetString("oauth_client_id")}};
        idToken = Json::parse(backend.Handle({"POST", "/identity/token", request.dump()}).body).at("id_token");
    }

    std::string Post(std::string_view target, std::string_view body) {
        unixMicros += 7'000'000;  // a player's pace, so games last long enough to settle
        HttpRequest request{"POST", std::string(target), std::string(body)};
        if (target.starts_with(kApiPrefix)) {
            request.body = Json{{"enc", envelope.Encrypt(body)}}.dump();
        }
        return backend.Handle(request).body;
    }

    Json Result(const std::string& reply) const {
        return Json::parse(envelope.Decrypt(Json::parse(reply).at("data").at("enc").get<std::string>()));
    }

    Torvane::Engine::Settings settings;
    Torvane::DevServer::Envelope envelope;
    std::int64_t unixMicros = 1'766'448'000'000'000;
    GameBackend backend;
    std::string token;
    std::string idToken;
};

void ReplaceAll(std::string& text, std::string_view placeholder, std::string_view value) {
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Torvane::Fuzz::Quiet();
    static Server server;
    const std::string_view input = Torvane::Fuzz::AsText(data, size);
    const auto lineEnd = input.find('\n');
    const std::string_view line = input.substr(0, lineEnd);
    std::string body(lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1));
    ReplaceAll(body, "$ID_TOKEN", server.idToken);
    ReplaceAll(body, "$TOKEN", server.token);
    const auto space = line.find(' ');
    if (space == std::string_view::npos || body.size() > kBodyLimit) {
        return 0;
    }
    const std::string_view method = line.substr(0, space);
    const std::string_view target = line.substr(space + 1);
    if (method == "POST") {
        server.Post(target, body);
    } else {
        server.unixMicros += 7'000'000;
        server.backend.Handle({std::string(method), std::string(target), body});
    }
    return 0;
}
