#include "src/data/ApiResult.h"
#include "src/data/DataManager.h"
#include "src/data/HttpApi.h"
#include "src/model/JsonReader.h"
#include "src/utils/UtilsPlayerPrefs.h"

namespace Torvane::Data {
namespace {

// A login the frame accepted counts only with an "error" member; its "data.token" becomes the
// stored login token. The cached token is left alone: a login follows a logout or a fresh start.
Engine::Task<HttpApi::Reply> Login(std::string url, HttpApi::Json data, HostElement el) {
    HttpApi::Reply reply = co_await HttpApi::Request(std::move(url), std::move(data), std::move(el));
    if (!reply || Model::Detail::FindMember(*reply, "error") == nullptr) {
        co_return std::nullopt;
    }
    const HttpApi::Json* result = Model::Detail::FindMember(*reply, "data");
    const auto token = result != nullptr ? Model::ReadTextOrNull(*result, "token") : std::nullopt;
    Utils::UtilsPlayerPrefs::SetString("token", token);
    co_return reply;
}

}  // namespace

Engine::Task<std::optional<Model::CheckVersionResult>> HttpApi::CheckVersion(HostElement el) {
    return ApiResult::Record<Model::CheckVersionResult>(
        Request("/api/v1/config/check_app_version", nullptr, std::move(el)));
}

Engine::Task<HttpApi::Reply> HttpApi::FireBaseLogin(Json data, HostElement el) {
    return Login("/api/v1/login/firebase", std::move(data), std::move(el));
}

Engine::Task<HttpApi::Reply> HttpApi::GuestLogin(HostElement el) {
    return Login("/api/v1/login/anonymous", nullptr, std::move(el));
}

Engine::Task<HttpApi::Reply> HttpApi::UserInfo(HostElement el) {
    return ApiResult::Stored(RequestWithToken("/api/v1/user/info", nullptr, std::move(el)), &DataManager::UserData);
}

}  // namespace Torvane::Data
