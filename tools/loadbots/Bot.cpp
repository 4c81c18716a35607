/*
 * Plays one client by turning a phase into a queue of steps and building each request only when it
 * is taken. What replies bring is kept for later requests: the sign-in gives the token, and each
 * game_start gives the log id its settle sends. So SignIn has to come before the other phases, and
 * each TakeNext must be followed by its OnReply before the next.
 */
#include "tools/loadbots/Bot.h"

#include "tools/loadbots/ClientMembers.h"

#include <chrono>
#include <stdexcept>

namespace Torvane::LoadBots {
namespace {

constexpr int kBoughtGun = 3;

// A missing error member reads as -1 and counts as failure, so callers may use `data` as an object
// once this holds.
bool Succeeded(const std::optional<Agent::Json>& reply) {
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

// Clears first, so steps left over from a phase that was cut short do not run in this one.
void Bot::BeginPhase(Phase phase) {
    _steps.clear();
    switch (phase) {
        case Phase::SignIn: _steps.push_back({"/api/v1/login/anonymous"}); break;
        case Phase::Play:
            for (int i = 0; i < _plan.games; ++i) {
                _steps.push_back({"/api/v1/game/game_start"});
                // The pause belongs to the settle, so the game's length passes between the two
                // requests of a pair.
                _steps.push_back({"/api/v1/game/game_settle", _plan.gameSeconds});
            }
            break;
        case Phase::Spend:
            for (int i = 0; i < _plan.spends; ++i) {
                // The level-ups come once each and the rest are purchases: 20 spends give 18 of
                // them.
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
    // Kept past the pop, because OnReply tells what a reply means by the path that was asked.
    _inFlight = _steps.front().path;
    _steps.pop_front();
    return {_inFlight, Parameters(_inFlight)};
}

void Bot::OnReply(const std::optional<Json>& reply, double now) {
    const bool succeeded = Succeeded(reply);
    // A named object, so that the reference below has something to bind to when the request
    // failed.
    const Json empty = Json::object();
    const Json& data = succeeded ? (*reply)["data"] : empty;
    if (_inFlight == "/api/v1/login/anonymous" && succeeded) {
        _token = data.value("token", "");
    } else if (_inFlight == "/api/v1/game/game_start") {
        // A failed start resets the id, and its settle is dropped from the queue with its pause,
        // so the next game follows directly.
        _gameLogId = succeeded ? data.value("log_id", std::int64_t{0}) : 0;
        if (!succeeded && !_steps.empty() && _steps.front().path == "/api/v1/game/game_settle") {
            _steps.pop_front();  // no game to settle
        }
    }
    // The pause runs from the reply, not from the sending: a start answered at 5.0 with a 2-second
    // game makes the settle ready at 7.0.
    _readyAt = _steps.empty() ? now : now + _steps.front().pauseBefore;
}

Bot::Json Bot::Parameters(const std::string& path) {
    Json parameters = Json::object();
    if (path == "/api/v1/game/game_settle") {
        parameters["coin"] = PlausibleCoins(_plan.gameSeconds);
        parameters["game_log_id"] = _gameLogId;
        parameters["tokens"] = Json::array();
    } else if (path == "/api/v1/game/buy_equipment") {
        parameters["equipment_id"] = kBoughtGun;
    }
    const auto unixSeconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    // Goes in after the path's own parameters, on every request; at the first sign-in the token is
    // still empty.
    ClientMembers{.token = _token, .deviceId = _deviceId, .unixSeconds = unixSeconds}.AddTo(parameters, _random);
    return parameters;
}

}  // namespace Torvane::LoadBots
