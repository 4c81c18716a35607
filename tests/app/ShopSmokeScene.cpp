/*
 * Prepares the gun shop over the home page, fed by canned server answers. The prepare function
 * installs the responder and registers the scene; the guns and the player are built later, each
 * time a request asks for them, and go out encoded like a server reply.
 */
#include "tests/app/ShopSmokeScene.h"

#include "engine/net/FakeWebClient.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "src/init/Scenes.h"
#include "src/localization/LocalizedViews.h"
#include "src/ui/screens/shop/ShopScreen.h"
#include "src/utils/Utils.h"
#include "src/utils/UtilsHttpClient.h"
#include "src/utils/UtilsPlayerPrefs.h"
#include "tests/support/GunRecord.h"

#include <nlohmann/json.hpp>

namespace Torvane::App::Driver {
namespace {

using Json = nlohmann::ordered_json;

// Builds one shop record from its basic fields. The expire value follows from the price: 86400 for
// the Striker at 60, 0 for the free Pistol.
Json Gun(int id, const char* name, int price, std::int64_t expireAt, int equip, const Json& attributes) {
    Json gun = Testing::GunRecord{.id = id,
                                  .name = name,
                                  .price = price,
                                  .expire = price > 0 ? 86400 : 0,
                                  .expireAt = expireAt,
                                  .equip = equip}
                   .ToJson();
    // Runs last so that `attributes` wins: the Storm's 604800 replaces the 86400 set above. An
    // empty set must be passed as an object, because update throws on null.
    gun.update(attributes);
    return gun;
}

Json Guns() {
    // Expiry times count from the moment of the answer, which keeps the Striker and the Rapid
    // unexpired on any day the test runs.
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
    // Must agree with the gun list: equip_id 3 is the Striker, the one gun marked as equipped.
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

Engine::WebResponse Answer(const Engine::WebRequest& request) {
    // Stays an empty object for an address that matches neither path, so that request gets a
    // successful reply without records.
    Json data = Json::object();
    if (request.url.ends_with("/api/v1/game/equipment_shop")) {
        data = {{"equipments", Guns()}};
    } else if (request.url.ends_with("/api/v1/game/player_info")) {
        data = Player();
    }
    const Json reply = {{"error", 0}, {"message", ""}, {"data", {{"enc", Utils::UtilsHttpClient::EncodeStr(data)}}}};
    return Engine::WebResponse::Reply(200, reply.dump());
}

}  // namespace

void PrepareShopScene(Engine::SceneManager& scenes) {
    Utils::UtilsPlayerPrefs::SetString("token", "a stored login");
    // Needs a FakeWebClient as the current client, since the cast does not check it. Setting the
    // responder only stores it; requests start once the scene is loaded.
    static_cast<Engine::FakeWebClient&>(Engine::WebClient::Current()).SetResponder(Answer);
    Init::Scenes::Register(scenes);
    scenes.RegisterScene("ShopScreen", [](Engine::Scene& scene) {
        // The home page comes first, so that the shop is opened over it as the scene is built.
        Init::Scenes::BuildHomeScene(scene);
        const auto shop = scene.CreateObject(std::string(Torvane::UI::ShopScreen::kViewKey));
        Localization::AddDocument(*shop, std::string(Torvane::UI::ShopScreen::kViewKey));
        shop->AddComponent<Torvane::UI::ShopScreen>();
    });
}

}  // namespace Torvane::App::Driver
