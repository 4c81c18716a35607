/*
 * Lists the guns with the player's state for each, sells them for diamonds and puts one in use.
 * Each handler loads the player as of the request's time; buying and equipping also look the gun
 * up in the settings by its id. A purchase lowers the diamonds and sets the end of the holding,
 * but leaves the gun in use as it was. Equipping is a separate request that depends on the gun
 * being free or held.
 */
#include "server/endpoints/Equipment.h"

#include "server/IntegerLimits.h"
#include "server/endpoints/SignedIn.h"
#include "server/http/EndpointError.h"

#include <algorithm>

namespace Torvane::DevServer {
namespace {

using Json = nlohmann::ordered_json;

Json ShopEntry(const Economy::Gun& gun, const PlayerState& player) {
    // Null when the player has no holding of this gun. Free guns and guns without a holding both
    // report expire_at as 0, so persistence is what tells them apart.
    const auto* holding = player.HoldingOf(gun.id);
    return {
        {"damage", gun.damage},
        {"damage_percent", gun.damagePercent},
        {"equip", gun.id == player.equipId ? 1 : 0},
        {"equipment_id", gun.id},
        {"name", gun.name},
        {"expire", gun.holdSeconds},
        // Until when the player holds it; in the past once the holding has run out.
        {"expire_at", gun.IsFree() || holding == nullptr ? 0 : holding->expireAt},
        {"persistence", gun.IsFree() ? 1 : 0},
        {"price", gun.price},
        {"chest", gun.chest ? 1 : 0},
        {"rate", gun.rate},
        {"rate_percent", gun.ratePercent},
        {"token", gun.token},
    };
}

// Turns the request's equipment_id into a gun, or refuses with NotFound. The result refers to the
// gun the settings hold and is not a copy.
const Economy::Gun& GunOf(const GameServices& services, const EndpointRequest& request) {
    const auto* gun = services.settings.GameEconomy().FindGun(request.Integer("equipment_id", 1, kInt32Max));
    if (gun == nullptr) {
        throw EndpointError(ErrorCode::NotFound, "There is no such gun");
    }
    return *gun;
}

Json Shop(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const PlayerState player = services.players.Load(userId, request.UnixSeconds());
    Json equipments = Json::array();
    for (const auto& gun : services.settings.GameEconomy().guns) {
        equipments.push_back(ShopEntry(gun, player));
    }
    return {{"equipments", equipments}};
}

// The refusals come before the first change, so a refused purchase takes no diamonds and adds no
// time.
Json Buy(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const Economy::Gun& gun = GunOf(services, request);
    const std::int64_t now = request.UnixSeconds();
    PlayerState player = services.players.Load(userId, now);
    if (gun.IsFree()) {
        throw EndpointError(ErrorCode::Refused, "This gun is free");
    }
    // Exactly the price is enough: 50 diamonds buy a gun of price 50.
    if (player.diamonds < gun.price) {
        throw EndpointError(ErrorCode::Refused, "Diamonds are not enough");
    }
    // Buying a gun still held adds to the time left.
    const std::int64_t expireAt = player.HeldUntilAfter(gun.id, gun.holdSeconds, now);
    // The amount is signed, so a price is passed as a negative change. The reply reads the balance
    // from the same player afterwards.
    services.players.Change(player, MovementLedger::Asset::Diamonds, -gun.price,
                            {MovementLedger::Reason::Gun, std::to_string(gun.id), now});
    // Takes the moment the holding ends, not its length.
    services.players.Hold(userId, gun.id, expireAt);
    return {{"equipment_id", gun.id}, {"expire_at", expireAt}, {"diamonds", player.diamonds}};
}

Json Equip(GameServices& services, const EndpointRequest& request, std::int64_t userId) {
    const Economy::Gun& gun = GunOf(services, request);
    PlayerState player = services.players.Load(userId, request.UnixSeconds());
    // Judged at the request's time, because a holding can have run out since the shop was shown.
    if (!player.CanUse(gun, request.UnixSeconds())) {
        throw EndpointError(ErrorCode::Refused, "Buy this gun first");
    }
    player.equipId = gun.id;
    services.players.MarkTried(userId, gun.id);
    // The new equipId is set on the loaded player and needs this Save, unlike the diamonds in Buy,
    // which go through Change.
    services.players.Save(player);
    return {{"equip_id", gun.id}};
}

}  // namespace

void AddEquipmentEndpoints(Router& router, GameServices& services) {
    using Kind = Transaction::Kind;
    AddServiceEndpoint(router, services, "/api/v1/game/equipment_shop", Kind::Read, Shop);
    AddServiceEndpoint(router, services, "/api/v1/game/buy_equipment", Kind::Write, Buy);
    AddServiceEndpoint(router, services, "/api/v1/game/equipment_equip", Kind::Write, Equip);
}

}  // namespace Torvane::DevServer
