#include "tools/loadbots/Bot.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace Torvane::LoadBots {
namespace {

// Seconds from 0001-01-01 to 1970-01-01: the envelope's "ts" counts from the former.
constexpr std::int64_t kTicksEpochOffsetSeconds = 62'135'596'800;
constexpr int kBoughtGun = 3;

bool Succeeded(const std::optional<Bot::Json>& reply) {
    return reply && reply->value("error", -1) == 0 && reply->contains("data") && (*reply)["data"].is_object();
}

}  // namespace

const char* NameOf(Phase phase) {
    switch (phase) {
        case Phase::SignIn: return "sign-in";
        case Phase::Play: return "play";
        case Phase::Spend: return "spend";
        case Phase::Read: return "read";
    }
    return "?";
}

Bot::Bot(std::string deviceId, const BotPlan& plan)
    : _deviceId(std::move(deviceId)), _plan(plan), _random(std::random_device{}()) {}

void Bot::BeginPhase(Phase phase) {
    _steps.clear();
    switch (phase) {
        case Phase::SignIn: _steps.push_back({"/api/v1/login/anonymous"}); break;
        case Phase::Play:
            for (int i = 0; i < _plan.games; ++i) {
                _steps.push_back({"/api/v1/game/game_start"});
                _steps.push_back({"/api/v1/game/game_settle", _plan.gameSeconds});
            }
            break;
        case Phase::Spend:
            for (int i = 0; i < _plan.spends; ++i) {
                _steps.push_back({i == 0   ? "/api/v1/game/damage_levelup"
                                  : i == 1 ? "/api/v1/game/rate_levelup"
                                           : "/api/v1/game/buy_equipment"});
            }
            break;
        case Phase::Read:
            for (int i = 0; i < _plan.reads; ++i) {
                _steps.push_back({i % 2 == 0 ? "/api/v1/user/info" : "/api/v1/game/player_info"});
            }
            break;
    }
}

Bot::Request Bot::TakeNext() {
    if (_steps.empty()) {
        throw std::logic_error("the bot's phase is done");
    }
    _inFlight = _steps.front().path;
    _steps.pop_front();
    return {_inFlight, Parameters(_inFlight)};
}

void Bot::OnReply(const std::optional<Json>& reply, double now) {
    const bool succeeded = Succeeded(reply);
    const Json empty = Json::object();
    const Json& data = succeeded ? (*reply)["data"] : empty;
    if (_inFlight == "/api/v1/login/anonymous" && succeeded) {
        _token = data.value("token", "");
    } else if (_inFlight == "/api/v1/game/game_start") {
        _gameLogId = succeeded ? data.value("log_id", std::int64_t{0}) : 0;
        if (!succeeded && !_steps.empty() && _steps.front().path == "/api/v1/game/game_settle") {
            _steps.pop_front();  // no game to settle
        }
    }
    _readyAt = _steps.empty() ? now : now + _steps.front().pauseBefore;
}

std::string Bot::RequestId() {
    char text[33];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(_random()),
                  static_cast<unsigned long long>(_random()));
    return text;
}

Bot::Json Bot::Parameters(const std::string& path) {
    Json parameters = Json::object();
    if (path == "/api/v1/game/game_settle") {
        parameters["coin"] = PlausibleCoins();
        parameters["game_log_id"] = _gameLogId;
        parameters["tokens"] = Json::array();
    } else if (path == "/api/v1/game/buy_equipment") {
        parameters["equipment_id"] = kBoughtGun;
    }
    if (!_token.empty()) {
        parameters["token"] = _token;
    }
    const auto unixSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    parameters["ts"] = unixSeconds + kTicksEpochOffsetSeconds;
    parameters["platform"] = "linuxplayer";
    parameters["version"] = "1.0.0";
    parameters["deviceID"] = _deviceId;
    parameters["lang"] = "en";
    parameters["request_id"] = RequestId();
    return parameters;
}

std::int64_t Bot::PlausibleCoins() const {
    return 10 * (1 + static_cast<std::int64_t>(std::floor(_plan.gameSeconds / 2)));
}

}  // namespace Torvane::LoadBots
