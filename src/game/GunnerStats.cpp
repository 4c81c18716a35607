/*
 * Flattens the attribute, equipment and skill parts of the cached player record into one value, so
 * a caller's copy stays fixed while the record changes.
 */
#include "src/game/GunnerStats.h"

#include "src/data/DataManager.h"

namespace Torvane::Game {

GunnerStats GunnerStats::Read() {
    const auto& player = Data::DataManager::Instance().PlayerData.Get();
    if (!player) {
        return {};
    }
    return {.rate = player->Attr.Rate,
            .damage = player->Attr.Damage,
            .equipId = player->Equip.EquipID,
            .isChest = player->Equip.IsChest,
            .rateLevel = player->Skill.Rate};
}

}  // namespace Torvane::Game
