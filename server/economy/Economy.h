#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Torvane::DevServer {

class SettingsReader;

// The numbers of the player economy, from the "economy" object of the server's settings file:
// what a new player gets, energy, the two skills, the gun shop, games and adverts.
class Economy {
public:
    struct Assets {
        int ticket = 0;
        int diamonds = 0;
        int energy = 0;
    };

    // One point every `refillSeconds` up to `max`; a game costs `gameCost`.
    struct Energy {
        int max = 10;
        int refillSeconds = 600;
        int gameCost = 1;
    };

    // Levels start at 1; fees[i] takes level i + 1 to i + 2, and the level after the last fee is
    // the maximum.
    struct Skill {
        int base = 1;
        int perLevel = 1;
        std::vector<int> fees;

        int MaxLevel() const { return static_cast<int>(fees.size()) + 1; }
        // Diamonds for the next level; 0 at the maximum.
        int NextFee(int level) const;
        int ValueAt(int level) const { return base + perLevel * (level - 1); }
    };

    // A gun of the shop. A free one is always at hand; one for diamonds is held for
    // `holdSeconds` from each purchase.
    struct Gun {
        int id = 0;
        std::string name;
        int price = 0;
        std::int64_t holdSeconds = 0;
        int damage = 0;
        int damagePercent = 0;
        int rate = 0;
        int ratePercent = 0;
        int token = 0;       // per cent more of every token amount a game settles
        bool chest = false;  // its bullets pierce token barrels

        bool IsFree() const { return price == 0; }
    };

    struct Games {
        std::int64_t settleWithinSeconds = 86400;
    };

    struct Adverts {
        int energyReward = 5;
        int diamondRewardBase = 5;
        int coinsPerExtraDiamond = 100;
        int diamondRewardMax = 30;
        int dailyCap = 10;  // claims a day of each exchange
        int confirmWithinSeconds = 600;
        int videoSeconds = 15;  // the ad network's videos
        int reportBytes = 4096;
        int reportsKept = 200;  // per player and kind

        // The diamonds a video after a game brings: more for a better game, up to a maximum.
        int DiamondsFor(std::int64_t coin) const;
    };

    struct Attributes {
        int chest = 0;
        int damage = 0;
        int rate = 0;
        int token = 0;
    };

    // Throws ServerSettingsError naming the member that is wrong.
    static Economy Read(const SettingsReader& reader);

    // Nothing for an id the shop does not have.
    const Gun* FindGun(std::int64_t id) const;
    // The gun every player has and falls back to.
    const Gun& DefaultGun() const { return guns.front(); }
    // The gun of that id, or the default one for an id the shop does not have.
    const Gun& GunInUse(std::int64_t id) const {
        const Gun* gun = FindGun(id);
        return gun != nullptr ? *gun : DefaultGun();
    }
    // A gun's bonuses on top of the skills: added first, then the per cent.
    Attributes AttributesOf(int damageLevel, int rateLevel, const Gun& gun) const;

    Assets start;
    Energy energy;
    Skill damage;
    Skill rate;
    std::vector<Gun> guns;  // by id from 1
    Games games;
    Adverts adverts;
};

}  // namespace Torvane::DevServer
