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
#include "tests/support/GunRecord.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Torvane::App::Driver {
namespace {

using Json = nlohmann::ordered_json;

Json Gun(int id, const char* name, int price, std::int64_t expireAt, int equip, const Json& attributes) {
    Json gun = Testing::GunRecord{.id = id,
                                  .name = name,
                                  .price = price,
                                  .expire = price > 0 ? 86400 : 0,
                                  .expireAt = expireAt,
                                  .equip = equip}
                   .ToJson();
    gun.update(attributes);
    return gun;
}

Json Guns() {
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

Json Achievement(int id, const char* title, int current, int target, int rewardType, int amount, int received) {
    return {{"id", id},         {"achievement_type", 1},     {"title", title},          {"current", current},
            {"target", target}, {"reward_type", rewardType}, {"reward_amount", amount}, {"is_received", received},
            {"received_at", 0}};
}

Json Achievements() {
    return Json::array({
        Achievement(1, "Play your first game", 1, 1, 5, 20, 1),
        Achievement(2, "Play 100 games", 37, 100, 5, 300, 0),
        Achievement(3, "Collect 10,000 coins", 4210, 10000, 5, 100, 0),
        Achievement(4, "Draw your first luck box", 1, 1, 2, 100, 0),
        Achievement(5, "Compose your first card", 0, 1, 5, 50, 0),
        Achievement(6, "Save a withdrawal address", 1, 1, 4, 5, 0),
        Achievement(7, "Invite your first friend", 0, 1, 5, 100, 0),
        Achievement(8, "Invite 10 friends", 0, 10, 5, 1000, 0),
    });
}

Engine::WebResponse Answer(const Engine::WebRequest& request) {
    Json data = Json::object();
    if (request.url.ends_with("/api/v1/game/equipment_shop")) {
        data = {{"equipments", Guns()}};
    } else if (request.url.ends_with("/api/v1/game/player_info")) {
        data = Player();
    } else if (request.url.ends_with("/api/v1/mission/achievements")) {
        data = {{"achievements", Achievements()}};
    }
    const Json reply = {{"error", 0}, {"message", ""}, {"data", {{"enc", Utils::UtilsHttpClient::EncodeStr(data)}}}};
    return Engine::WebResponse::Reply(200, reply.dump());
}

template <class T>
void PrepareServedScreen(Engine::SceneManager& scenes, const std::string& name) {
    Utils::UtilsPlayerPrefs::SetString("token", "a stored login");
    static_cast<Engine::FakeWebClient&>(Engine::WebClient::Current()).SetResponder(Answer);
    Init::Scenes::Register(scenes);
    scenes.RegisterScene(name, [name](Engine::Scene& scene) {
        Init::Scenes::BuildHomeScene(scene);
        const auto screen = scene.CreateObject(name);
        Localization::AddDocument(*screen, name);
        screen->AddComponent<T>();
    });
}

}  // namespace

void PrepareShopScene(Engine::SceneManager& scenes) {
    PrepareServedScreen<Torvane::UI::ShopScreen>(scenes, std::string(Torvane::UI::ShopScreen::kViewKey));
}

void PrepareTaskScene(Engine::SceneManager& scenes) {
    PrepareServedScreen<Torvane::UI::TaskScreen>(scenes, std::string(Torvane::UI::TaskScreen::kScreenName));
}

}  // namespace Torvane::App::Driver
