/*
 * Builds the four parts of a player's record from a loaded state and the economy's rules. Nothing
 * is loaded or saved here, so a caller that has just changed the state gets the new values by
 * passing that same state. The attributes and fees follow from the skill levels, while the gun
 * list also depends on the time given.
 */
#include "server/endpoints/PlayerRecords.h"

namespace Torvane::DevServer::PlayerRecords {

using Json = nlohmann::ordered_json;

Json Asset(const PlayerState& player, const Economy& economy) {
    return {
        {"ticket", player.ticket},
        {"diamonds", player.diamonds},
        {"energy", player.energy},
        {"energy_settle_at", player.energySettleAt},
        {"energy_next_at", player.energyNextAt},
        {"energy_max", economy.energy.max},
        // The most coins of one game.
        {"fish_highest_score", player.bestCoin},
    };
}

Json Attr(const PlayerState& player, const Economy& economy) {
    // The gun in use counts along with both skill levels, so the values may change with the gun
    // and without a level-up.
    const auto attributes =
        economy.AttributesOf(player.damageLevel, player.rateLevel, economy.GunInUse(player.equipId));
    return {{"chest", attributes.chest},
            {"damage", attributes.damage},
            {"rate", attributes.rate},
            {"token", attributes.token}};
}

Json Equip(const PlayerState& player, const Economy& economy, std::int64_t now) {
    Json equipments = Json::array();
    bool chest = false;
    for (const auto& gun : economy.guns) {
        if (!player.CanUse(gun, now)) {
            continue;
        }
        // A gun can be usable without a holding, hence the null checks: its hook and expiry are
        // then sent as 0. A free gun sends expiry 0 even when there is a holding.
        const auto* holding = player.HoldingOf(gun.id);
        equipments.push_back({
            {"equip", gun.id},
            {"expire_at", gun.IsFree() || holding == nullptr ? 0 : holding->expireAt},
            {"hook_id", holding == nullptr ? 0 : holding->hookId},
            // A free gun is kept for good; a bought one until it expires.
            {"persistence", gun.IsFree() ? 1 : 0},
        });
        // Reached only for usable guns, so an equipped chest gun that can no longer be used leaves
        // "is_chest" false although "equip_id" still names it.
        chest = chest || (gun.id == player.equipId && gun.chest);
    }
    return {{"equip_id", player.equipId}, {"equipments", equipments}, {"is_chest", chest}};
}

Json Skill(const PlayerState& player, const Economy& economy) {
    // A next fee of 0 tells that the skill is at its highest level, which is also how LevelUp
    // reads it.
    return {
        {"damage", player.damageLevel},
        {"damage_next_fee", economy.damage.NextFee(player.damageLevel)},
        {"rate", player.rateLevel},
        {"rate_next_fee", economy.rate.NextFee(player.rateLevel)},
    };
}

}  // namespace Torvane::DevServer::PlayerRecords
