/*
 * Reads the economy settings and computes what follows from them: upgrade fees, diamonds for an
 * advert and a player's attributes with a gun. Read goes section by section, and some bounds are
 * values read a few lines earlier, so the order matters: the energy maximum limits the game cost
 * and the starting energy. Guns are held to ids equal to their place in the list, which FindGun
 * relies on. The computing methods change nothing.
 */
#include "server/economy/Economy.h"

#include "server/IntegerLimits.h"
#include "server/SettingsReader.h"

#include <algorithm>

namespace Torvane::DevServer {
namespace {

Economy::Skill ReadSkill(const SettingsReader& reader) {
    Economy::Skill skill;
    // A rate of 0 shots a second would leave the gun silent.
    skill.base = reader.Small("base", 1);
    skill.perLevel = reader.Small("per_level", 0);
    const auto& fees = reader.Array("fees");
    for (std::size_t i = 0; i < fees.size(); ++i) {
        // The integer test comes first because get would cut 2.5 down to 2 and throw on a string.
        // The value is read at 64 bits so that one too large for an int is noticed before it is
        // narrowed below.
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
    gun.id = reader.Small("id", expectedId, expectedId);
    gun.name = reader.Text("name");
    gun.price = reader.Small("price", 0);
    // IsFree is asked of a half-filled gun, so what it reads must be set above this line. A free
    // gun has to give 0 seconds, a priced one at least 1.
    gun.holdSeconds = gun.IsFree() ? reader.Whole("hold_seconds", 0, 0) : reader.Whole("hold_seconds", 1);
    gun.damage = reader.Small("damage", 0);
    gun.damagePercent = reader.Small("damage_percent", 0, 1000);
    gun.rate = reader.Small("rate", 0);
    gun.ratePercent = reader.Small("rate_percent", 0, 1000);
    gun.token = reader.Small("token", 0, 1000);
    gun.chest = reader.Whole("chest", 0, 1) == 1;
    return gun;
}

}  // namespace

int Economy::Skill::NextFee(int level) const {
    // Level 1 pays fees[0] and level 3 pays fees[2]. A result of 0 means there is no next level to
    // buy; it cannot be a real fee, since ReadSkill refuses fees below 1.
    if (level < 1 || level >= MaxLevel()) {
        return 0;
    }
    return fees[static_cast<std::size_t>(level - 1)];
}

int Economy::Adverts::DiamondsFor(std::int64_t coin) const {
    // With a base of 5, 100 coins per extra diamond and a maximum of 8, 250 coins give 5 + 2 = 7,
    // and 1000 coins give 15, cut to 8. A negative coin count is taken as 0. Read keeps the
    // divisor at 1 or more.
    const std::int64_t extra = std::max<std::int64_t>(coin, 0) / coinsPerExtraDiamond;
    return static_cast<int>(std::min<std::int64_t>(diamondRewardBase + extra, diamondRewardMax));
}

Economy Economy::Read(const SettingsReader& reader) {
    Economy economy;
    const auto energy = reader.Object("energy");
    economy.energy.max = energy.Small("max", 1, 1000);
    economy.energy.refillSeconds = energy.Small("refill_seconds", 1);
    // The upper bound makes a full store of energy enough for at least one game.
    economy.energy.gameCost = energy.Small("game_cost", 0, economy.energy.max);

    const auto start = reader.Object("start");
    economy.start.ticket = start.Small("ticket", 0);
    economy.start.diamonds = start.Small("diamonds", 0);
    economy.start.energy = start.Small("energy", 0, economy.energy.max);

    const auto skills = reader.Object("skills");
    economy.damage = ReadSkill(skills.Object("damage"));
    economy.rate = ReadSkill(skills.Object("rate"));

    const auto guns = reader.Objects("guns");
    for (std::size_t i = 0; i < guns.size(); ++i) {
        economy.guns.push_back(ReadGun(guns[i], static_cast<int>(i) + 1));
    }
    // The empty test has to come first, as front() on an empty vector is undefined.
    if (economy.guns.empty() || !economy.guns.front().IsFree()) {
        reader.Refuse("guns", "a list whose first gun, the default, is free");
    }

    const auto games = reader.Object("games");
    economy.games.settleWithinSeconds = games.Whole("settle_within_seconds", 60);

    const auto adverts = reader.Object("adverts");
    economy.adverts.energyReward = adverts.Small("energy_reward", 1);
    economy.adverts.diamondRewardBase = adverts.Small("diamond_reward_base", 0);
    economy.adverts.coinsPerExtraDiamond = adverts.Small("coins_per_extra_diamond", 1);
    // The base is the lower bound, so the cap cannot cut the reward for a game without coins.
    economy.adverts.diamondRewardMax = adverts.Small("diamond_reward_max", economy.adverts.diamondRewardBase);
    economy.adverts.dailyCap = adverts.Small("daily_cap", 1);
    economy.adverts.confirmWithinSeconds = adverts.Small("confirm_within_seconds", 1);
    economy.adverts.videoSeconds = adverts.Small("video_seconds", 1, 600);
    economy.adverts.reportBytes = adverts.Small("report_bytes", 16, 1 << 20);
    economy.adverts.reportsKept = adverts.Small("reports_kept", 1);
    return economy;
}

const Economy::Gun* Economy::FindGun(std::int64_t id) const {
    // Ids start at 1, so 0 and anything past the list's size give null instead of an index out of
    // range.
    if (id < 1 || id > static_cast<std::int64_t>(guns.size())) {
        return nullptr;
    }
    return &guns[static_cast<std::size_t>(id - 1)];
}

Economy::Attributes Economy::AttributesOf(int damageLevel, int rateLevel, const Gun& gun) const {
    // The gun's flat bonus is added before the percentage, so it is boosted too, and the division
    // drops the fraction: a skill value of 10 plus 5 from the gun at 25 percent is 15 * 125 / 100
    // = 18. The product is formed at 64 bits because the factor can reach 1100, which could take
    // it past an int.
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
