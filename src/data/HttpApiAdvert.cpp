/*
 * Reports two advert events, a rewarded play and a click, through one helper that puts the
 * advert's extra text and the login token into the request body itself. The host element is
 * accepted but not used.
 */
#include "engine/core/Log.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/utils/UtilsHttpClient.h"

namespace Torvane::Data {
namespace {

Engine::Task<std::optional<HttpApi::Json>> AdvertCallback(std::string url, std::string adExtra) {
    // An unreadable token is sent as none, like an empty one.
    HttpApi::Json data = {{"extra", std::move(adExtra)}, {"token", DataManager::Instance().GetToken().value_or("")}};
    return Utils::UtilsHttpClient::DoRequestHttpClient(std::move(url), std::move(data));
}

}  // namespace

Engine::Task<std::optional<HttpApi::Json>> HttpApi::ADVideoPlay(std::string adExtra, [[maybe_unused]] HostElement el) {
    // Logged before the next line moves adExtra away, after which its content is unspecified.
    Engine::Log::Info("Developer ADVideoPlay req->" + adExtra);
    return AdvertCallback("/api/v1/adback/reward_play", std::move(adExtra));
}

Engine::Task<std::optional<HttpApi::Json>> HttpApi::ADVideoClick(std::string adExtra, [[maybe_unused]] HostElement el) {
    return AdvertCallback("/api/v1/adback/ad_click", std::move(adExtra));
}

}  // namespace Torvane::Data
