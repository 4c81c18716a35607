/*
 * Sets up scenes whose screens draw data received from the server, with canned answers in place of
 * one. A prepare function stores a login, gives the fake web client a responder and registers a
 * scene that builds the home page with the screen over it. When the scene later runs and sends
 * requests, the responder picks a record by the end of the address and wraps it in the encoded
 * envelope the client expects.
 */
#include "tests/app/ServedSmokeScenes.h"

#include "engine/net/FakeWebClient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "src/init/Scenes.h"
#include "src/localization/LocalizedViews.h"
#include "src/ui/screens/mission/TaskScreen.h"
#include "src/ui/screens/shop/ShopScreen.h"
#include "src/utils/Utils.h"
#include "src/utils/UtilsHttpClient.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/support/AchievementRecord.h"
#include "tests/support/GunRecord.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Torvane::App::Driver {
namespace {

using Json = nlohmann::ordered_json;

// A priced gun gets an expire of 86400 and a free one 0, before `attributes` is laid over the
// record.
Json Gun(int id, const char* name, int price, std::int64_t expireAt, int equip, const Json& attributes) {
    Json gun = Testing::GunRecord{.id = id,
                                  .name = name,
                                  .price = price,
                                  .expire = price > 0 ? 86400 : 0,
                                  .expireAt = expireAt,
                                  .equip = equip}
                   .ToJson();
    // Replaces fields already set and adds the others: gun 5 starts with an expire of 86400 and
    // ends with 259200. The argument has to be an object, as update throws on null; that is why
    // the plain pistol passes Json::object().
    gun.update(attributes);
    return gun;
}

Json Guns() {
    // Read anew for each answer, so the expiry times of guns 3 and 4 lie in the future whenever
    // the test runs; fixed times would one day have passed.
    const std::int64_t now = Utils::Utils::GetTimestamp();
    return Json::array({
        Gun(1, "Pistol", 0, 0, 0, Json::object()),
        Gun(2, "Piercer", 0, 0, 0, {{"chest", 1}}),
        Gun(3, "Striker", 60, now + 20000, 1, {{"damage", 2}}),
        Gun(4, "Rapid", 120, now + 5000, 0, {{"rate", 3}}),
        Gun(5, "Hunter", 300, 0, 0,
            {{"damage", 4}, {"damage_percent", 25}, {"token", 10}, {"chest", 1}, {"expire", 259200}}),
        Gun(6, "Storm", 600, 0, 0,
            {{"damage", 2}, {"rate", 4}, {"rate_percent", 50}, {"token", 20}, {"chest", 1}, {"expire", 604800}}),
    });
}

Json Player() {
    // The equip_id of 3 agrees with gun 3, the only one with equip set to 1; change them together.
    // The 1250 diamonds cover the dearest gun, priced at 600.
    return {{"id", 7},
            {"asset",
             {{"ticket", 0},
              {"diamonds", 1250},
              {"energy", 10},
              {"energy_settle_at", 0},
              {"energy_next_at", 0},
              {"energy_max", 10},
              {"fish_highest_score", 0}}},
            {"attr", {{"chest", 0}, {"damage", 1}, {"rate", 3}, {"token", 0}}},
            {"equip", {{"equip_id", 3}, {"equipments", Json::array()}, {"is_chest", 0}}},
            {"skill", {{"damage", 1}, {"damage_next_fee", 10}, {"rate", 1}, {"rate_next_fee", 10}}},
            {"notices", Json::array()}};
}

Json Achievements() {
    using Testing::AchievementRecord;
    Json achievements = Json::array();
    // Fields not named keep the defaults of AchievementRecord, and those named must follow its
    // order of declaration. The rows differ in progress, reward type and whether the reward was
    // received: the first is received, the second stands at 37 of 100, and the fourth has progress
    // but is not received.
    for (const AchievementRecord& achievement : {
             AchievementRecord{
                 .id = 1, .title = "Play your first game", .current = 1, .rewardAmount = 20, .received = true},
             AchievementRecord{.id = 2, .title = "Play 100 games", .current = 37, .target = 100, .rewardAmount = 300},
             AchievementRecord{
                 .id = 3, .title = "Collect 10,000 coins", .current = 4210, .target = 10000, .rewardAmount = 100},
             AchievementRecord{
                 .id = 4, .title = "Draw your first luck box", .current = 1, .rewardType = 2, .rewardAmount = 100},
             AchievementRecord{.id = 5, .title = "Compose your first card", .rewardAmount = 50},
             AchievementRecord{
                 .id = 6, .title = "Save a withdrawal address", .current = 1, .rewardType = 4, .rewardAmount = 5},
             AchievementRecord{.id = 7, .title = "Invite your first friend", .rewardAmount = 100},
             AchievementRecord{.id = 8, .title = "Invite 10 friends", .target = 10, .rewardAmount = 1000},
         }) {
        achievements.push_back(achievement.ToJson());
    }
    return achievements;
}

// Compares only the end of the address, so the origin in the settings does not matter, but a query
// string after the path would prevent a match. Any other request still succeeds, with an empty
// object as its data.
Engine::WebResponse Answer(const Engine::WebRequest& request) {
    Json data = Json::object();
    if (request.url.ends_with("/api/v1/game/equipment_shop")) {
        data = {{"equipments", Guns()}};
    } else if (request.url.ends_with("/api/v1/game/player_info")) {
        data = Player();
    } else if (request.url.ends_with("/api/v1/mission/achievements")) {
        data = {{"achievements", Achievements()}};
    }
    // The record travels as an encoded string under "enc", made with the client's own encoder, so
    // the answer passes through the client's normal decoding.
    const Json reply = {{"error", 0}, {"message", ""}, {"data", {{"enc", Utils::UtilsHttpClient::EncodeStr(data)}}}};
    return Engine::WebResponse::Reply(200, reply.dump());
}

template <class T>
void PrepareServedScreen(Engine::SceneManager& scenes, const std::string& name) {
    Utils::UtilsPlayerPrefs::SetString("token", "a stored login");
    // The cast is unchecked: the current web client has to be a FakeWebClient, as in the smoke
    // test's fixture. The responder is set before the scene loads, so its first requests are
    // answered.
    static_cast<Engine::FakeWebClient&>(Engine::WebClient::Current()).SetResponder(Answer);
    Init::Scenes::Register(scenes);
    // `name` is copied because the builder runs only when the scene loads. The home page is built
    // first, and the screen is then added to the same scene.
    scenes.RegisterScene(name, [name](Engine::Scene& scene) {
        Init::Scenes::BuildHomeScene(scene);
        const auto screen = scene.CreateObject(name);
        Localization::AddDocument(*screen, name);
        screen->AddComponent<T>();
    });
}

}  // namespace

// The table in the smoke test loads this scene as "ShopScreen", so the view key must have that
// value.
void PrepareShopScene(Engine::SceneManager& scenes) {
    PrepareServedScreen<Torvane::UI::ShopScreen>(scenes, std::string(Torvane::UI::ShopScreen::kViewKey));
}

// The screen's name serves here as scene name, object name and view key at once.
void PrepareTaskScene(Engine::SceneManager& scenes) {
    PrepareServedScreen<Torvane::UI::TaskScreen>(scenes, std::string(Torvane::UI::TaskScreen::kScreenName));
}

}  // namespace Torvane::App::Driver
