#include "server/economy/Economy.h"

#include "server/IntegerLimits.h"
#include "server/SettingsReader.h"

#include <algorithm>

namespace Torvane::DevServer {
namespace {

int Small(const SettingsReader& reader, std::string_view name, std::int64_t min, std::int64_t max = kInt32Max) {
    return static_cast<int>(reader.Whole(name, min, max));
}

Economy::Skill ReadSkill(const SettingsReader& reader) {
    Economy::Skill skill;
    // A rate of 0 shots a second would leave the gun silent.
    skill.base = Small(reader, "base", 1);
    skill.perLevel = Small(reader, "per_level", 0);
    const auto& fees = reader.Array("fees");
    for (std::size_t i = 0; i < fees.size(); ++i) {
        if (!fees[i].is_number_integer() || fees[i].get<std::int64_t>() < 1 ||
            fees[i].get<std::int64_t>() > kInt32Max) {
            reader.Refuse("fees[" + std::to_string(i) + "]", "a whole number, 1 or more");
        }
        skill.fees.push_back(fees[i].get<int>());
    }
    return skill;
}

Economy::Gun ReadGun(const SettingsReader& reader, int expectedId) {
    Economy::Gun gun;
    // The game picks a gun's bullets by its place in the list.
    gun.id = Small(reader, "id", expectedId, expectedId);
    gun.name = reader.Text("name");
    gun.price = Small(reader, "price", 0);
    gun.holdSeconds = gun.IsFree() ? reader.Whole("hold_seconds", 0, 0) : reader.Whole("hold_seconds", 1);
    gun.damage = Small(reader, "damage", 0);
    gun.damagePercent = Small(reader, "damage_percent", 0, 1000);
    gun.rate = Small(reader, "rate", 0);
    gun.ratePercent = Small(reader, "rate_percent", 0, 1000);
    gun.token = Small(reader, "token", 0, 1000);
    gun.chest = reader.Whole("chest", 0, 1) == 1;
    return gun;
}

}  // namespace

int Economy::Skill::NextFee(int level) const {
    if (level < 1 || level >= MaxLevel()) {
        return 0;
    }
    return fees[static_cast<std::size_t>(level - 1)];
}

int Economy::Adverts::DiamondsFor(std::int64_t coin) const {
    const std::int64_t extra = std::max<std::int64_t>(coin, 0) / coinsPerExtraDiamond;
    return static_cast<int>(std::min<std::int64_t>(diamondRewardBase + extra, diamondRewardMax));
}

Economy Economy::Read(const SettingsReader& reader) {
    Economy economy;
    const auto energy = reader.Object("energy");
    economy.energy.max = Small(energy, "max", 1, 1000);
    economy.energy.refillSeconds = Small(energy, "refill_seconds", 1);
    economy.energy.gameCost = Small(energy, "game_cost", 0, economy.energy.max);

    const auto start = reader.Object("start");
    economy.start.ticket = Small(start, "ticket", 0);
    economy.start.diamonds = Small(start, "diamonds", 0);
    economy.start.energy = Small(start, "energy", 0, economy.energy.max);

    const auto skills = reader.Object("skills");
    economy.damage = ReadSkill(skills.Object("damage"));
    economy.rate = ReadSkill(skills.Object("rate"));

    const auto guns = reader.Objects("guns");
    for (std::size_t i = 0; i < guns.size(); ++i) {
        economy.guns.push_back(ReadGun(guns[i], static_cast<int>(i) + 1));
    }
    if (economy.guns.empty() || !economy.guns.front().IsFree()) {
        reader.Refuse("guns", "a list whose first gun, the default, is free");
    }

    const auto games = reader.Object("games");
    economy.games.settleWithinSeconds = games.Whole("settle_within_seconds", 60);

    const auto adverts = reader.Object("adverts");
    economy.adverts.energyReward = Small(adverts, "energy_reward", 1);
    economy.adverts.diamondRewardBase = Small(adverts, "diamond_reward_base", 0);
    economy.adverts.coinsPerExtraDiamond = Small(adverts, "coins_per_extra_diamond", 1);
    economy.adverts.diamondRewardMax = Small(adverts, "diamond_reward_max", economy.adverts.diamondRewardBase);
    economy.adverts.dailyCap = Small(adverts, "daily_cap", 1);
    economy.adverts.confirmWithinSeconds = Small(adverts, "confirm_within_seconds", 1);
    economy.adverts.videoSeconds = Small(adverts, "video_seconds", 1, 600);
    economy.adverts.reportBytes = Small(adverts, "report_bytes", 16, 1 << 20);
    economy.adverts.reportsKept = Small(adverts, "reports_kept", 1);
    return economy;
}

const Economy::Gun* Economy::FindGun(std::int64_t id) const {
    if (id < 1 || id > static_cast<std::int64_t>(guns.size())) {
        return nullptr;
    }
    return &guns[static_cast<std::size_t>(id - 1)];
}

Economy::Attributes Economy::AttributesOf(int damageLevel, int rateLevel, const Gun& gun) const {
    const auto boosted = [](std::int64_t value, int percent) {
        return static_cast<int>(value * (100 + percent) / 100);
    };
    return {
        .chest = gun.chest ? 1 : 0,
        .damage = boosted(damage.ValueAt(damageLevel) + gun.damage, gun.damagePercent),
        .rate = boosted(rate.ValueAt(rateLevel) + gun.rate, gun.ratePercent),
        .token = gun.token,
    };
}

}  // namespace Torvane::DevServer
