/*
 * Answers the remote configuration and the check for a newer client from values taken when the
 * endpoints are added. The handlers keep their own copies, so a request reads no settings, and a
 * later change to them shows only after the endpoints are added again. The version check compares
 * the client's version with the latest one and sends the offer along with the verdict.
 */
#include "server/endpoints/Config.h"

#include "server/Version.h"
#include "server/http/EndpointError.h"

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

// Every entry is a text: the game parameters travel as the JSON text of their object.
Json AppConfig(const ServerSettings& settings) {
    std::string tokens;
    for (const auto& symbol : settings.SupportTokens()) {
        // The comma goes in front once there is text: "A" and "B" give "A,B", and no symbols give
        // an empty text.
        tokens += (tokens.empty() ? "" : ",") + symbol;
    }
    return {{"config",
             {{"game-param", settings.GameParam().dump()},
              {"support-tokens", tokens},
              {"share_uri", settings.ShareUri()}}}};
}

Json CheckAppVersion(const AppVersion& latest, const EndpointRequest& request) {
    const std::string& version = request.Text("version");
    constexpr std::size_t kMaxPlatformBytes = 32;
    const std::string& platform = request.Text("platform", kMaxPlatformBytes);
    bool older = false;
    try {
        // Compared as Version objects, since plain text order would put "1.10" before "1.9". An
        // equal version is not older.
        older = Version(version) < Version(latest.latest);
    } catch (const std::invalid_argument& error) {
        throw EndpointError(ErrorCode::InvalidParameter, error.what());
    }
    // The offer is filled in even when has_new_version is false, so the flag alone tells whether
    // to update.
    return {
        {"has_new_version", older},
        {"version",
         {
             {"version", latest.latest},
             // The offer holds for every version below this one.
             {"version_lt", latest.latest},
             {"platform", platform},
             {"channel", latest.channel},
             {"update_type", latest.updateType},
             {"update_mode", latest.updateMode},
             {"content", latest.content},
             {"release_at", latest.releaseAt},
             {"url", latest.url},
         }},
    };
}

}  // namespace

void AddConfigEndpoints(Router& router, const ServerSettings& settings) {
    router.Add("/api/v1/config/app_config", [config = AppConfig(settings)](const EndpointRequest&) { return config; });
    router.Add("/api/v1/config/check_app_version", [latest = settings.LatestVersion()](const EndpointRequest& request) {
        return CheckAppVersion(latest, request);
    });
}

}  // namespace Torvane::DevServer
